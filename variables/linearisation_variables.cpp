// The variables through which the host's linearisation editor reaches the
// device's 32-point table: the points themselves, the column types, the
// identity of device and table, the output unit, the transfer callbacks and
// the index of the table points in the indexed parameter access.
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/shared_routines.h"
#include "variables/customer_units.h"
#include "variables/linearisation_points.h"
#include "variables/var_row.h"
#include "variables/variables.h"

namespace gnx::variables {

namespace {

namespace tc = host::type_code;

// The states a table transfer reports.
constexpr Entry kTransferStates[] = {
    {0, "IDLE"},
    {1, "UPLOAD_STARTED"},
    {2, "UPLOAD_ENDED"},
    {3, "UPLOAD_CANCELED"},
    {4, "DOWNLOAD_STARTED"},
    {5, "DOWNLOAD_ENDED"},
    {6, "DOWNLOAD_CANCELED"},
    {7, "ENTRY_READ_TABLE"},
    {8, "EXIT_READ_TABLE"},
    {9, "ENTRY_WRITE_TABLE"},
    {10, "EXIT_WRITE_TABLE"},
    {11, "ENTRY_PRE_UPLOAD"},
    {12, "EXIT_PRE_UPLOAD"},
    {13, "ENTRY_POST_UPLOAD"},
    {14, "EXIT_POST_UPLOAD"},
    {15, "ENTRY_PRE_DOWNLOAD"},
    {16, "EXIT_PRE_DOWNLOAD"},
    {17, "ENTRY_POST_DOWNLOAD"},
    {18, "EXIT_POST_DOWNLOAD"},
    {19, "PRE_ACTIVATE"},
    {20, "POST_ACTIVATE"},
    {21, "INVALID"},
};
// The standard tank shapes the editor offers for computing a table.
constexpr Entry kTankShapes[] = {
    {0, "StandardCircularModules"},    {1, "StandardCylinder"}, {2, "StandardCylinder90"},
    {3, "StandardRectangularModules"}, {4, "StandardSphere"},
};
// The same three entries serve both TableDisplayType_StdLin and TableDisplayType.
constexpr Entry kTableDisplayTypes[] = {{0, "Undefined"}, {1, "Standard"}, {2, "DipTable"}};

// The identity variables carry their information in the label: device type
// "M" manufacturer code "D" device type code, version, names, the table
// identifier (two blanks) and the channel name.
constexpr VarRow kLinearisationVariables[] = {
    {.name = "QelDeviceType",
     .type = tc::kUnsigned,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "M93D74",
     .steps = kHostSteps},
    {.name = "QelDeviceVersion",
     .type = tc::kUnsigned,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "8.5",
     .steps = kHostSteps},
    {.name = "QelDeviceNameShort",
     .type = tc::kUnsigned,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "KRT 60x",
     .steps = kHostSteps},
    {.name = "QelDeviceNameLong",
     .type = tc::kUnsigned,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Sondaro T",
     .steps = kHostSteps},
    {.name = "LinTable",
     .type = tc::kUnsigned,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "  ",
     .steps = kHostSteps},
    {.name = "QelChannelID_StdLin",
     .type = tc::kUnsigned,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Linearization Table|de|Linearisierungstabelle|it|Tabelle di linearizzazione"
              "|fr|Table de linéarisation|es|Tabla de linearización",
     .steps = kHostSteps},
    {.name = "parLocalCustomerUnit_StdLin",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .access = Access::kReadWrite,
     .label = "|en|customer unit|de|Kundeneinheit|fr|Unite utilisat.|es|Kundeneinheit"
              "|it|Unità di misura|nl|klanteenheid",
     .entries = kCustomerUnits,
     .postEdit = {"m_CopyLocalToDevice_CustomerUnit"},
     .steps = kHostSteps},
    {.name = "ProgressCallback_StdLin",
     .type = tc::kInteger,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Progress Callback",
     .steps = kHostSteps},
    {.name = "LinTankList_StdLin",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .entries = kTankShapes,
     .steps = kHostSteps},
    {.name = "TableDisplayType_StdLin",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .entries = kTableDisplayTypes,
     .steps = kHostSteps},
    {.name = "TableDisplayType",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .entries = kTableDisplayTypes,
     .steps = kHostSteps},
    {.name = "StatusControl_00",
     .type = tc::kInteger,
     .size = 1,
     .classes = Bits({host::class_bit::kLocal}),
     .label = "Status Control",
     .steps = kHostSteps},
    {.name = "LinFeatures_00",
     .type = tc::kInteger,
     .size = 2,
     .classes = Bits({host::class_bit::kLocal}),
     .steps = kHostSteps},
    // The parameter indices of the 32 table points.
    {.name = "Lin2index",
     .type = tc::kInteger,
     .size = 2,
     .classes = Bits({host::class_bit::kLocal}),
     .min = Num(212),
     .max = Num(243),
     .label = "VARIABLE_ARRAY_INDEX",
     .steps = kHostSteps},
};

// Kept outside kLinearisationVariables because it is registered on its own, with a validity step
// that reads the current mode.
constexpr VarRow kStatusCallback = {.name = "StatusCallback_StdLin",
                                    .type = tc::kEnumerated,
                                    .size = 1,
                                    .classes = Bits({host::class_bit::kLocal}),
                                    .label = "Status Callback",
                                    .entries = kTransferStates,
                                    .steps = kHostSteps};

// The transfer status applies only in the level modes with a customer unit.
void StatusCallbackValidity(const common::BuildContext& ctx, host::VariableDef& def) {
  def.SetValidity(true);
  // This second call decides the result: the variable is valid in modes 0 and 2, the same modes
  // CustomerUnitMode accepts.
  def.SetValidity(ReadIsOneOf(ctx, "parLevelUllageMode", {0, 2}));
}

// Builds the row and then applies the same validity rule. A freshly built definition therefore
// agrees with later validity updates.
void StatusCallback(const common::BuildContext& ctx, host::VariableDef& def) {
  BuildVariable(ctx, def, kStatusCallback);
  StatusCallbackValidity(ctx, def);
}

// The column types of the table: writable only with user access, their
// maximum computed afresh (X) or fixed (Y).
struct ColumnType {
  // Name under which the builder is registered in AddLinearisationVariables.
  std::string_view name;
  std::string_view label;
  double min;
  // Computed at each build, so X follows the current unlock code, distance unit and maximum
  // measuring distance.
  double (*max)(const common::BuildContext&);
};
// X runs from 0 to XMaximum, which is 37000 without table service access. Y is fixed at ±99999.9,
// slightly wider than the ±99999 Cust bounds of parInputVolume.
constexpr ColumnType kColumnTypes[] = {
    {"LinTypeX_StdLin",
     "|en|input level|de|Eingabe Füllst.|fr|entrée niveau|it|Dato livello|es|introducir nivel", 0,
     XMaximum},
    {"LinTypeY_StdLin",
     "|en|input volume|de|Eingabe Volumen|fr|entrée volume|it|Dato volume|es|introducir vol.",
     -99999.9, [](const common::BuildContext&) { return 99999.9; }},
};

void BuildColumnType(const common::BuildContext& ctx, host::VariableDef& def,
                     const ColumnType& column) {
  // The class is set before the maximum is computed and the access is applied.
  SetClasses(ctx, def, {host::class_bit::kLocal});
  const double max = column.max(ctx);
  // Writability depends on UserUnlocked through a lambda that captures ctx by reference.
  SetAccess(ctx, def, true, [&] { return UserUnlocked(ctx); });
  def.SetLabel(std::string(column.label));
  // Both columns display and edit with "5.3f"; only the limits differ between them.
  BuildType(ctx, def,
            {.type = tc::kFloat,
             .display = "5.3f",
             .edit = "5.3f",
             .min = Num(column.min),
             .max = Num(max),
             .steps = kHostSteps});
}

}  // namespace

// Registration order: 64 point builders (two families of 32), then the two column types, then the
// fixed rows, then the status callback.
void AddLinearisationVariables(common::BuilderSet& set) {
  AddTablePoints(set);
  for (const auto& column : kColumnTypes) {
    // A pointer to the static array element is captured, so each builder refers to a ColumnType
    // that outlives the set.
    const ColumnType* c = &column;
    set.AddVariable(
        std::string(column.name),
        [c](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildColumnType(ctx, def, *c);
        },
        LeaveValidity);
  }
  // The rows include Lin2index, whose range of 212 to 243 spans exactly 32 indices, one per table
  // point.
  AddRows(set, kLinearisationVariables);
  // Registered with StatusCallback as the builder and StatusCallbackValidity as the validity step,
  // so both apply the mode rule.
  set.AddVariable(std::string(kStatusCallback.name), StatusCallback, StatusCallbackValidity);
}

}  // namespace gnx::variables
