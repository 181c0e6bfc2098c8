// The offline menu tree under offline_root_menu: the matrix groups and service
// pages as the offline configuration shows them. CALIBRATION_OFFLINE, whose
// order depends on WHG mode, has its own builder.
#include "menus/menu_builder.h"
#include "menus/menu_labels.h"
#include "menus/menu_table.h"
#include "menus/shared_pages.h"

namespace gnx::menus {

namespace {

namespace k = host::kind;
using enum When;

// clang-format off
constexpr Item kOfflineRootMenuItems[] = {
    {"OfflineMenuDTM", k::kMenu},
    {"device_data", k::kMenu},
};

// CALIBRATION_OFFLINE, listed first here, is built by BuildCalibrationOffline and not by a table
// row. The service menu entry appears only while kServiceAccess holds, which is read when that
// last row is reached.
constexpr Item kOfflineMenuDTMItems[] = {
    {"CALIBRATION_OFFLINE", k::kMenu},
    {"SAFETY_SETTINGS_OFFLINE", k::kMenu},
    {"LINEARISATION_OFFLINE", k::kMenu},
    {"EXTENDED_CALIBRATION_OFFLINE", k::kMenu},
    {"OUTPUT_OFFLINE", k::kMenu},
    {"DISPLAY_OFFLINE", k::kMenu},
    {"OPERATING_PARAMETER_OFFLINE", k::kMenu},
    {"SYSTEM_PARAMETER_OFFLINE", k::kMenu},
    {.name = "SERVICE_MENU_OFFLINE", .kind = k::kMenu, .shown = kServiceAccess},
};

// Most safety settings become read-only in WHG mode. The alarm acknowledgement and the operation
// mode are read-only always. parOperationMode is read once, at the first row, and the cached
// answer serves the remaining kWhgMode rows.
constexpr Item kSafetySettingsOfflineItems[] = {
    {.name = "parOutputOnAlarm", .readOnly = kWhgMode},
    {.name = "parOutputAtError", .readOnly = kWhgMode},
    {.name = "parReactionLostEcho", .readOnly = kWhgMode},
    {.name = "parRampInPercentPerMin", .readOnly = kWhgMode},
    {.name = "parDelayTimeOnLostEcho", .readOnly = kWhgMode},
    {.name = "parInSafetyDistance", .readOnly = kWhgMode},
    {.name = "parLevelWithinSafetyDist", .readOnly = kWhgMode},
    {.name = "parAcknowledgeAlarm", .readOnly = kAlways},
    {.name = "parOperationMode", .readOnly = kAlways},
};

// parTableNumber, parInputLevelManual and parInputVolume are read-only even outside WHG mode; the
// rest only in it.
constexpr Item kLinearisationOfflineItems[] = {
    {.name = "parLevelUllageMode", .readOnly = kWhgMode},
    {.name = "parLinearisation", .readOnly = kWhgMode},
    {.name = "parCustomerUnit", .readOnly = kWhgMode},
    {.name = "parTableNumber", .readOnly = kAlways},
    {.name = "parInputLevelManual", .readOnly = kAlways},
    {.name = "parInputLevelHalfAuto", .readOnly = kWhgMode},
    {.name = "parInputVolume", .readOnly = kAlways},
    {.name = "parMaxVolume", .readOnly = kWhgMode},
    {.name = "parCylinderVessel", .readOnly = kWhgMode},
};

// The first three rows, the check and suppression distances and the mapping start, are always
// read-only. They are also read-only in both versions of CALIBRATION_OFFLINE.
constexpr Item kExtendedCalibrationOfflineItems[] = {
    {.name = "parCheckDistance", .readOnly = kAlways},
    {.name = "parSuppressionDistance", .readOnly = kAlways},
    {.name = "parStartMappingRecord", .readOnly = kAlways},
    {.name = "parPresMapRange", .readOnly = kWhgMode},
    {.name = "parCustTankMap", .readOnly = kWhgMode},
    {.name = "parEchoQuality", .readOnly = kWhgMode},
    {.name = "parOffsetOfMeasuredDist", .readOnly = kWhgMode},
    {.name = "parMeasuredDistance", .readOnly = kWhgMode},
    {.name = "parOutputDamping", .readOnly = kWhgMode},
    {.name = "parBlockingDistance", .readOnly = kWhgMode},
    {.name = "parAntennaExtensionLength", .readOnly = kWhgMode},
};

// Here the four simulation variables are always read-only, whereas the frame's menu_Simulation
// ties them to kSimulationLocked.
constexpr Item kOutputOfflineItems[] = {
    {.name = "parCommAddress", .readOnly = kAlways},
    {.name = "parPreambles", .readOnly = kWhgMode},
    {.name = "parThresholdMainValue", .readOnly = kWhgMode},
    {.name = "parCurrentOutputMode", .readOnly = kWhgMode},
    {.name = "parFixedCurrentValue", .readOnly = kWhgMode},
    {.name = "par4mAValue", .readOnly = kWhgMode},
    {.name = "par20mAValue", .readOnly = kWhgMode},
    {.name = "parSimulation", .readOnly = kAlways},
    {.name = "parSimulationValueLevel", .readOnly = kAlways},
    {.name = "parSimulationValueVolume", .readOnly = kAlways},
    {.name = "parSimulationValueCurrent", .readOnly = kAlways},
    {.name = "parCurrentOutput", .readOnly = kWhgMode},
};

// The error variables are always read-only; parOperationCode can be edited except in WHG mode.
constexpr Item kOperatingParameterOfflineItems[] = {
    {.name = "parActualError", .readOnly = kAlways},
    {.name = "parLastError", .readOnly = kAlways},
    {.name = "parClearLastError", .readOnly = kAlways},
    {.name = "parOperationCode", .readOnly = kWhgMode},
    {.name = "parMeasuredDistance", .readOnly = kWhgMode},
    {.name = "parMeasuredLevel", .readOnly = kWhgMode},
    {.name = "parDetectionWindow", .readOnly = kWhgMode},
    {.name = "parApplicationParameter", .readOnly = kWhgMode},
};

// parTagNumber carries no mark, so it stays editable even in WHG mode.
constexpr Item kSystemParameterOfflineItems[] = {
    {"parTagNumber"},
    {.name = "parProtSoftVersionString", .readOnly = kAlways},
    {.name = "parSerialNumber", .readOnly = kAlways},
    {.name = "parDistanceUnit", .readOnly = kWhgMode},
};

// Each entry names a row in OfflineMenus below, where its page gets its label and items.
constexpr Item kServiceMenuOfflineItems[] = {
    {"service_lv_0_OFFLINE", k::kMenu},
    {"service_lv_1_OFFLINE", k::kMenu},
    {"service_lv_2_OFFLINE", k::kMenu},
    {"service_lv_3_OFFLINE", k::kMenu},
    {"service_lv_4_OFFLINE", k::kMenu},
    {"service_lv_5_OFFLINE", k::kMenu},
    {"service_lv_6_OFFLINE", k::kMenu},
    {"service_lv_7_OFFLINE", k::kMenu},
    {"service_lv_8_OFFLINE", k::kMenu},
    {"service_lv_9_OFFLINE", k::kMenu},
    {"service_lv_12_OFFLINE", k::kMenu},
    {"service_lv_13_OFFLINE", k::kMenu},
    {"service_lv_15_OFFLINE", k::kMenu},
};

// Unlike the other service pages, this one has its own offline table and no menu-wide mark: every
// row is marked itself. parAbsMaxMessDist is left out unless kExtendedServiceAccess holds. Because
// visibility is checked before the read-only mark, that condition is the only one read at the row.
constexpr Item kServiceLv8OfflineItems[] = {
    {.name = "parAntennaType", .readOnly = kAlways},
    {.name = "parInactiveLength", .readOnly = kAlways},
    {.name = "parTotalLength", .readOnly = kAlways},
    {.name = "parAbsMaxMessDist", .readOnly = kAlways, .shown = kExtendedServiceAccess},
    {.name = "parEditRangeMaxSampleDist", .readOnly = kAlways},
};

// CALIBRATION_OFFLINE in WHG mode: everything read-only.
constexpr Item kCalibrationOfflineWhgItems[] = {
    {"parMeasuredValue"},
    {"parProtSoftVersionString"},
    {"parTagNumber"},
    {"parDeviceName"},
    {"parOrderCode"},
    {"parMediaType"},
    {"parTankShape"},
    {"parVesselSilo"},
    {"parDielectricConstant"},
    {"parProcessCondition"},
    {"parDielectricConstantSolid"},
    {"parProcessConditionSolid"},
    {"parEmptyCalibration"},
    {"parFullCalibration"},
    {"parTubeDiameter"},
    {"parCheckDistance"},
    {"parSuppressionDistance"},
    {"parStartMappingRecord"},
};

// CALIBRATION_OFFLINE otherwise: the process conditions of liquid and solid
// change places.
constexpr Item kCalibrationOfflineItems[] = {
    {.name = "parMeasuredValue", .readOnly = kAlways},
    {.name = "parProtSoftVersionString", .readOnly = kAlways},
    {"parTagNumber"},
    {.name = "parDeviceName", .readOnly = kAlways},
    {.name = "parOrderCode", .readOnly = kAlways},
    {"parMediaType"},
    {"parTankShape"},
    {"parVesselSilo"},
    {"parDielectricConstant"},
    {"parProcessConditionSolid"},
    {"parDielectricConstantSolid"},
    {"parProcessCondition"},
    {"parEmptyCalibration"},
    {"parFullCalibration"},
    {"parTubeDiameter"},
    {.name = "parCheckDistance", .readOnly = kAlways},
    {.name = "parSuppressionDistance", .readOnly = kAlways},
    {.name = "parStartMappingRecord", .readOnly = kAlways},
};
// clang-format on

// WHG mode, read before the first item, chooses the order and the marks.
void BuildCalibrationOffline(const common::BuildContext& ctx, host::MenuDef& def) {
  // The Conditions object exists before StartMenu so WHG mode can be read before the first item,
  // as the comment above requires.
  Conditions when(ctx);
  const auto held = StartMenu(ctx, def, labels::kBasicSetup);
  // The choice happens once; the item rows themselves carry no kWhgMode, so this is the only read
  // of parOperationMode here.
  if (when.Holds(kWhgMode)) {
    // Menu-wide kAlways marks every item read-only, parTagNumber included, and the liquid and
    // solid process conditions keep this table's order.
    AppendItems(ctx, *held, kCalibrationOfflineWhgItems, when, kAlways);
  } else {
    // allReadOnly defaults to kNever, so only the rows marked kAlways become read-only.
    // parProcessConditionSolid is placed before parDielectricConstantSolid, and
    // parProcessCondition after it.
    AppendItems(ctx, *held, kCalibrationOfflineItems, when);
  }
}

}  // namespace

// Every row names a menu reached from offline_root_menu or OfflineMenuDTM, except
// CALIBRATION_OFFLINE, which AddIrregularOfflineMenus adds.
std::span<const MenuRow> OfflineMenus() {
  // DISPLAY_OFFLINE shares kDisplayItems and makes them all read-only in WHG mode. The shared
  // service pages are read-only always, while service_lv_8_OFFLINE passes no menu-wide mark
  // because its rows carry their own.
  static constexpr MenuRow rows[] = {
      {"offline_root_menu", "Offline", kOfflineRootMenuItems},
      {"OfflineMenuDTM", labels::kMatrixGroups, kOfflineMenuDTMItems},
      {"SAFETY_SETTINGS_OFFLINE", labels::kSafetySettings, kSafetySettingsOfflineItems},
      {"LINEARISATION_OFFLINE", labels::kLinearisation, kLinearisationOfflineItems},
      {"EXTENDED_CALIBRATION_OFFLINE", labels::kExtendedCalibration,
       kExtendedCalibrationOfflineItems},
      {"OUTPUT_OFFLINE", labels::kOutput, kOutputOfflineItems},
      {"DISPLAY_OFFLINE", labels::kDisplay, kDisplayItems, kWhgMode},
      {"OPERATING_PARAMETER_OFFLINE", labels::kDiagnostics, kOperatingParameterOfflineItems},
      {"SYSTEM_PARAMETER_OFFLINE", labels::kSystemParameters, kSystemParameterOfflineItems},
      {"SERVICE_MENU_OFFLINE", labels::kService, kServiceMenuOfflineItems},
      {"service_lv_0_OFFLINE", labels::kInfo, kServiceLv0Items, kAlways},
      {"service_lv_1_OFFLINE", labels::kDistance, kServiceLv1Items, kAlways},
      {"service_lv_2_OFFLINE", labels::kEnvelope, kServiceLv2Items, kAlways},
      {"service_lv_3_OFFLINE", labels::kMapping, kServiceLv3Items, kAlways},
      {"service_lv_4_OFFLINE", labels::kEdge, kServiceLv4Items, kAlways},
      {"service_lv_5_OFFLINE", labels::kFirstEcho, kServiceLv5Items, kAlways},
      {"service_lv_6_OFFLINE", labels::kTankBottom, kServiceLv6Items, kAlways},
      {"service_lv_7_OFFLINE", labels::kModule, kServiceLv7Items, kAlways},
      {"service_lv_8_OFFLINE", labels::kAntennaTable, kServiceLv8OfflineItems},
      {"service_lv_9_OFFLINE", labels::kAlgorithm1, kServiceLv9Items, kAlways},
      {"service_lv_12_OFFLINE", labels::kSystem1, kServiceLv12Items, kAlways},
      {"service_lv_13_OFFLINE", labels::kSystem2, kServiceLv13Items, kAlways},
      {"service_lv_15_OFFLINE", labels::kDebug, kServiceLv15Items, kAlways},
  };
  // A static array, so the span stays valid for the references AddMenus keeps.
  return rows;
}

// Builders for offline menus whose item order or marks depend on a condition the table rows cannot
// express.
void AddIrregularOfflineMenus(common::BuilderSet& set) {
  // Registered under the name that the first row of kOfflineMenuDTMItems refers to.
  set.AddMenu("CALIBRATION_OFFLINE", BuildCalibrationOffline);
}

}  // namespace gnx::menus
