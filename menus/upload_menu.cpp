// The menus of the data transfers: UploadMenuDTM, the device's data set that
// the frame uploads and downloads, and LinMenu_00_00, the linearisation
// editor's page. Both end with the 64 points of the linearisation table.
#include <array>
#include <string>
#include <vector>

#include "menus/menu_table.h"

namespace gnx::menus {

namespace {

namespace k = host::kind;
using enum When;

// UploadMenuDTM before the table points, numbered as the frame counts them.
// Five variables stand twice (22/41, 23/100, 24/101, 26/102, 27/103).
// clang-format off
constexpr Item kUploadItems[] = {
    {.name = "parFilterConstMin", .readOnly = kAlways},            // 1
    {.name = "parFilterConstMax", .readOnly = kAlways},            // 2
    {.name = "parInnovationFiltConstMax", .readOnly = kAlways},    // 3
    {.name = "parHkStatCountPos", .readOnly = kAlways},            // 4
    {.name = "parHkStatCountNeg", .readOnly = kAlways},            // 5
    {.name = "parMergingEchoes", .readOnly = kAlways},             // 6
    {.name = "parMergingWindow", .readOnly = kAlways},             // 7
    {.name = "parMergingEchoDist", .readOnly = kAlways},           // 8
    {.name = "parMergingRatio", .readOnly = kAlways},              // 9
    {.name = "parRangeTankBottomDetection", .readOnly = kAlways},  // 10
    {.name = "parClipDistanceToEmpty", .readOnly = kAlways},       // 11
    {.name = "parEchoFoundDelay", .readOnly = kAlways},            // 12
    {.name = "parEchoLostDelay", .readOnly = kAlways},             // 13
    {.name = "parJumpDelayBase", .readOnly = kAlways},             // 14
    {.name = "parJumpDelaySlope", .readOnly = kAlways},            // 15
    {.name = "parNoJumpWindowWith", .readOnly = kAlways},          // 16
    {.name = "parWeightMode", .readOnly = kAlways},                // 17
    {.name = "parDeviceIDNumber", .readOnly = kAlways},            // 18
    {"parMediaType"},                                              // 19
    {.name = "parSawitzkiGolay", .readOnly = kAlways},             // 20
    {.name = "parDelayTimer", .readOnly = kAlways},                // 21
    {"parTankShape"},                                              // 22
    {"parDielectricConstant"},                                     // 23
    {"parProcessCondition"},                                       // 24
    {"parVesselSilo"},                                             // 25
    {"parDielectricConstantSolid"},                                // 26
    {"parProcessConditionSolid"},                                  // 27
    {.name = "parOperationCodeOffP", .readOnly = kAlways},         // 28
    {.name = "parOperationMode", .readOnly = kAlways},             // 29
    {.name = "parCommAddress", .readOnly = kAlways},               // 30
    {"parDistanceUnit"},                                           // 31
    {"parLevelUllageMode"},                                        // 32
    {"parFormatDisplay_ft"},                                       // 33
    {"parReactionLostEcho"},                                       // 34
    {.name = "parWireType", .readOnly = kAlways},                  // 35
    {"parOutputOnAlarm"},                                          // 36
    {"parSimulation"},                                             // 37
    {.name = "parDaaIndex1", .readOnly = kAlways},                 // 38
    {.name = "parDaaIndex2", .readOnly = kAlways},                 // 39
    {"parClearLastError"},                                         // 40
    {"parTankShape"},                                              // 41
    {"parCheckDistance"},                                          // 42
    {.name = "parAbsMaxMessDist", .readOnly = kAlways},            // 43
    {.name = "parAbsMaxMessDist_special", .readOnly = kAlways},    // 44
    {.name = "parPositionOfReferencePulse", .readOnly = kAlways},  // 45
    {"parLinearisation"},                                          // 46
    {"parSeparationCharacter"},                                    // 47
    {"parNoOfDecimals"},                                           // 48
    {.name = "parMaxDeltaPlausibilityFu", .readOnly = kAlways},    // 49
    {"parAntennaExtensionLength"},                                 // 50
    {"parMeasuredLevel"},                                          // 51
    {.name = "parHystereseWidth", .readOnly = kAlways},            // 52
    {"parMeasuredDistance"},                                       // 53
    {"parRampInPercentPerMin"},                                    // 54
    {.name = "parUpperAreaPlausibilityFu", .readOnly = kAlways},   // 55
    {.name = "parZeroDistance", .readOnly = kAlways},              // 56
    {.name = "parLevelSpeed", .readOnly = kAlways},                // 57
    {"parOutputAtError"},                                          // 58
    {"parSimulationValueCurrent"},                                 // 59
    {.name = "parEditRangeMaxSampleDist", .readOnly = kAlways},    // 60
    {.name = "parUnfilteredDistance", .readOnly = kAlways},        // 61
    {.name = "parDaaRdWrValue", .readOnly = kAlways},              // 62
    {.name = "parFACWidth", .readOnly = kAlways},                  // 63
    {"parLastError"},                                              // 64
    {"parCurrentOutputMode"},                                      // 65
    {.name = "parFilterBreite", .readOnly = kAlways},              // 66
    {.name = "parInactiveLength", .readOnly = kAlways},            // 67
    {.name = "parStartMappingRecord", .readOnly = kAlways},        // 68
    {"parCustomerUnit"},                                           // 69
    {.name = "parTableNumber", .readOnly = kAlways},               // 70
    {"parBlockingDistance"},                                       // 71
    {.name = "parEchoLostRampDown", .readOnly = kAlways},          // 72
    {"parCylinderVessel"},                                         // 73
    {.name = "parFefDistanceNear", .readOnly = kAlways},           // 74
    {"parOffsetOfMeasuredDist"},                                   // 75
    {.name = "parFefDistanceFar", .readOnly = kAlways},            // 76
    {"parSimulationValueLevel"},                                   // 77
    {"parEmptyCalibration"},                                       // 78
    {.name = "parEchoLostRampUp", .readOnly = kAlways},            // 79
    {"parFullCalibration"},                                        // 80
    {.name = "parMinLevelBottomDetection", .readOnly = kAlways},   // 81
    {"parLevelWithinSafetyDist"},                                  // 82
    {.name = "parUnfilteredDistanceRaw", .readOnly = kAlways},     // 83
    {.name = "parMappingWidth", .readOnly = kAlways},              // 84
    {.name = "parTotalLength", .readOnly = kAlways},               // 85
    {"parTubeDiameter"},                                           // 86
    {"parSuppressionDistance"},                                    // 87
    {"parFixedCurrentValue"},                                      // 88
    {.name = "parRangeFactoryMap", .readOnly = kAlways},           // 89
    {"parCustTankMap"},                                            // 90
    {"parMeasuredValue"},                                          // 91
    {"parMaxVolume"},                                              // 92
    {.name = "parInputVolume", .readOnly = kAlways},               // 93
    {.name = "parInputLevelManual", .readOnly = kAlways},          // 94
    {"parInputLevelHalfAuto"},                                     // 95
    {"par20mAValue"},                                              // 96
    {"parSimulationValueVolume"},                                  // 97
    {"par4mAValue"},                                               // 98
    {"parPresMapRange"},                                           // 99
    {"parDielectricConstant"},                                     // 100
    {"parProcessCondition"},                                       // 101
    {"parDielectricConstantSolid"},                                // 102
    {"parProcessConditionSolid"},                                  // 103
    {"parDelayTimeOnLostEcho"},                                    // 104
    {"parInSafetyDistance"},                                       // 105
    {"parAcknowledgeAlarm"},                                       // 106
    {"parEchoQuality"},                                            // 107
    {"parOutputDamping"},                                          // 108
    {"parPreambles"},                                              // 109
    {"parThresholdMainValue"},                                     // 110
    {"parCurrentOutput"},                                          // 111
    {"parBackToHome"},                                             // 112
    {.name = "parDeviceName", .readOnly = kAlways},                // 113
    {.name = "parOrderCode", .readOnly = kAlways},                 // 114
    {.name = "parMamFilterLength", .readOnly = kAlways},           // 115
    {.name = "parMamFilterBorder", .readOnly = kAlways},           // 116
    {.name = "parMappingAdder", .readOnly = kAlways},              // 117
    {.name = "parMappingAverage", .readOnly = kAlways},            // 118
    {.name = "parFactoryTdt", .readOnly = kAlways},                // 119
    {.name = "parFacAdder", .readOnly = kAlways},                  // 120
    {.name = "parFactoryMappingValid", .readOnly = kAlways},       // 121
    {.name = "parCustomerMappingValid", .readOnly = kAlways},      // 122
    {.name = "parEdgeDetectionMode", .readOnly = kAlways},         // 123
    {.name = "parEdgeParameter", .readOnly = kAlways},             // 124
    {.name = "parFirstEchoFactor", .readOnly = kAlways},           // 125
    {.name = "parFefThreshold", .readOnly = kAlways},              // 126
    {.name = "parFefNearFactor", .readOnly = kAlways},             // 127
    {.name = "parFefEdge", .readOnly = kAlways},                   // 128
    {.name = "parMaxEchoSN", .readOnly = kAlways},                 // 129
    {.name = "parDishBottomDetection", .readOnly = kAlways},       // 130
    {.name = "parAmplLevelBottomDetection", .readOnly = kAlways},  // 131
    {.name = "parHfModul", .readOnly = kAlways},                   // 132
    {.name = "parAmplOfReferencePulse", .readOnly = kAlways},      // 133
    {.name = "parAntennaType", .readOnly = kAlways},               // 134
    {.name = "parPlausibilityFunction", .readOnly = kAlways},      // 135
    {.name = "parDisplayVersion", .readOnly = kAlways},            // 136
    {.name = "parCalculatedCycleTime", .readOnly = kAlways},       // 137
    {.name = "parDAAdjust4mA", .readOnly = kAlways},               // 138
    {.name = "parDAAdjust20mA", .readOnly = kAlways},              // 139
    {.name = "parStateOfAlgorithm", .readOnly = kAlways},          // 140
    {"parApplicationParameter"},                                   // 141
    {"tag"},                                                       // 142
    {"parTagNumber"},                                              // 143
    {"descriptor"},                                                // 144
    {"message"},                                                   // 145
    {"date"},                                                      // 146
    {.name = "device_id", .readOnly = kAlways},                    // 147
    {.name = "write_protect", .readOnly = kAlways},                // 148
    {.name = "universal_revision", .readOnly = kAlways},           // 149
    {.name = "transmitter_revision", .readOnly = kAlways},         // 150
    {.name = "software_revision", .readOnly = kAlways},            // 151
    {.name = "hardware_revision", .readOnly = kAlways},            // 152
    {.name = "parProtSoftVersionString", .readOnly = kAlways},     // 153
    {.name = "parSerialNumber", .readOnly = kAlways},              // 154
    {"parActualError"},                                            // 155
    {.name = "parCurrentAmplitude", .readOnly = kAlways},          // 156
    {.name = "parAmplitudeOverFAC", .readOnly = kAlways},          // 157
    {.name = "parCalcEdgeParameter", .readOnly = kAlways},         // 158
    {"parLanguage"},                                               // 159
    {.name = "parEnvelopeEnergy", .readOnly = kAlways},            // 160
    {.name = "parParamVersion", .readOnly = kAlways},              // 161
    {.name = "parErrorStateOfAlgorithm", .readOnly = kAlways},     // 162
    {.name = "parCurrentFirstEchoFactor", .readOnly = kAlways},    // 163
    {.name = "parAmplitudeOverSuppression", .readOnly = kAlways},  // 164
    {.name = "parSwVersion", .readOnly = kAlways},                 // 165
    {"parDownloadMode"},                                           // 166
    {.name = "parOperationCode", .readOnly = kAlways},             // 167
    {"parLocalCustomerUnit_StdLin"},                               // 168
};

// These are three fixed items, followed by the 64 table points that TransferMenus joins on.
// parLocalCustomerUnit_StdLin is also the last fixed item of UploadMenuDTM. The two kMethod
// entries are the only methods in either transfer menu, since every entry of kUploadItems and
// every table point uses the default kind.
constexpr Item kLinMenuItems[] = {
    {"parLocalCustomerUnit_StdLin"},
    {"ReadTableFromDevice_StdLin", k::kMethod},
    {"WriteTableToDevice_StdLin", k::kMethod},
};
// clang-format on

constexpr int kTablePoints = 32;

// LEInputLevelManual_1_0 to _31, then LE_InputVolume_1_0 to _31.
std::span<const Item> TablePointItems() {
  // Built once, on the first call, by an immediately invoked lambda, and later calls reuse the
  // same array. C++ runs this initialisation only once even if the first calls arrive
  // concurrently.
  static const auto names = [] {
    // Slots 0 to 31 hold the level points and slots 32 to 63 the volume points, so the array is
    // twice kTablePoints long.
    std::array<std::string, 2 * kTablePoints> out;
    // Example: i = 5 writes LEInputLevelManual_1_5 to slot 5 and LE_InputVolume_1_5 to slot 37.
    // The level and volume of one point therefore sit kTablePoints apart.
    for (int i = 0; i < kTablePoints; ++i) {
      // at() checks the index and throws std::out_of_range when it is too large. With i below
      // kTablePoints the largest index reached is 31 here and 63 on the next line, the last slot.
      out.at(static_cast<std::size_t>(i)) = "LEInputLevelManual_1_" + std::to_string(i);
      out.at(static_cast<std::size_t>(kTablePoints + i)) = "LE_InputVolume_1_" + std::to_string(i);
    }
    return out;
  }();
  // Declared after names, so names is initialised first and this lambda reads a finished array.
  // Swapping the two statics would make items read names before it exists.
  static const auto items = [] {
    // Each Item is built from one name with its other fields left at their defaults, so the table
    // points carry no readOnly or shown condition of their own.
    std::vector<Item> out;
    // Iteration follows names, so all 32 level points come before all 32 volume points rather than
    // alternating.
    for (const auto& name : names) out.push_back({name});
    return out;
  }();
  // The vector converts to a span over its buffer. items is never changed after construction, so
  // the span stays valid for the rest of the program.
  return items;
}

// Copies first, then second, keeping both orders. Nothing is deduplicated, so the variables that
// stand twice in kUploadItems stay twice in the result.
std::vector<Item> Joined(std::span<const Item> first, std::span<const Item> second) {
  // Sized from first at construction. The insert below then appends second, which may reallocate;
  // no span into out exists yet, so nothing is left dangling.
  std::vector<Item> out(first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

}  // namespace

// Returns the two transfer menus as a span over a function-local static array. The vectors and the
// array are built on the first call and kept, so both the returned span and the item spans inside
// the rows stay valid afterwards.
std::span<const MenuRow> TransferMenus() {
  // upload holds the 168 fixed items followed by 64 table points, 232 in all. Continuing the count
  // above, the level points take 169 to 200 and the volume points 201 to 232.
  static const std::vector<Item> upload = Joined(kUploadItems, TablePointItems());
  // lin_menu holds 3 + 64 = 67 items. Both calls to TablePointItems return the same static list,
  // so the point names are built only once.
  static const std::vector<Item> lin_menu = Joined(kLinMenuItems, TablePointItems());
  // Not constexpr, unlike the online table, because the rows refer to vectors built at run time.
  // upload and lin_menu are declared first, so they are initialised before this array takes spans
  // of them.
  static const MenuRow rows[] = {
      {"UploadMenuDTM", "UPLOAD_MENU_DTM", upload},
      {"LinMenu_00_00", "LinMenu_00", lin_menu},
  };
  return rows;
}

}  // namespace gnx::menus
