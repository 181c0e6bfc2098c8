// The unit and refresh relations of the description, as data. Every list is
// in the order the host receives it; a list may name a variable twice, and a
// refreshed list may name its own trigger.
#include "structure/relation_table.h"

namespace gnx::structure {

namespace {

// Unit relations: the variables shown in the unit the unit variable holds.
constexpr std::string_view kCustomerUnitDependents[] = {
    "parMeasuredValue",         "parInputVolume", "parMaxVolume",
    "parSimulationValueVolume", "par4mAValue",    "par20mAValue",
};

// Seventeen variables, every one of them also in kDistanceUnitRefreshed, so parDistanceUnit both
// sets their unit and, through parDistanceUnit_refresh, has each read again.
constexpr std::string_view kDistanceUnitDependents[] = {
    "parAbsMaxMessDist",      "parEditRangeMaxSampleDist", "parLevelWithinSafetyDist",
    "parInputLevelHalfAuto",  "parInputLevelManual",       "parCylinderVessel",
    "parSuppressionDistance", "parPresMapRange",           "parOffsetOfMeasuredDist",
    "parBlockingDistance",    "parSimulationValueLevel",   "parMeasuredDistance",
    "parMeasuredLevel",       "parRangeFactoryMap",        "parAntennaExtensionLength",
    "parEmptyCalibration",    "parFullCalibration",
};

// Each row names the relation, its unit variable and its dependents; parCustomerUnit, the first
// row's unit variable, is itself refreshed by both relations triggered by parDistanceUnit.
constexpr UnitRelationRow kUnitRelations[] = {
    {"parCustomerUnit_relation", "parCustomerUnit", kCustomerUnitDependents},
    {"parDistanceUnit_relation", "parDistanceUnit", kDistanceUnitDependents},
};

// Refresh relations: what the host reads again after it wrote a trigger.
// parDistanceUnit_online_refresh
constexpr std::string_view kDistanceUnitOnlineRefreshed[] = {"parCustomerUnit"};
// Refreshes only parCustomerUnit; parDistanceUnit_refresh below has the same trigger, so one write
// matches two rows, and parCustomerUnit is in both lists.
constexpr std::string_view kDistanceUnitOnlineTriggers[] = {"parDistanceUnit"};

// parLevelUllageMode_online_refresh
constexpr std::string_view kLevelUllageModeOnlineRefreshed[] = {"parLinearisation",
                                                                "parCustomerUnit"};
// Same pattern for parLevelUllageMode: these two variables are the first two entries of
// kLevelUllageModeRefreshed, which shares this trigger.
constexpr std::string_view kLevelUllageModeOnlineTriggers[] = {"parLevelUllageMode"};

// parMamFilterLength_refresh
constexpr std::string_view kMamFilterLengthRefreshed[] = {"parMamFilterBorder"};
// parMamFilterLength refreshes parMamFilterBorder and the next relation does the reverse, so a
// consumer that follows refreshed variables which are themselves triggers meets a two-step cycle
// here.
constexpr std::string_view kMamFilterLengthTriggers[] = {"parMamFilterLength"};

// parMamFilterBorder_refresh
constexpr std::string_view kMamFilterBorderRefreshed[] = {"parMamFilterLength"};
// Mirror of the previous relation; both filter variables are also refreshed after
// parOperationMode, parReset and parProcessCondition.
constexpr std::string_view kMamFilterBorderTriggers[] = {"parMamFilterBorder"};

// parOperationMode_refresh
constexpr std::string_view kOperationModeRefreshed[] = {
    "parFilterConstMin",
    "parFilterConstMax",
    "parInnovationFiltConstMax",
    "parHkStatCountPos",
    "parHkStatCountNeg",
    "parClipDistanceToEmpty",
    "parEchoFoundDelay",
    "parEchoLostDelay",
    "parJumpDelayBase",
    "parJumpDelaySlope",
    "parNoJumpWindowWith",
    "parWeightMode",
    "parMergingEchoes",
    "parMergingWindow",
    "parMergingEchoDist",
    "parMergingRatio",
    "parRangeTankBottomDetection",
    "parDelayTimer",
    "parDeviceIDNumber",
    "parMediaType",
    "parTankShape",
    "parDielectricConstant",
    "parProcessCondition",
    "parDielectricConstantSolid",
    "parProcessConditionSolid",
    "parVesselSilo",
    "parSawitzkiGolay",
    "parOperationCode",
    "parEmptyCalibration",
    "parFullCalibration",
    "parTubeDiameter",
    "parOutputOnAlarm",
    "parOutputAtError",
    "parReactionLostEcho",
    "parRampInPercentPerMin",
    "parDelayTimeOnLostEcho",
    "parLevelWithinSafetyDist",
    "parInSafetyDistance",
    "parAcknowledgeAlarm",
    "parLevelUllageMode",
    "parLinearisation",
    "parCustomerUnit",
    "parTableNumber",
    "parInputLevelManual",
    "parInputLevelHalfAuto",
    "parInputVolume",
    "parMaxVolume",
    "parCylinderVessel",
    "parCheckDistance",
    "parSuppressionDistance",
    "parStartMappingRecord",
    "parPresMapRange",
    "parCustTankMap",
    "parEchoQuality",
    "parOffsetOfMeasuredDist",
    "parOutputDamping",
    "parBlockingDistance",
    "parCommAddress",
    "parPreambles",
    "parThresholdMainValue",
    "parCurrentOutputMode",
    "parFixedCurrentValue",
    "parSimulation",
    "parSimulationValueLevel",
    "parSimulationValueVolume",
    "parSimulationValueCurrent",
    "parCurrentOutput",
    "par4mAValue",
    "par20mAValue",
    "parBackToHome",
    "parFormatDisplay_ft",
    "parNoOfDecimals",
    "parSeparationCharacter",
    "parClearLastError",
    "parReset",
    "parApplicationParameter",
    "parTagNumber",
    "parProtSoftVersionString",
    "parSerialNumber",
    "parDistanceUnit",
    "parDownloadMode",
    "parAntennaExtensionLength",
    "parDeviceName",
    "parOrderCode",
    "parMamFilterLength",
    "parMamFilterBorder",
    "parLowPassFilter",
    "parHystereseWidth",
    "parEchoLostRampUp",
    "parEchoLostRampDown",
    "parFilterBreite",
    "parMappingAdder",
    "parMappingWidth",
    "parMappingAverage",
    "parFactoryTdt",
    "parFacAdder",
    "parFACWidth",
    "parFactoryMappingValid",
    "parCustomerMappingValid",
    "parEdgeDetectionMode",
    "parEdgeParameter",
    "parFirstEchoFactor",
    "parFefThreshold",
    "parFefNearFactor",
    "parFefDistanceNear",
    "parFefDistanceFar",
    "parFefEdge",
    "parMaxEchoSN",
    "parDishBottomDetection",
    "parAmplLevelBottomDetection",
    "parMinLevelBottomDetection",
    "parHfModul",
    "parZeroDistance",
    "parAntennaType",
    "parInactiveLength",
    "parTotalLength",
    "parPlausibilityFunction",
    "parMaxDeltaPlausibilityFu",
    "parUpperAreaPlausibilityFu",
    "parDAAdjust4mA",
    "parDAAdjust20mA",
    "parDaaIndex1",
    "parDaaIndex2",
    "parDaaRdWrValue",
};
// 124 variables; the list names every trigger of this table except parOperationMode itself, among
// them parReset, whose own list names parOperationMode, so these two triggers refer to each other.
constexpr std::string_view kOperationModeTriggers[] = {"parOperationMode"};

// parLevelUllageMode_refresh
constexpr std::string_view kLevelUllageModeRefreshed[] = {
    "parLinearisation", "parCustomerUnit",   "parInputLevelManual", "parInputVolume",
    "parMaxVolume",     "parCylinderVessel", "parTableNumber",      "parInputLevelHalfAuto",
};
// Eight variables: parLinearisation, whose relation refreshes the other seven, and those same
// seven in another order; the first two also make up the online relation for this trigger.
constexpr std::string_view kLevelUllageModeTriggers[] = {"parLevelUllageMode"};

// parLinearisation_refresh
constexpr std::string_view kLinearisationRefreshed[] = {
    "parCylinderVessel", "parMaxVolume",    "parInputVolume",        "parInputLevelManual",
    "parTableNumber",    "parCustomerUnit", "parInputLevelHalfAuto",
};
// The seven entries of kLevelUllageModeRefreshed other than parLinearisation, among them
// parTableNumber, whose relation refreshes three of them.
constexpr std::string_view kLinearisationTriggers[] = {"parLinearisation"};

// parTableNumber_refresh
constexpr std::string_view kTableNumberRefreshed[] = {
    "parInputLevelManual",
    "parInputLevelHalfAuto",
    "parInputVolume",
};
// A subset of kLinearisationRefreshed, without parMaxVolume, parCylinderVessel or parCustomerUnit.
constexpr std::string_view kTableNumberTriggers[] = {"parTableNumber"};

// parClearLastError_refresh
constexpr std::string_view kClearLastErrorRefreshed[] = {"parLastError", "parClearLastError"};
// Refreshes parLastError and the trigger parClearLastError itself.
constexpr std::string_view kClearLastErrorTriggers[] = {"parClearLastError"};

// parReset_refresh
constexpr std::string_view kResetRefreshed[] = {
    "parFilterConstMin",
    "parFilterConstMax",
    "parInnovationFiltConstMax",
    "parHkStatCountPos",
    "parHkStatCountNeg",
    "parClipDistanceToEmpty",
    "parEchoFoundDelay",
    "parEchoLostDelay",
    "parJumpDelayBase",
    "parJumpDelaySlope",
    "parNoJumpWindowWith",
    "parWeightMode",
    "parMergingEchoes",
    "parMergingWindow",
    "parMergingEchoDist",
    "parMergingRatio",
    "parRangeTankBottomDetection",
    "parDelayTimer",
    "parDeviceIDNumber",
    "parTankShape",
    "parDielectricConstant",
    "parProcessCondition",
    "parDielectricConstantSolid",
    "parProcessConditionSolid",
    "parVesselSilo",
    "parSawitzkiGolay",
    "parMediaType",
    "parReset",
    "parEmptyCalibration",
    "parFullCalibration",
    "parTubeDiameter",
    "parOutputOnAlarm",
    "parOutputAtError",
    "parReactionLostEcho",
    "parRampInPercentPerMin",
    "parDelayTimeOnLostEcho",
    "parLevelWithinSafetyDist",
    "parInSafetyDistance",
    "parOperationMode",
    "parLevelUllageMode",
    "parLinearisation",
    "parCustomerUnit",
    "parTableNumber",
    "parInputLevelManual",
    "parInputVolume",
    "parMaxVolume",
    "parCylinderVessel",
    "parCheckDistance",
    "parSuppressionDistance",
    "parStartMappingRecord",
    "parPresMapRange",
    "parCustTankMap",
    "parOffsetOfMeasuredDist",
    "parOutputDamping",
    "parThresholdMainValue",
    "parCurrentOutputMode",
    "parFixedCurrentValue",
    "par4mAValue",
    "par20mAValue",
    "parLanguage",
    "parBackToHome",
    "parFormatDisplay_ft",
    "parNoOfDecimals",
    "parSeparationCharacter",
    "parApplicationParameter",
    "parTagNumber",
    "parDistanceUnit",
    "parMamFilterLength",
    "parMamFilterBorder",
    "parLowPassFilter",
    "parHystereseWidth",
    "parEchoLostRampUp",
    "parEchoLostRampDown",
    "parFilterBreite",
    "parMappingAdder",
    "parMappingWidth",
    "parMappingAverage",
    "parFactoryTdt",
    "parFacAdder",
    "parFACWidth",
    "parRangeFactoryMap",
    "parEdgeDetectionMode",
    "parEdgeParameter",
    "parFirstEchoFactor",
    "parFefThreshold",
    "parFefNearFactor",
    "parFefDistanceNear",
    "parFefDistanceFar",
    "parFefEdge",
    "parDishBottomDetection",
    "parAmplLevelBottomDetection",
    "parMinLevelBottomDetection",
    "parPlausibilityFunction",
    "parMaxDeltaPlausibilityFu",
    "parUpperAreaPlausibilityFu",
};
// 95 variables, including the trigger parReset itself and parLanguage, which no other list in this
// file names; parOperationMode is here as well, closing the cycle with parOperationMode_refresh.
constexpr std::string_view kResetTriggers[] = {"parReset"};

// parStartMappingRecord_refresh
constexpr std::string_view kStartMappingRecordRefreshed[] = {
    "parSuppressionDistance", "parPresMapRange",       "parCustTankMap",
    "parRangeFactoryMap",     "parStartMappingRecord", "parCheckDistance",
};
// Six variables, including the trigger itself and parCheckDistance, whose relation lists
// parStartMappingRecord back, a second two-trigger cycle; both entries of kCustTankMapRefreshed
// are here too.
constexpr std::string_view kStartMappingRecordTriggers[] = {"parStartMappingRecord"};

// parCustTankMap_refresh
constexpr std::string_view kCustTankMapRefreshed[] = {"parPresMapRange", "parCustTankMap"};
// Refreshes parPresMapRange and its own trigger, both also refreshed after parStartMappingRecord.
constexpr std::string_view kCustTankMapTriggers[] = {"parCustTankMap"};

// parCheckDistance_refresh
constexpr std::string_view kCheckDistanceRefreshed[] = {"parSuppressionDistance",
                                                        "parStartMappingRecord"};
// The second entry, parStartMappingRecord, is a trigger whose list names parCheckDistance in turn.
constexpr std::string_view kCheckDistanceTriggers[] = {"parCheckDistance"};

// parSimulation_refresh
constexpr std::string_view kSimulationRefreshed[] = {
    "parSimulationValueLevel",
    "parSimulationValueVolume",
    "parSimulationValueCurrent",
};
// The three simulation values; the trigger parSimulation is not among them.
constexpr std::string_view kSimulationTriggers[] = {"parSimulation"};

// parCommAddress_refresh
constexpr std::string_view kCommAddressRefreshed[] = {
    "parCurrentOutputMode",
    "par4mAValue",
    "par20mAValue",
    "parFixedCurrentValue",
};
// parCurrentOutputMode followed by the three entries of kCurrentOutputModeRefreshed in the same
// order, so this list is that trigger plus its own refresh list.
constexpr std::string_view kCommAddressTriggers[] = {"parCommAddress"};

// parCurrentOutputMode_refresh
constexpr std::string_view kCurrentOutputModeRefreshed[] = {
    "par4mAValue",
    "par20mAValue",
    "parFixedCurrentValue",
};
// The same three variables that follow parCurrentOutputMode in the parCommAddress list.
constexpr std::string_view kCurrentOutputModeTriggers[] = {"parCurrentOutputMode"};

// parDaaRdWrValue_refresh
constexpr std::string_view kDaaRdWrValueRefreshed[] = {"parDaaRdWrValue"};
// The only relation with two triggers: a write of parDaaIndex1 or of parDaaIndex2 refreshes
// parDaaRdWrValue, and the row is named after the refreshed variable, not a trigger.
constexpr std::string_view kDaaRdWrValueTriggers[] = {"parDaaIndex1", "parDaaIndex2"};

// parCustomerUnit_refresh
constexpr std::string_view kCustomerUnitRefreshed[] = {
    "parMeasuredValue",         "parInputVolume", "parMaxVolume",
    "parSimulationValueVolume", "par4mAValue",    "par20mAValue",
};
// The same six variables, in the same order, as kCustomerUnitDependents, so each variable shown in
// parCustomerUnit's unit is read again after that unit is written.
constexpr std::string_view kCustomerUnitTriggers[] = {"parCustomerUnit"};

// parDistanceUnit_refresh
constexpr std::string_view kDistanceUnitRefreshed[] = {
    "parCustomerUnit",
    "parEmptyCalibration",
    "parFullCalibration",
    "parLevelWithinSafetyDist",
    "parInputLevelHalfAuto",
    "parInputLevelManual",
    "parCylinderVessel",
    "parSuppressionDistance",
    "parPresMapRange",
    "parOffsetOfMeasuredDist",
    "parBlockingDistance",
    "parSimulationValueLevel",
    "parMeasuredDistance",
    "parMeasuredLevel",
    "parRangeFactoryMap",
    "parAbsMaxMessDist",
    "parEditRangeMaxSampleDist",
    "parAntennaExtensionLength",
    "parTubeDiameter",
    "parFilterBreite",
    "parTubeDiameter",  // listed a second time by the device; the host keeps both
    "parUnfilteredDistance",
    "parHystereseWidth",
    "parEchoLostRampUp",
    "parEchoLostRampDown",
    "parUnfilteredDistanceRaw",
    "parFefDistanceNear",
    "parFefDistanceFar",
    "parMinLevelBottomDetection",
    "parLevelSpeed",
    "parZeroDistance",
    "parInactiveLength",
    "parTotalLength",
    "parPositionOfReferencePulse",
    "parMaxDeltaPlausibilityFu",
    "parUpperAreaPlausibilityFu",
    "parMergingWindow",
    "parMergingEchoDist",
    "parInnovationFiltConstMax",
    "parNoJumpWindowWith",
};
// 40 entries naming 39 variables, with parTubeDiameter twice; all 17 of kDistanceUnitDependents
// are here, together with parCustomerUnit, the other unit variable and itself a trigger.
constexpr std::string_view kDistanceUnitTriggers[] = {"parDistanceUnit"};

// process_damping_refresh
constexpr std::string_view kProcessDampingRefreshed[] = {"parOutputDamping"};
// The trigger is parProcessConditionSolid, not a variable the row name mentions; parOutputDamping
// is also in the parProcessCondition list below.
constexpr std::string_view kProcessDampingTriggers[] = {"parProcessConditionSolid"};

// parProcessCondition_refresh
constexpr std::string_view kProcessConditionRefreshed[] = {
    "parHkStatCountPos",      "parHkStatCountNeg",   "parFilterBreite",
    "parSawitzkiGolay",       "parMamFilterLength",  "parMamFilterBorder",
    "parFilterConstMin",      "parFilterConstMax",   "parInnovationFiltConstMax",
    "parDetectionWindow",     "parEchoFoundDelay",   "parPlausibilityFunction",
    "parFirstEchoFactor",     "parMappingAdder",     "parFacAdder",
    "parOutputDamping",       "parLowPassFilter",    "parOperationCode",
    "parOutputOnAlarm",       "parReactionLostEcho", "parLevelWithinSafetyDist",
    "parDishBottomDetection",
};
// 22 variables, among them both parMamFilter variables that refresh each other and
// parOutputDamping, which the parProcessConditionSolid row refreshes too.
constexpr std::string_view kProcessConditionTriggers[] = {"parProcessCondition"};

// parTankShape_refresh
constexpr std::string_view kTankShapeRefreshed[] = {
    "parPlausibilityFunction", "parDishBottomDetection", "parFirstEchoFactor", "parFefThreshold",
    "parFefNearFactor",        "parFefDistanceNear",     "parFefDistanceFar",  "parMergingEchoes",
};
// Eight variables; parPlausibilityFunction, parDishBottomDetection and parFirstEchoFactor are also
// in the parProcessCondition list.
constexpr std::string_view kTankShapeTriggers[] = {"parTankShape"};

// parDielectricConstant_refresh
constexpr std::string_view kDielectricConstantRefreshed[] = {
    "parDishBottomDetection",
    "parMappingAdder",
    "parFacAdder",
};
// Three variables, all also in kProcessConditionRefreshed.
constexpr std::string_view kDielectricConstantTriggers[] = {"parDielectricConstant"};

// parMediaType_refresh
constexpr std::string_view kMediaTypeRefreshed[] = {"parAmplLevelBottomDetection",
                                                    "parMinLevelBottomDetection"};
// The two bottom-detection levels; parMediaType itself is refreshed after parOperationMode and
// after parReset.
constexpr std::string_view kMediaTypeTriggers[] = {"parMediaType"};

// In registration order.
constexpr RefreshRelationRow kRefreshRelations[] = {
    {"parDistanceUnit_online_refresh", kDistanceUnitOnlineRefreshed, kDistanceUnitOnlineTriggers},
    {"parLevelUllageMode_online_refresh", kLevelUllageModeOnlineRefreshed,
     kLevelUllageModeOnlineTriggers},
    {"parMamFilterLength_refresh", kMamFilterLengthRefreshed, kMamFilterLengthTriggers},
    {"parMamFilterBorder_refresh", kMamFilterBorderRefreshed, kMamFilterBorderTriggers},
    {"parOperationMode_refresh", kOperationModeRefreshed, kOperationModeTriggers},
    {"parLevelUllageMode_refresh", kLevelUllageModeRefreshed, kLevelUllageModeTriggers},
    {"parLinearisation_refresh", kLinearisationRefreshed, kLinearisationTriggers},
    {"parTableNumber_refresh", kTableNumberRefreshed, kTableNumberTriggers},
    {"parClearLastError_refresh", kClearLastErrorRefreshed, kClearLastErrorTriggers},
    {"parReset_refresh", kResetRefreshed, kResetTriggers},
    {"parStartMappingRecord_refresh", kStartMappingRecordRefreshed, kStartMappingRecordTriggers},
    {"parCustTankMap_refresh", kCustTankMapRefreshed, kCustTankMapTriggers},
    {"parCheckDistance_refresh", kCheckDistanceRefreshed, kCheckDistanceTriggers},
    {"parSimulation_refresh", kSimulationRefreshed, kSimulationTriggers},
    {"parCommAddress_refresh", kCommAddressRefreshed, kCommAddressTriggers},
    {"parCurrentOutputMode_refresh", kCurrentOutputModeRefreshed, kCurrentOutputModeTriggers},
    {"parDaaRdWrValue_refresh", kDaaRdWrValueRefreshed, kDaaRdWrValueTriggers},
    {"parCustomerUnit_refresh", kCustomerUnitRefreshed, kCustomerUnitTriggers},
    {"parDistanceUnit_refresh", kDistanceUnitRefreshed, kDistanceUnitTriggers},
    {"process_damping_refresh", kProcessDampingRefreshed, kProcessDampingTriggers},
    {"parProcessCondition_refresh", kProcessConditionRefreshed, kProcessConditionTriggers},
    {"parTankShape_refresh", kTankShapeRefreshed, kTankShapeTriggers},
    {"parDielectricConstant_refresh", kDielectricConstantRefreshed, kDielectricConstantTriggers},
    {"parMediaType_refresh", kMediaTypeRefreshed, kMediaTypeTriggers},
};

}  // namespace

// The arrays are constexpr with static storage, so the returned span and the string views in it
// stay valid for the whole program.
std::span<const UnitRelationRow> UnitRelationRows() { return kUnitRelations; }
// Same for the 24 refresh rows; two pairs share a trigger, parDistanceUnit and parLevelUllageMode,
// so a lookup by trigger can match more than one row.
std::span<const RefreshRelationRow> RefreshRelationRows() { return kRefreshRelations; }

}  // namespace gnx::structure
