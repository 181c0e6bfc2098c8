// Item lists that the online and the offline tree share: the display page and
// the service pages list the same items in both; only their read-only rule
// differs, which each tree's menu row gives.
#pragma once

#include "menus/menu_table.h"

namespace gnx::menus {

// clang-format off
inline constexpr Item kDisplayItems[] = {
    {"parLanguage"},
    {"parBackToHome"},
    {"parFormatDisplay_ft"},
    {"parNoOfDecimals"},
    {"parSeparationCharacter"},
};

// Every item on the service pages, these twelve and service_lv_8, is marked readOnly kAlways in
// UploadMenuDTM. The display items above all stay writable there.
inline constexpr Item kServiceLv0Items[] = {
    {"parCurrentAmplitude"},
    {"parAmplitudeOverSuppression"},
    {"parAmplitudeOverFAC"},
    {"parUnfilteredDistance"},
    {"parCalcEdgeParameter"},
    {"parCurrentFirstEchoFactor"},
    {"parDeviceName"},
    {"parOrderCode"},
};

// Editing any list here changes the page in both trees at once, so a page that must differ between
// them needs its own list.
inline constexpr Item kServiceLv1Items[] = {
    {"parMamFilterLength"},
    {"parMamFilterBorder"},
    {"parFilterConstMin"},
    {"parFilterConstMax"},
    {"parInnovationFiltConstMax"},
    {"parHystereseWidth"},
    {"parEchoLostRampUp"},
    {"parEchoLostRampDown"},
    {"parUnfilteredDistanceRaw"},
};

inline constexpr Item kServiceLv2Items[] = {
    {"parFilterBreite"},
    {"parSawitzkiGolay"},
    {"parHkStatCountPos"},
    {"parHkStatCountNeg"},
    {"parMergingEchoes"},
    {"parMergingWindow"},
    {"parMergingEchoDist"},
    {"parMergingRatio"},
    {"parEnvelopeEnergy"},
};

// The online tree shows this list as service_lv_3 under the label kMapping.
inline constexpr Item kServiceLv3Items[] = {
    {"parMappingAdder"},
    {"parMappingWidth"},
    {"parMappingAverage"},
    {"parFactoryTdt"},
    {"parFacAdder"},
    {"parFACWidth"},
    {"parRangeFactoryMap"},
    {"parFactoryMappingValid"},
    {"parCustomerMappingValid"},
};

// parCalcEdgeParameter repeats the entry on service_lv_0, as parCurrentFirstEchoFactor on
// service_lv_5 does.
inline constexpr Item kServiceLv4Items[] = {
    {"parEdgeDetectionMode"},
    {"parEdgeParameter"},
    {"parCalcEdgeParameter"},
};

inline constexpr Item kServiceLv5Items[] = {
    {"parFirstEchoFactor"},
    {"parFefThreshold"},
    {"parFefNearFactor"},
    {"parFefDistanceNear"},
    {"parFefDistanceFar"},
    {"parFefEdge"},
    {"parMaxEchoSN"},
    {"parCurrentFirstEchoFactor"},
};

// In the online tree this is service_lv_6, labelled kTankBottom.
inline constexpr Item kServiceLv6Items[] = {
    {"parDishBottomDetection"},
    {"parAmplLevelBottomDetection"},
    {"parMinLevelBottomDetection"},
    {"parRangeTankBottomDetection"},
    {"parClipDistanceToEmpty"},
    {"parLevelSpeed"},
};

inline constexpr Item kServiceLv7Items[] = {
    {"parHfModul"},
    {"parZeroDistance"},
    {"parPositionOfReferencePulse"},
    {"parAmplOfReferencePulse"},
};

// The lists jump from service_lv_7 to service_lv_9 because the service_lv_8 list lives in
// online_menus.cpp.
inline constexpr Item kServiceLv9Items[] = {
    {"parDelayTimer"},
    {"parEchoFoundDelay"},
    {"parEchoLostDelay"},
    {"parJumpDelayBase"},
    {"parJumpDelaySlope"},
    {"parNoJumpWindowWith"},
    {"parWeightMode"},
};

// The online tree shows this page, service_lv_12, under the label kSystem1. The numbering
// continues with 13 and 15, matching the service menu entries.
inline constexpr Item kServiceLv12Items[] = {
    {"parWireType"},
    {"parDisplayVersion"},
    {"parCalculatedCycleTime"},
    {"parSwVersion"},
    {"parParamVersion"},
};

inline constexpr Item kServiceLv13Items[] = {
    {"parDAAdjust4mA"},
    {"parDAAdjust20mA"},
    {"parDeviceIDNumber"},
};

// The last shared list, shown online as service_lv_15 under kDebug.
inline constexpr Item kServiceLv15Items[] = {
    {"parDaaIndex1"},
    {"parDaaIndex2"},
    {"parDaaRdWrValue"},
    {"parErrorStateOfAlgorithm"},
    {"parStateOfAlgorithm"},
};
// clang-format on

}  // namespace gnx::menus
