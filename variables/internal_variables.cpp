// The component's own variables: the frame-interface variables, state flags
// that live only in the host, and the placeholders and index variables other
// items point at.
#include <string>

#include "common/distance_units.h"
#include "host/host_error.h"
#include "variables/var_row.h"
#include "variables/variables.h"

namespace gnx::variables {

namespace {

namespace tc = host::type_code;
using host::class_bit::kDevice;

// The class that `format` carries: flag 0, without a name of its own.
constexpr std::int32_t kClassFlag0 = 0;

// Refresh intervals in seconds for dynamic parameters; 0 turns refresh off. Each text leads with
// untagged English and then a |de| section.
constexpr Entry kDynAvailTime[] = {
    {0, "No Refresh|de|keine Aktualisierung"}, {5, "after 5 sec|de|nach 5 Sek."},
    {10, "after 10 sec|de|nach 10 Sek."},      {20, "after 20 sec|de|nach 20 Sek."},
    {30, "after 30 sec|de|nach 30 Sek."},      {60, "after 60 sec|de|nach 60 Sek."},
};
// Refresh intervals for static parameters, also in seconds. For example, 120 is shown as 2 minutes
// and 3600 as 60 minutes. The largest value needs more than one byte, which is why the row uses
// size 2.
constexpr Entry kStaticAvailTime[] = {
    {0, "No Refresh|de|keine Aktualisierung"}, {120, "after 2 min|de|nach 2 Min."},
    {300, "after 5 min|de|nach 5 Min."},       {600, "after 10 min|de|nach 10 Min."},
    {1200, "after 20 min|de|nach 20 Min."},    {1800, "after 30 min|de|nach 30 Min."},
    {3600, "after 60 min|de|nach 60 Min."},
};
// Switched on first; the German text of "No Refresh" ends in a blank here.
constexpr Entry kRefreshOnConnect[] = {
    {1, "Refresh Data Set|de|Datensatz Aktualisieren"},
    {0, "No Refresh|de|keine Aktualisierung "},
};
// The value 252 is listed first, ahead of the numbered interface kinds 0 and 1.
constexpr Entry kInterfaceVersion[] = {{252, "unknown"}, {0, "PACTware IDL"}, {1, "FDT 1.2"}};
// The FDT bus category of HART, without braces.
constexpr Entry kBusCategory[] = {{0, "036D1498-387B-11D4-86E1-00E0987270B9", "HART"}};
// Download outcomes: 0 lets the process continue, and 1 and 2 carry the bilingual message for each
// reason the download stopped.
constexpr Entry kAbortProcess[] = {
    {0, "Continue"},
    {1,
     "Download aborted, device is in WHG Mode.|de|Download abgebrochen: das Gerät ist in WHG "
     "Mode"},
    {2, "Download aborted, device is locked. |de|Download abgebrochen: das Gerät ist verriegelt."},
};
// Connection state read by LinearisationOffers: "clear table" is offered only while this reads 1.
constexpr Entry kIsOnline[] = {{0, "Offline"}, {1, "Online"}};
// Yes/no flag for a running download, held only on the host side.
constexpr Entry kDownloadActive[] = {{0, "No"}, {1, "Yes"}};
// Kind of device, with 0 for an undefined kind.
constexpr Entry kDeviceKind[] = {{0, "Undefined"}, {1, "Level"}, {2, "Pressure"}};
// The unit codes of metre and foot, named as the host shows differences.
constexpr Entry kDifferentialUnitMap[] = {{common::distance_unit::kMetres, "mm"},
                                          {common::distance_unit::kFeet, "inch"}};
// Single device type entry for metaDeviceType_local, which is read-only.
constexpr Entry kMetaDeviceType[] = {{0, "Sondaro T"}};
// The only value of nul_unit is 251.
constexpr Entry kNulUnit[] = {{251, "none"}};

// Help text of __GNX__RefreshOnConnect. Lines are separated by "\r\n", and the German part follows
// the |de| tag.
constexpr std::string_view kRefreshOnConnectHelp =
    "Sets the behavior for the connect.\r\n"
    "If refresh is switched off, data that was loaded from the device in a previous session is "
    "not loaded from the device again. Update of the data is then dependend only from the refresh "
    "intervalls.\r\n"
    "If refresh is switched on, all data will be loaded from the device."
    "|de|Legt das Verhalten während eines Verbindungsaufbaus fest.\r\n"
    "Wird die Aktualisierung ausgeschaltet, werden die zuletzt gelesenen Daten weiter verwendet. "
    "Die Aktualiserung der Daten ist dann abhängig von der Einstellung der "
    "Aktualisierungsintervalle.\r\n"
    "Wird die Aktualisierung eingeschaltet, werden alle benötigten Daten direkt vom Gerät neu "
    "geladen.";

// Host-only state and interface variables use the kLocal class. dummy_float, dummy_menu and
// nul_unit use kDevice, and format uses flag 0. Every row passes kHostSteps. variable_array_index
// has a lower bound of 0 but no upper bound.
constexpr VarRow kInternalVariables[] = {
    {.name = "__GNX__DynAvailTime",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Dynamic Parameter Refresh|de|Aktualisierung dynamischer Parameter",
     .help = "timer interval for refresh of dynamic parameters"
             "|de|Zeitintervall für die Aktualisierung dynamischer Parameter",
     .entries = kDynAvailTime,
     .steps = kHostSteps},
    {.name = "__GNX__StaticAvailTime",
     .type = tc::kEnumerated,
     .size = 2,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Static Parameter Refresh|de|Aktualisierung statischer Parameter",
     .help = "timer interval for refresh of static parameters"
             "|de|Zeitintervall für die Aktualisierung statischer Parameter",
     .entries = kStaticAvailTime,
     .steps = kHostSteps},
    {.name = "__GNX__RefreshOnConnect",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Refresh on Connect|de|Aktualisierung beim Verbindungsaufbau",
     .help = kRefreshOnConnectHelp,
     .entries = kRefreshOnConnect,
     .steps = kHostSteps},
    {.name = "__GNX__InterfaceVersion",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Interface Version",
     .entries = kInterfaceVersion,
     .steps = kHostSteps},
    {.name = "__GNX__BUSCATEGORY",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .access = Access::kReadWrite,
     .label = "Bus type",
     .entries = kBusCategory,
     .steps = kHostSteps},
    {.name = "__GNX__abort_process",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "abort",
     .entries = kAbortProcess,
     .steps = kHostSteps},
    {.name = "IsOnline",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .entries = kIsOnline,
     .steps = kHostSteps},
    {.name = "DownloadActive",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .entries = kDownloadActive,
     .steps = kHostSteps},
    {.name = "PrintActivate",
     .type = tc::kInteger,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .access = Access::kReadWrite,
     .label = "PrintActivate",
     .steps = kHostSteps},
    {.name = "DeviceKind",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .entries = kDeviceKind,
     .steps = kHostSteps},
    {.name = "DifferentialUnitMap",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .entries = kDifferentialUnitMap,
     .steps = kHostSteps},
    {.name = "metaDeviceType_local",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .access = Access::kRead,
     .label = "|en|Device Type|de|Gerätetyp|fr|Type d'instrument|it|Tipo di dispositivo"
              "|es|Tipo de instrumento",
     .entries = kMetaDeviceType,
     .steps = kHostSteps},
    {.name = "dummy_float",
     .type = tc::kFloat,
     .classes = Bits({kDevice}),
     .access = Access::kRead,
     .label = "DUMMY_FLOAT",
     .steps = kHostSteps},
    {.name = "dummy_menu",
     .type = tc::kInteger,
     .size = 1,
     .classes = Bits({kDevice}),
     .access = Access::kRead,
     .label = "",
     .steps = kHostSteps},
    {.name = "nul_unit",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({kDevice}),
     .access = Access::kRead,
     .label = "NUL_UNIT",
     .entries = kNulUnit,
     .steps = kHostSteps},
    // Displays as "01u" and edits with the default "%G".
    {.name = "format",
     .type = tc::kUnsigned,
     .size = 1,
     .display = "01u",
     .classes = Bits({kClassFlag0}),
     .access = Access::kRead,
     .min = Num(0),
     .max = Num(4),
     .label = "FORMAT",
     .steps = kHostSteps},
    {.name = "variable_array_index",
     .type = tc::kInteger,
     .size = 2,
     .classes = Bits({host::class_bit::kLocal}),
     .min = Num(0),
     .label = "VARIABLE_ARRAY_INDEX",
     .steps = kHostSteps},
};

// An INDEX over the array format_table: its values are the indices of the
// array's elements as the kernel hands the array out now. The class comes last.
void FormatTableIndex(const common::BuildContext& ctx, host::VariableDef& def) {
  // The label is fixed, whatever the array holds.
  def.SetLabel("FORMAT_TABLE_INDEX");
  const auto held = HostType(def);
  auto& type = *held;
  // The type is an INDEX with a size of 1. Each stored value is therefore a single index into
  // format_table.
  type.SetTypeCode(tc::kIndex);
  type.SetSize(1);
  const auto array = common::ArrayView(ctx, "format_table");
  // The index type is bound to the array view fetched from the context when this builder runs.
  type.SetIndexArray(array);
  auto values = ctx.factory.CreateIndexValueList();
  // The empty list is attached to the type first and filled afterwards through the reference taken
  // on the next line.
  type.SetIndexValues(values);
  // host::Need takes the list returned by the factory, labelled "IndexValueList", and yields the
  // reference that is filled below.
  auto& list = host::Need(values, "IndexValueList");
  // An array without an element list has no elements.
  if (auto elements = array->Elements()) {
    // Elements are addressed from 1 to count inclusive. A list of 3 elements yields Item(1),
    // Item(2) and Item(3); a count of 0 adds nothing.
    const std::int32_t count = elements->Count();
    for (std::int32_t i = 1; i <= count; ++i) {
      auto element = elements->Item(i);
      // Each element's own index is narrowed to 16 bits before it is added, so the list follows
      // the element order the array reports.
      list.Add(static_cast<std::int16_t>(host::Need(element, "ArrayElement").Index()));
    }
  }
  SetClasses(ctx, def, {host::class_bit::kLocal});
}

}  // namespace

// Table rows are registered first. format_table_index is registered last, as a builder function.
void AddInternalVariables(common::BuilderSet& set) {
  AddRows(set, kInternalVariables);
  // This variable cannot be a plain row, because its index values are read from format_table each
  // time it is built. LeaveValidity is passed as its validity step.
  set.AddVariable("format_table_index", FormatTableIndex, LeaveValidity);
}

}  // namespace gnx::variables
