// The menus that stand alone: the frame application asks for them by name
// (through the standard menu entries or directly); no other menu lists them.
#include "menus/menu_table.h"
#include "menus/resolved_items.h"

namespace gnx::menus {

namespace {

namespace k = host::kind;
using enum When;

// clang-format off
constexpr Item kDiagnosisMenuItems[] = {
    {"parActualError"},
};

// Tag and polling address are reached through DTMData, as the frame expects.
constexpr Item kConnectionMenuItems[] = {
    {.name = "DTMData.TAG", .kind = k::kCollection, .resolve = DtmDataTag},
    {.name = "DTMData.ADDRESSNr", .kind = k::kCollection, .readOnly = kAlways,
     .resolve = DtmDataAddress},
    {"__GNX__DynAvailTime"},
    {"__GNX__StaticAvailTime"},
    {"__GNX__RefreshOnConnect"},
};

// Every row gives only a name, so each item is a variable, always shown and never read-only.
constexpr Item kUploadVariablesItems[] = {
    {"parLevelUllageMode"},
    {"parDistanceUnit"},
    {"parCustomerUnit"},
    {"parEmptyCalibration"},
    {"parFullCalibration"},
    {"parTankShape"},
    {"parDielectricConstant"},
    {"parProcessCondition"},
    {"parDielectricConstantSolid"},
    {"parProcessConditionSolid"},
    {"parOutputDamping"},
    {"parOutputOnAlarm"},
    {"parOffsetOfMeasuredDist"},
    {"parThresholdMainValue"},
    {"parCurrentOutputMode"},
    {"par4mAValue"},
    {"par20mAValue"},
    {"parFixedCurrentValue"},
    {"descriptor"},
    {"message"},
    {"date"},
    {"polling_address"},
};

// The current measured values, all plain variables with no marks.
constexpr Item kObserveTrendItems[] = {
    {"parMeasuredValue"},
    {"parMeasuredDistance"},
    {"parMeasuredLevel"},
    {"parEchoQuality"},
    {"parUnfilteredDistance"},
    {"parCurrentFirstEchoFactor"},
    {"parCurrentOutput"},
};

// The reset entry has kind kMethod, so MakeRef builds a method reference where the other rows get
// variable references.
constexpr Item kMenuDiagnosisItems[] = {
    {"__GNX__ResetCCFMethod", k::kMethod},
    {"device_status"},
    {"xmtr_specific_status_0"},
    {"xmtr_specific_status_1"},
    {"xmtr_specific_status_2"},
    {"xmtr_specific_status_3"},
    {"xmtr_specific_status_4"},
    {"xmtr_specific_status_5"},
};

// parMeasuredValue, parCurrentOutput and parActualError also appear in the diagnosis or trend
// menus, each under its own reference.
constexpr Item kMenuHeaderItems[] = {
    {"device_type"},
    {"software_revision"},
    {"tag"},
    {"parMeasuredValue"},
    {"parCurrentOutput"},
    {"parActualError"},
    {"write_protect"},
    {"metaDeviceType_local"},
    {"parMeasuredDistance"},
};

// Both print menus list submenus, so each row carries kind kMenu.
constexpr Item kPrintOnlineItems[] = {
    {"matrix_parameters", k::kMenu},
    {"device_data", k::kMenu},
};

// The offline print menu puts OfflineMenuDTM where the online one has matrix_parameters;
// device_data is shared.
constexpr Item kPrintOfflineItems[] = {
    {"OfflineMenuDTM", k::kMenu},
    {"device_data", k::kMenu},
};

// A single variable; the menu has no condition or mark.
constexpr Item kMenuResetItems[] = {
    {"parReset"},
};

// Both items become read-only while kLocked holds. The Conditions cache means the operation code
// is read once, at the first of the two rows.
constexpr Item kMenuLockItems[] = {
    {.name = "parOperationCode", .readOnly = kLocked},
    {.name = "parOperationMode", .readOnly = kLocked},
};

// No row carries a mark of its own: the menu row below makes all four read-only through
// kSimulationLocked.
constexpr Item kMenuSimulationItems[] = {
    {"parSimulation"},
    {"parSimulationValueLevel"},
    {"parSimulationValueVolume"},
    {"parSimulationValueCurrent"},
};
// clang-format on

}  // namespace

// Among the tables AddMenus registers; each row's name is the name the frame asks for.
std::span<const MenuRow> FrameMenus() {
  // The array is static so the returned span, and the row references AddMenus captures, stay
  // valid. kNoLabel leaves the host's label on the print menus, and menu_Simulation passes
  // kSimulationLocked as the menu-wide read-only condition.
  static constexpr MenuRow rows[] = {
      {"DTM_DIAGNOSIS_MENU", "|en|Instrument health status|de|Gerätestatus", kDiagnosisMenuItems},
      {"__GNX__connection_menu", "Communication|de|Kommunikation", kConnectionMenuItems},
      {"upload_variables", "Offline", kUploadVariablesItems},
      {"menuObserveTrend", "Observe", kObserveTrendItems},
      {"menu_Diagnosis", "Diagnosis", kMenuDiagnosisItems},
      {"menu_Header", "Header", kMenuHeaderItems},
      {"menu_Print_Online", kNoLabel, kPrintOnlineItems},
      {"menu_Print_Offline", kNoLabel, kPrintOfflineItems},
      {"menu_Reset", "Reset", kMenuResetItems},
      {"menu_Lock", "|en|UN-/LOCKING|de|ENT/VERRIEGELUNG|fr|VER/DEVEROUIL.|it|BLOCCO/SBLOCCO",
       kMenuLockItems},
      {"menu_Simulation", "Simulation", kMenuSimulationItems, kSimulationLocked},
  };
  // The span covers all eleven rows.
  return rows;
}

}  // namespace gnx::menus
