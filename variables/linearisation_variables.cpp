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
#include "variables/local_variable.h"
#include "variables/variables.h"

namespace gnx::variables {

namespace {

namespace tc = host::type_code;

constexpr std::string_view kCopyUnitToDevice[] = {"m_CopyLocalToDevice_CustomerUnit"};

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
constexpr Entry kTableDisplayTypes[] = {{0, "Undefined"}, {1, "Standard"}, {2, "DipTable"}};

constexpr TypeAttrs kUnsigned1 = {.code = tc::kUnsigned, .size = 1};

// The identity variables carry their information in the label: device type
// "M" manufacturer code "D" device type code, version, names, the table
// identifier (two blanks) and the channel name.
constexpr LocalVariable kLinearisationVariables[] = {
    {.name = "QelDeviceType", .type = kUnsigned1, .label = "M93D74"},
    {.name = "QelDeviceVersion", .type = kUnsigned1, .label = "8.5"},
    {.name = "QelDeviceNameShort", .type = kUnsigned1, .label = "KRT 60x"},
    {.name = "QelDeviceNameLong", .type = kUnsigned1, .label = "Sondaro T"},
    {.name = "LinTable", .type = kUnsigned1, .label = "  "},
    {.name = "QelChannelID_StdLin",
     .type = kUnsigned1,
     .label = "Linearization Table|de|Linearisierungstabelle|it|Tabelle di linearizzazione"
              "|fr|Table de linéarisation|es|Tabla de linearización"},
    {.name = "parLocalCustomerUnit_StdLin",
     .handling = Handling::kReadWrite,
     .type = {.code = tc::kEnumerated, .size = 1, .entries = kCustomerUnits},
     .label = "|en|customer unit|de|Kundeneinheit|fr|Unite utilisat.|es|Kundeneinheit"
              "|it|Unità di misura|nl|klanteenheid",
     .postEdit = kCopyUnitToDevice},
    {.name = "ProgressCallback_StdLin",
     .type = {.code = tc::kInteger, .size = 1},
     .label = "Progress Callback"},
    {.name = "LinTankList_StdLin",
     .type = {.code = tc::kEnumerated, .size = 1, .entries = kTankShapes}},
    {.name = "TableDisplayType_StdLin",
     .type = {.code = tc::kEnumerated, .size = 1, .entries = kTableDisplayTypes}},
    {.name = "TableDisplayType",
     .type = {.code = tc::kEnumerated, .size = 1, .entries = kTableDisplayTypes}},
    {.name = "StatusControl_00",
     .type = {.code = tc::kInteger, .size = 1},
     .label = "Status Control"},
    {.name = "LinFeatures_00", .type = {.code = tc::kInteger, .size = 2}},
    // The parameter indices of the 32 table points.
    {.name = "Lin2index",
     .type = {.code = tc::kInteger, .size = 2, .min = 212, .max = 243},
     .label = "VARIABLE_ARRAY_INDEX"},
};

constexpr LocalVariable kStatusCallback = {
    .name = "StatusCallback_StdLin",
    .type = {.code = tc::kEnumerated, .size = 1, .entries = kTransferStates},
    .label = "Status Callback"};

// The transfer status applies only in the level modes with a customer unit.
void StatusCallbackValidity(const common::BuildContext& ctx, host::VariableDef& def) {
  def.SetValidity(true);
  def.SetValidity(ReadIsOneOf(ctx, "parLevelUllageMode", {0, 2}));
}

void StatusCallback(const common::BuildContext& ctx, host::VariableDef& def) {
  BuildLocalVariable(ctx, def, kStatusCallback);
  StatusCallbackValidity(ctx, def);
}

// The column types of the table: writable only with user access, their
// maximum computed afresh (X) or fixed (Y).
struct ColumnType {
  std::string_view name;
  std::string_view label;
  double min;
  double (*max)(const common::BuildContext&);
};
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
  SetClasses(ctx, def, {host::class_bit::kLocal});
  const double max = column.max(ctx);
  SetAccess(ctx, def, true, [&] { return UserUnlocked(ctx); });
  def.SetLabel(std::string(column.label));
  BuildType(ctx, def,
            {.code = tc::kFloat,
             .displayFormat = "5.3f",
             .editFormat = "5.3f",
             .min = column.min,
             .max = max});
}

}  // namespace

void AddLinearisationVariables(common::BuilderSet& set) {
  AddTablePoints(set);
  for (const auto& column : kColumnTypes) {
    const ColumnType* c = &column;
    set.AddVariable(
        std::string(column.name),
        [c](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildColumnType(ctx, def, *c);
        },
        LeaveValidity);
  }
  AddLocalVariables(set, kLinearisationVariables);
  set.AddVariable(std::string(kStatusCallback.name), StatusCallback, StatusCallbackValidity);
}

}  // namespace gnx::variables
