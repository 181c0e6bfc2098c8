// The online menu tree under root_menu: the matrix groups of the device's
// operating matrix, the service pages and the device data; with hart_specific.
#include "menus/menu_labels.h"
#include "menus/menu_table.h"
#include "menus/resolved_items.h"
#include "menus/shared_pages.h"

namespace gnx::menus {

namespace {

namespace k = host::kind;
using enum When;

// clang-format off
constexpr Item kRootMenuItems[] = {
    {"matrix_parameters", k::kMenu},
    {"device_data", k::kMenu},
};

// Each kMenu entry matches the first field of a row in OnlineMenus, so renaming one here means
// renaming that row too. SERVICE_MENU is the only group with a visibility condition,
// kServiceAccess; the other eight are listed without one.
constexpr Item kMatrixParametersItems[] = {
    {"CALIBRATION", k::kMenu},
    {"SAFETY_SETTINGS", k::kMenu},
    {"LINEARISATION", k::kMenu},
    {"EXTENDED_CALIBRATION", k::kMenu},
    {"OUTPUT", k::kMenu},
    {"DISPLAY", k::kMenu},
    {"OPERATING_PARAMETER", k::kMenu},
    {"SYSTEM_PARAMETER", k::kMenu},
    {.name = "SERVICE_MENU", .kind = k::kMenu, .shown = kServiceAccess},
};

// This page and SAFETY_SETTINGS have no condition in their rows, so each item names its own
// readOnly rule. parMeasuredValue is read-only in every case and shown only under kPrintLevel2,
// while the rest follow kWhgMode. The last three items also appear on EXTENDED_CALIBRATION, where
// they take that row's kWhgMode instead.
constexpr Item kCalibrationItems[] = {
    {.name = "parMeasuredValue", .readOnly = kAlways, .shown = kPrintLevel2},
    {.name = "parProtSoftVersionString", .readOnly = kWhgMode},
    {.name = "parTagNumber", .readOnly = kWhgMode},
    {.name = "parDeviceName", .readOnly = kWhgMode},
    {.name = "parOrderCode", .readOnly = kWhgMode},
    {.name = "parTankShape", .readOnly = kWhgMode},
    {.name = "parMediaType", .readOnly = kWhgMode},
    {.name = "parVesselSilo", .readOnly = kWhgMode},
    {.name = "parDielectricConstant", .readOnly = kWhgMode},
    {.name = "parProcessCondition", .readOnly = kWhgMode},
    {.name = "parDielectricConstantSolid", .readOnly = kWhgMode},
    {.name = "parProcessConditionSolid", .readOnly = kWhgMode},
    {.name = "parEmptyCalibration", .readOnly = kWhgMode},
    {.name = "parFullCalibration", .readOnly = kWhgMode},
    {.name = "parTubeDiameter", .readOnly = kWhgMode},
    {.name = "parCheckDistance", .readOnly = kWhgMode},
    {.name = "parSuppressionDistance", .readOnly = kWhgMode},
    {.name = "parStartMappingRecord", .readOnly = kWhgMode},
};

// The final two items use kLocked instead of kWhgMode, so they become read-only under a different
// condition from the seven settings above them.
constexpr Item kSafetySettingsItems[] = {
    {.name = "parOutputOnAlarm", .readOnly = kWhgMode},
    {.name = "parOutputAtError", .readOnly = kWhgMode},
    {.name = "parReactionLostEcho", .readOnly = kWhgMode},
    {.name = "parRampInPercentPerMin", .readOnly = kWhgMode},
    {.name = "parDelayTimeOnLostEcho", .readOnly = kWhgMode},
    {.name = "parInSafetyDistance", .readOnly = kWhgMode},
    {.name = "parLevelWithinSafetyDist", .readOnly = kWhgMode},
    {.name = "parAcknowledgeAlarm", .readOnly = kLocked},
    {.name = "parOperationMode", .readOnly = kLocked},
};

// From here on, items give only a name. Their read-only rule comes from the kWhgMode that this
// page's row passes in OnlineMenus, which covers every item at once.
constexpr Item kLinearisationItems[] = {
    {"parLevelUllageMode"},
    {"parLinearisation"},
    {"parCustomerUnit"},
    {"parTableNumber"},
    {"parInputLevelManual"},
    {"parInputLevelHalfAuto"},
    {"parInputVolume"},
    {"parMaxVolume"},
    {"parCylinderVessel"},
};

// parMeasuredDistance also stands on OPERATING_PARAMETER, and both pages list it under the same
// row-level kWhgMode.
constexpr Item kExtendedCalibrationItems[] = {
    {"parCheckDistance"},
    {"parSuppressionDistance"},
    {"parStartMappingRecord"},
    {"parPresMapRange"},
    {"parCustTankMap"},
    {"parEchoQuality"},
    {"parOffsetOfMeasuredDist"},
    {"parMeasuredDistance"},
    {"parOutputDamping"},
    {"parBlockingDistance"},
    {"parAntennaExtensionLength"},
};

// In UploadMenuDTM every item of this page is writable except parCommAddress, which is read-only
// there.
constexpr Item kOutputItems[] = {
    {"parCommAddress"},
    {"parPreambles"},
    {"parThresholdMainValue"},
    {"parCurrentOutputMode"},
    {"parFixedCurrentValue"},
    {"par4mAValue"},
    {"par20mAValue"},
    {"parSimulation"},
    {"parSimulationValueLevel"},
    {"parSimulationValueVolume"},
    {"parSimulationValueCurrent"},
    {"parCurrentOutput"},
};

// The numbers skip 10, 11 and 14. Each of these thirteen names has a row in OnlineMenus, and every
// one of those rows passes kWhgMode.
constexpr Item kServiceMenuItems[] = {
    {"service_lv_0", k::kMenu},
    {"service_lv_1", k::kMenu},
    {"service_lv_2", k::kMenu},
    {"service_lv_3", k::kMenu},
    {"service_lv_4", k::kMenu},
    {"service_lv_5", k::kMenu},
    {"service_lv_6", k::kMenu},
    {"service_lv_7", k::kMenu},
    {"service_lv_8", k::kMenu},
    {"service_lv_9", k::kMenu},
    {"service_lv_12", k::kMenu},
    {"service_lv_13", k::kMenu},
    {"service_lv_15", k::kMenu},
};

// service_lv_8 is the only service page whose list is defined in this file; the other twelve come
// from shared_pages.h.
constexpr Item kServiceLv8Items[] = {
    {"parAntennaType"},
    {"parInactiveLength"},
    {"parTotalLength"},
    {"parAbsMaxMessDist"},
    {"parEditRangeMaxSampleDist"},
};

constexpr Item kOperatingParameterItems[] = {
    {"parActualError"},
    {"parLastError"},
    {"parClearLastError"},
    {"parReset"},
    {"parOperationCode"},
    {"parMeasuredDistance"},
    {"parMeasuredLevel"},
    {"parDetectionWindow"},
    {"parApplicationParameter"},
};

// parTagNumber and parProtSoftVersionString also sit on CALIBRATION, where each carries its own
// kWhgMode rule; here the row supplies it.
constexpr Item kSystemParameterItems[] = {
    {"parTagNumber"},
    {"parProtSoftVersionString"},
    {"parSerialNumber"},
    {"parDistanceUnit"},
};

// hart_var is the only array entry and the only entry with a resolver. Its reference comes from
// HartVarElement1 when the menu is requested, and that function logs an error and returns null if
// element 1 does not resolve.
constexpr Item kDeviceDataItems[] = {
    {"descriptor"},
    {"message"},
    {"date"},
    {.name = "hart_var", .kind = k::kArray, .resolve = HartVarElement1},
    {"write_protect"},
    {"universal_revision"},
    {"transmitter_revision"},
    {"software_revision"},
    {"hardware_revision"},
};

// Reached through the row hart_specific, whose label is written inline with English and German
// text rather than taken from labels.
constexpr Item kHartSpecificItems[] = {
    {"polling_address"},
    {"response_preambles"},
    {"burst_mode_select"},
    {"burst_command_number"},
};
// clang-format on

}  // namespace

// Returns a span over a function-local static table, so callers can hold it for the rest of the
// program. Each row gives a name, a label, the item list and, in most rows, a condition that
// covers all of the page's items.
std::span<const MenuRow> OnlineMenus() {
  // root_menu, matrix_parameters, CALIBRATION, SAFETY_SETTINGS and SERVICE_MENU pass no fourth
  // field; the two setting pages among them set readOnly per item instead.
  static constexpr MenuRow rows[] = {
      {"root_menu", "Online", kRootMenuItems},
      {"matrix_parameters", labels::kMatrixGroups, kMatrixParametersItems},
      {"CALIBRATION", labels::kBasicSetup, kCalibrationItems},
      {"SAFETY_SETTINGS", labels::kSafetySettings, kSafetySettingsItems},
      {"LINEARISATION", labels::kLinearisation, kLinearisationItems, kWhgMode},
      {"EXTENDED_CALIBRATION", labels::kExtendedCalibration, kExtendedCalibrationItems, kWhgMode},
      {"OUTPUT", labels::kOutput, kOutputItems, kWhgMode},
      {"DISPLAY", labels::kDisplay, kDisplayItems, kWhgMode},
      {"SERVICE_MENU", labels::kService, kServiceMenuItems},
      {"service_lv_0", labels::kInfo, kServiceLv0Items, kWhgMode},
      {"service_lv_1", labels::kDistance, kServiceLv1Items, kWhgMode},
      {"service_lv_2", labels::kEnvelope, kServiceLv2Items, kWhgMode},
      {"service_lv_3", labels::kMapping, kServiceLv3Items, kWhgMode},
      {"service_lv_4", labels::kEdge, kServiceLv4Items, kWhgMode},
      {"service_lv_5", labels::kFirstEcho, kServiceLv5Items, kWhgMode},
      {"service_lv_6", labels::kTankBottom, kServiceLv6Items, kWhgMode},
      {"service_lv_7", labels::kModule, kServiceLv7Items, kWhgMode},
      {"service_lv_8", labels::kAntennaTable, kServiceLv8Items, kWhgMode},
      {"service_lv_9", labels::kAlgorithm1, kServiceLv9Items, kWhgMode},
      {"service_lv_12", labels::kSystem1, kServiceLv12Items, kWhgMode},
      {"service_lv_13", labels::kSystem2, kServiceLv13Items, kWhgMode},
      {"service_lv_15", labels::kDebug, kServiceLv15Items, kWhgMode},
      {"OPERATING_PARAMETER", labels::kDiagnostics, kOperatingParameterItems, kWhgMode},
      {"SYSTEM_PARAMETER", labels::kSystemParameters, kSystemParameterItems, kWhgMode},
      {"device_data", labels::kDeviceData, kDeviceDataItems, kWhgMode},
      {"hart_specific", "|en|HART OUTPUT   |de|HART AUSGANG         ", kHartSpecificItems,
       kWhgMode},
  };
  // The array of 26 rows converts to the span implicitly. Its length comes from the initializer,
  // so adding a row needs no other change here.
  return rows;
}

}  // namespace gnx::menus
