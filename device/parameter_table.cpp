// The parameter table of the transmitter. Each row: index, variable name,
// wire type, factory value, minimum, maximum, allowed codes, length kind and
// write level, as the description of the device gives them.
#include "device/parameter_table.h"

#include <unordered_map>

namespace gnx::device {
namespace {

// Each array below lists the codes one enumerated parameter accepts. RefusedValue looks up a
// written value with std::find, so the order inside an array has no effect, and any code missing
// from it is answered with rc::kInvalidValue before anything is stored. For parTankShape, a write
// of 1 is refused because the list goes from 0 to 245, while 245 itself passes. The arrays are
// constexpr namespace-scope objects, so they last as long as the rows that refer to them.
constexpr std::int64_t kParTankShapeValues[] = {0, 245, 2, 3, 4, 5};
// parVesselSilo accepts seven consecutive codes, 0 to 6. The factory value 0 given in its row is
// among them, so writing the factory value back is accepted.
constexpr std::int64_t kParVesselSiloValues[] = {0, 1, 2, 3, 4, 5, 6};
// The plain dielectric list stops at 4, while the solid one two lines below also takes 5. The same
// byte can therefore pass for one parameter and be refused with rc::kInvalidValue for the other.
constexpr std::int64_t kParDielectricConstantValues[] = {0, 1, 2, 3, 4};
// Codes 0 to 5 for parProcessCondition. Its solid counterpart two lines below stops at 3, so a
// write of 4 or 5 is accepted here and refused there.
constexpr std::int64_t kParProcessConditionValues[] = {0, 1, 2, 3, 4, 5};
constexpr std::int64_t kParDielectricConstantSolidValues[] = {0, 1, 2, 3, 4, 5};
constexpr std::int64_t kParProcessConditionSolidValues[] = {0, 1, 2, 3};
// The list starts with 1 and then 0; because lookup is by std::find, that order carries no
// meaning. The larger codes 239 and 253 still fit the single byte that Enumerated(1) gives this
// parameter on the wire.
constexpr std::int64_t kParOutputOnAlarmValues[] = {1, 0, 239, 253};
// parReactionLostEcho accepts 0, 2 and 239 but not 1, so a request carrying 1 gets
// rc::kInvalidValue even though it lies between accepted codes.
constexpr std::int64_t kParReactionLostEchoValues[] = {0, 239, 2};
constexpr std::int64_t kParInSafetyDistanceValues[] = {0, 1, 2};
// parAcknowledgeAlarm is WriteLevel::kFree in its row. RefusedAccess lets it through with the lock
// closed, unless WHG mode is on, so only this two-code list limits what a master may write.
constexpr std::int64_t kParAcknowledgeAlarmValues[] = {0, 1};
// parOperationMode sits at WriteLevel::kMode. RefusedAccess first decides whether the write may
// happen at all: in WHG mode only a service unlock gets through. Only after that is the value
// checked against these two codes.
constexpr std::int64_t kParOperationModeValues[] = {0, 1};
constexpr std::int64_t kParLevelUllageModeValues[] = {0, 1, 2, 3};
// A write to parLinearisation must pass this list before AfterWrite runs. The table check and the
// table clear that AfterWrite performs for particular codes of this parameter can therefore only
// be triggered by codes present here. WriteTablePoint also reads this parameter and refuses table
// points unless it holds the manual code.
constexpr std::int64_t kParLinearisationValues[] = {0, 245, 241, 242, 4, 243};
// parCustomerUnit accepts 18 codes, nine on each line. Its factory value 57 is the first, so the
// value a fresh DeviceState shows is itself writable.
constexpr std::int64_t kParCustomerUnitValues[] = {57, 41, 236, 43, 244, 245, 112, 40, 42,
                                                   61, 62, 63,  64, 45,  44,  49,  47, 251};
// parCheckDistance takes 0 to 3 plus 241. Values 4 to 240 fall in the gap and are refused with
// rc::kInvalidValue.
constexpr std::int64_t kParCheckDistanceValues[] = {0, 1, 2, 3, 241};
constexpr std::int64_t kParStartMappingRecordValues[] = {0, 1};
constexpr std::int64_t kParCustTankMapValues[] = {0, 1, 2};
constexpr std::int64_t kParThresholdMainValueValues[] = {0, 1};
// parCurrentOutputMode accepts three codes. This file stores whatever passes and gives the
// parameter no further action after the write.
constexpr std::int64_t kParCurrentOutputModeValues[] = {0, 1, 2};
constexpr std::int64_t kParSimulationValues[] = {0, 1, 2, 3};
// parLanguage is WriteLevel::kFree, like parTableNumber and the unlock code. Its seven codes 0 to
// 6 are the only check a write meets, apart from the WHG block in RefusedAccess.
constexpr std::int64_t kParLanguageValues[] = {0, 1, 2, 3, 4, 5, 6};
constexpr std::int64_t kParFormatDisplay_ftValues[] = {0, 1};
constexpr std::int64_t kParNoOfDecimalsValues[] = {0, 1, 2, 3};
constexpr std::int64_t kParSeparationCharacterValues[] = {0, 1};
constexpr std::int64_t kParMediaTypeValues[] = {0, 1};
// A service-level list: RefusedAccess requires a user unlock and then a service unlock before any
// of these four codes can be written.
constexpr std::int64_t kParMergingEchoesValues[] = {0, 1, 2, 3};
constexpr std::int64_t kParFactoryTdtValues[] = {0, 1, 2};
constexpr std::int64_t kParFactoryMappingValidValues[] = {0, 1};
constexpr std::int64_t kParCustomerMappingValidValues[] = {0, 1};
constexpr std::int64_t kParEdgeDetectionModeValues[] = {0, 1, 2};
constexpr std::int64_t kParDishBottomDetectionValues[] = {0, 1};
constexpr std::int64_t kParClipDistanceToEmptyValues[] = {0, 1};
// parHfModul is written at service level. With only the user code entered, RefusedAccess answers
// rc::kAccessRestricted instead of rc::kWriteProtected.
constexpr std::int64_t kParHfModulValues[] = {0, 1};
constexpr std::int64_t kParAntennaTypeValues[] = {0, 1, 2, 3};
constexpr std::int64_t kParWeightModeValues[] = {0, 1, 2, 3};
constexpr std::int64_t kParPlausibilityFunctionValues[] = {0, 1};
// parWireType is WriteLevel::kReadOnly. A write by index therefore never reaches this list:
// RefusedAccess answers first, with rc::kAccessRestricted when the user lock is open and
// rc::kWriteProtected when it is closed.
constexpr std::int64_t kParWireTypeValues[] = {0, 1};
// The error rows are Enumerated(2), so codes up to 681 fit their two bytes. CheckTable stores 611
// for a table of fewer than two points, 601 for one that is not rising, and 0 for a good table,
// all through SetActualError; all three codes appear in this list. Both error parameters are
// read-only, so a master cannot write them by index.
constexpr std::int64_t kParActualErrorValues[] = {
    0,   101, 102, 103, 106, 110, 111, 113, 114, 115, 116, 121, 152, 153, 155, 160, 164, 171,
    231, 270, 271, 272, 273, 274, 275, 511, 512, 601, 611, 621, 641, 643, 651, 671, 681};
// Holds the same codes as the list above. SetActualError moves a non-zero previous actual error
// into parLastError when the error changes, so every code that can be the actual error is also a
// valid last error.
constexpr std::int64_t kParLastErrorValues[] = {
    0,   101, 102, 103, 106, 110, 111, 113, 114, 115, 116, 121, 152, 153, 155, 160, 164, 171,
    231, 270, 271, 272, 273, 274, 275, 511, 512, 601, 611, 621, 641, 643, 651, 671, 681};
// Writing 1 here makes AfterWrite set parLastError to 0 and then this parameter back to 0. A read
// after a successful write therefore shows 0, and the next write of 1 acts again.
constexpr std::int64_t kParClearLastErrorValues[] = {0, 1};
// parApplicationParameter is read-only, so only code inside the device can store one of these two
// values.
constexpr std::int64_t kParApplicationParameterValues[] = {0, 1};
// parDistanceUnit accepts four codes, with the factory value 45 first. Any code outside these four
// is refused before the shown lengths could be affected.
constexpr std::int64_t kParDistanceUnitValues[] = {45, 44, 49, 47};
// parDownloadMode is written at user level and accepts three codes. This file attaches no action
// beyond storing it.
constexpr std::int64_t kParDownloadModeValues[] = {0, 1, 2};
// The last list, for parDetectionWindow, the final row of the table.
constexpr std::int64_t kParDetectionWindowValues[] = {0, 1, 2};

// clang-format off
constexpr ParameterRow kParameterRows[] = {
    {59, "parMeasuredValue", Float(), Number(60), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {36, "parTankShape", Enumerated(1), Number(0), {}, {}, kParTankShapeValues, Length::kNone, WriteLevel::kUser},
    {736, "parVesselSilo", Enumerated(1), Number(0), {}, {}, kParVesselSiloValues, Length::kNone, WriteLevel::kUser},
    {202, "parDielectricConstant", Enumerated(1), Number(0), {}, {}, kParDielectricConstantValues, Length::kNone, WriteLevel::kUser},
    {203, "parProcessCondition", Enumerated(1), Number(0), {}, {}, kParProcessConditionValues, Length::kNone, WriteLevel::kUser},
    {737, "parDielectricConstantSolid", Enumerated(1), Number(0), {}, {}, kParDielectricConstantSolidValues, Length::kNone, WriteLevel::kUser},
    {738, "parProcessConditionSolid", Enumerated(1), Number(0), {}, {}, kParProcessConditionSolidValues, Length::kNone, WriteLevel::kUser},
    {45, "parEmptyCalibration", Float(), Number(20), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 85}, {}, Length::kDistance, WriteLevel::kUser},
    {62, "parFullCalibration", Float(), Number(20), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 85}, {}, Length::kDistance, WriteLevel::kUser},
    {83, "parTubeDiameter", Float(), Number(100), {LimitKind::kMillimetresShort, 1}, {LimitKind::kMillimetresShort, 10000}, {}, Length::kShort, WriteLevel::kUser},
    {34, "parOutputOnAlarm", Enumerated(1), Number(0), {}, {}, kParOutputOnAlarmValues, Length::kNone, WriteLevel::kUser},
    {52, "parOutputAtError", Float(), Number(22), {LimitKind::kPlain, 3.6}, {LimitKind::kPlain, 22}, {}, Length::kNone, WriteLevel::kUser},
    {107, "parReactionLostEcho", Enumerated(1), Number(0), {}, {}, kParReactionLostEchoValues, Length::kNone, WriteLevel::kUser},
    {122, "parRampInPercentPerMin", Float(), Number(0), {LimitKind::kPlain, -99999}, {LimitKind::kPlain, 99999}, {}, Length::kNone, WriteLevel::kUser},
    {53, "parDelayTimeOnLostEcho", Unsigned(2), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kUser},
    {109, "parLevelWithinSafetyDist", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 459}, {}, Length::kDistance, WriteLevel::kUser},
    {88, "parInSafetyDistance", Enumerated(1), Number(0), {}, {}, kParInSafetyDistanceValues, Length::kNone, WriteLevel::kUser},
    {68, "parAcknowledgeAlarm", Enumerated(1), Number(0), {}, {}, kParAcknowledgeAlarmValues, Length::kNone, WriteLevel::kFree},
    {46, "parOperationMode", Enumerated(1), Number(0), {}, {}, kParOperationModeValues, Length::kNone, WriteLevel::kMode},
    {126, "parLevelUllageMode", Enumerated(1), Number(0), {}, {}, kParLevelUllageModeValues, Length::kNone, WriteLevel::kUser},
    {55, "parLinearisation", Enumerated(1), Number(0), {}, {}, kParLinearisationValues, Length::kNone, WriteLevel::kUser},
    {26, "parCustomerUnit", Enumerated(1), Number(57), {}, {}, kParCustomerUnitValues, Length::kNone, WriteLevel::kUser},
    {61, "parTableNumber", Unsigned(1), Number(1), {LimitKind::kPlain, 1}, {LimitKind::kPlain, 32}, {}, Length::kNone, WriteLevel::kFree},
    {58, "parInputLevelManual", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 85}, {}, Length::kDistance, WriteLevel::kUser},
    {57, "parInputLevelHalfAuto", Float(), Number(0), {}, {}, {}, Length::kDistance, WriteLevel::kReadOnly},
    {60, "parInputVolume", Float(), Number(0), {LimitKind::kMillimetresCustomer, -99999}, {LimitKind::kMillimetresCustomer, 99999}, {}, Length::kNone, WriteLevel::kUser},
    {56, "parMaxVolume", Float(), Number(100), {LimitKind::kMillimetresCustomer, -99999}, {LimitKind::kMillimetresCustomer, 99999}, {}, Length::kNone, WriteLevel::kUser},
    {121, "parCylinderVessel", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 85}, {}, Length::kDistance, WriteLevel::kUser},
    {244, "parCheckDistance", Enumerated(1), Number(0), {}, {}, kParCheckDistanceValues, Length::kNone, WriteLevel::kUser},
    {82, "parSuppressionDistance", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 459}, {}, Length::kDistance, WriteLevel::kUser},
    {110, "parStartMappingRecord", Enumerated(1), Number(0), {}, {}, kParStartMappingRecordValues, Length::kNone, WriteLevel::kUser},
    {245, "parPresMapRange", Float(), Number(0), {}, {}, {}, Length::kDistance, WriteLevel::kReadOnly},
    {246, "parCustTankMap", Enumerated(1), Number(0), {}, {}, kParCustTankMapValues, Length::kNone, WriteLevel::kUser},
    {38, "parEchoQuality", Unsigned(1), Number(30), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {98, "parOffsetOfMeasuredDist", Float(), Number(0), {LimitKind::kParameter, -1, 85}, {LimitKind::kParameter, 1, 85}, {}, Length::kDistance, WriteLevel::kUser},
    {42, "parOutputDamping", Float(), Number(2), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 10000}, {}, Length::kNone, WriteLevel::kUser},
    {47, "parBlockingDistance", Float(), Number(0.3), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 459}, {}, Length::kDistance, WriteLevel::kUser},
    {13, "parCommAddress", Signed(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 15}, {}, Length::kNone, WriteLevel::kUser},
    {14, "parPreambles", Signed(1), Number(5), {LimitKind::kPlain, 4}, {LimitKind::kPlain, 20}, {}, Length::kNone, WriteLevel::kUser},
    {123, "parThresholdMainValue", Enumerated(1), Number(0), {}, {}, kParThresholdMainValueValues, Length::kNone, WriteLevel::kUser},
    {450, "parCurrentOutputMode", Enumerated(1), Number(0), {}, {}, kParCurrentOutputModeValues, Length::kNone, WriteLevel::kUser},
    {207, "parFixedCurrentValue", Float(), Number(4), {LimitKind::kPlain, 3.8}, {LimitKind::kPlain, 20.5}, {}, Length::kNone, WriteLevel::kUser},
    {33, "parSimulation", Enumerated(1), Number(0), {}, {}, kParSimulationValues, Length::kNone, WriteLevel::kUser},
    {66, "parSimulationValueLevel", Float(), Number(0), {LimitKind::kMillimetresDistance, -2000}, {LimitKind::kParameter, 1, 85}, {}, Length::kDistance, WriteLevel::kUser},
    {67, "parSimulationValueVolume", Float(), Number(0), {LimitKind::kMillimetresCustomer, -99999}, {LimitKind::kMillimetresCustomer, 99999}, {}, Length::kNone, WriteLevel::kUser},
    {37, "parSimulationValueCurrent", Float(), Number(4), {LimitKind::kPlain, 3.6}, {LimitKind::kPlain, 22}, {}, Length::kNone, WriteLevel::kUser},
    {54, "parCurrentOutput", Float(), Number(13.6), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {451, "par4mAValue", Float(), Number(0), {LimitKind::kMillimetresCustomer, -99999}, {LimitKind::kMillimetresCustomer, 99999}, {}, Length::kNone, WriteLevel::kUser},
    {452, "par20mAValue", Float(), Number(100), {LimitKind::kMillimetresCustomer, -99999}, {LimitKind::kMillimetresCustomer, 99999}, {}, Length::kNone, WriteLevel::kUser},
    {118, "parLanguage", Enumerated(1), Number(0), {}, {}, kParLanguageValues, Length::kNone, WriteLevel::kFree},
    {117, "parBackToHome", Signed(2), Number(100), {LimitKind::kPlain, 3}, {LimitKind::kPlain, 9999}, {}, Length::kNone, WriteLevel::kUser},
    {108, "parFormatDisplay_ft", Enumerated(1), Number(0), {}, {}, kParFormatDisplay_ftValues, Length::kNone, WriteLevel::kUser},
    {114, "parNoOfDecimals", Enumerated(1), Number(0), {}, {}, kParNoOfDecimalsValues, Length::kNone, WriteLevel::kUser},
    {43, "parSeparationCharacter", Enumerated(1), Number(0), {}, {}, kParSeparationCharacterValues, Length::kNone, WriteLevel::kUser},
    {740, "parSawitzkiGolay", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 40000}, {}, Length::kShort, WriteLevel::kService},
    {127, "parCurrentAmplitude", Signed(1), Number(40), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {211, "parAmplitudeOverSuppression", Signed(1), Number(25), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {205, "parAmplitudeOverFAC", Signed(1), Number(20), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {134, "parUnfilteredDistance", Float(), Number(8000), {}, {}, {}, Length::kShort, WriteLevel::kReadOnly},
    {90, "parCalcEdgeParameter", Unsigned(1), Number(0), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {135, "parCurrentFirstEchoFactor", Float(), Number(0), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {247, "parDeviceName", PackedAscii(16), Text("SONDARO T"), {}, {}, {}, Length::kNone, WriteLevel::kService},
    {193, "parOrderCode", PackedAscii(16), Text("KRT60X-A1B1C1"), {}, {}, {}, Length::kNone, WriteLevel::kService},
    {91, "parMamFilterLength", Unsigned(1), Number(8), {LimitKind::kPlain, 1}, {LimitKind::kPlain, 32}, {}, Length::kNone, WriteLevel::kService},
    {92, "parMamFilterBorder", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 15}, {}, Length::kNone, WriteLevel::kService},
    {771, "parFilterConstMin", Float(), Number(1), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 10000}, {}, Length::kNone, WriteLevel::kService},
    {772, "parFilterConstMax", Float(), Number(10), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 10000}, {}, Length::kNone, WriteLevel::kService},
    {773, "parInnovationFiltConstMax", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 10000}, {}, Length::kShort, WriteLevel::kService},
    {95, "parHystereseWidth", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 1000}, {}, Length::kShort, WriteLevel::kService},
    {153, "parEchoLostRampUp", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 459}, {}, Length::kShort, WriteLevel::kService},
    {154, "parEchoLostRampDown", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameter, 1, 459}, {}, Length::kShort, WriteLevel::kService},
    {155, "parUnfilteredDistanceRaw", Float(), Number(8000), {}, {}, {}, Length::kShort, WriteLevel::kReadOnly},
    {735, "parMediaType", Enumerated(1), Number(0), {}, {}, kParMediaTypeValues, Length::kNone, WriteLevel::kUser},
    {997, "parFilterBreite", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 5000}, {}, Length::kShort, WriteLevel::kService},
    {741, "parHkStatCountPos", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {742, "parHkStatCountNeg", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {966, "parMergingEchoes", Enumerated(1), Number(0), {}, {}, kParMergingEchoesValues, Length::kNone, WriteLevel::kService},
    {967, "parMergingWindow", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 20000}, {}, Length::kShort, WriteLevel::kService},
    {968, "parMergingEchoDist", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 10000}, {}, Length::kShort, WriteLevel::kService},
    {969, "parMergingRatio", Unsigned(1), Number(50), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 100}, {}, Length::kNone, WriteLevel::kService},
    {87, "parEnvelopeEnergy", Float(), Number(12.5), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {136, "parMappingAdder", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {998, "parMappingWidth", Float(), Number(10), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 9999}, {}, Length::kShort, WriteLevel::kService},
    {162, "parMappingAverage", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {102, "parFactoryTdt", Enumerated(1), Number(0), {}, {}, kParFactoryTdtValues, Length::kNone, WriteLevel::kService},
    {140, "parFacAdder", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {999, "parFACWidth", Float(), Number(1), {LimitKind::kPlain, 1}, {LimitKind::kMillimetresShort, 9999}, {}, Length::kShort, WriteLevel::kService},
    {366, "parRangeFactoryMap", Float(), Number(0), {}, {}, {}, Length::kDistance, WriteLevel::kReadOnly},
    {142, "parFactoryMappingValid", Enumerated(1), Number(0), {}, {}, kParFactoryMappingValidValues, Length::kNone, WriteLevel::kReadOnly},
    {143, "parCustomerMappingValid", Enumerated(1), Number(0), {}, {}, kParCustomerMappingValidValues, Length::kNone, WriteLevel::kReadOnly},
    {187, "parEdgeDetectionMode", Enumerated(1), Number(0), {}, {}, kParEdgeDetectionModeValues, Length::kNone, WriteLevel::kService},
    {145, "parEdgeParameter", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {148, "parFirstEchoFactor", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {171, "parFefThreshold", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {172, "parFefNearFactor", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {173, "parFefDistanceNear", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameterShort, 1, 85}, {}, Length::kShort, WriteLevel::kService},
    {174, "parFefDistanceFar", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameterShort, 1, 85}, {}, Length::kShort, WriteLevel::kService},
    {175, "parFefEdge", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {448, "parMaxEchoSN", Float(), Number(20), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {150, "parDishBottomDetection", Enumerated(1), Number(0), {}, {}, kParDishBottomDetectionValues, Length::kNone, WriteLevel::kService},
    {152, "parAmplLevelBottomDetection", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kService},
    {176, "parMinLevelBottomDetection", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kParameterShort, 1, 85}, {}, Length::kShort, WriteLevel::kService},
    {970, "parRangeTankBottomDetection", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 40000}, {}, Length::kShort, WriteLevel::kService},
    {920, "parClipDistanceToEmpty", Enumerated(1), Number(0), {}, {}, kParClipDistanceToEmptyValues, Length::kNone, WriteLevel::kService},
    {177, "parLevelSpeed", Float(), Number(0), {}, {}, {}, Length::kShort, WriteLevel::kReadOnly},
    {40, "parHfModul", Enumerated(1), Number(0), {}, {}, kParHfModulValues, Length::kNone, WriteLevel::kService},
    {160, "parZeroDistance", Float(), Number(100), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 6000}, {}, Length::kShort, WriteLevel::kService},
    {158, "parPositionOfReferencePulse", Float(), Number(100), {}, {}, {}, Length::kShort, WriteLevel::kReadOnly},
    {159, "parAmplOfReferencePulse", Signed(1), Number(60), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {165, "parAntennaType", Enumerated(1), Number(1), {}, {}, kParAntennaTypeValues, Length::kNone, WriteLevel::kService},
    {166, "parInactiveLength", Float(), Number(0), {LimitKind::kMillimetresShort, -5000}, {LimitKind::kMillimetresShort, 5000}, {}, Length::kShort, WriteLevel::kService},
    {167, "parTotalLength", Float(), Number(200), {LimitKind::kMillimetresShort, -5000}, {LimitKind::kMillimetresShort, 5000}, {}, Length::kShort, WriteLevel::kService},
    {85, "parAbsMaxMessDist", Float(), Number(20), {}, {}, {}, Length::kDistance, WriteLevel::kReadOnly},
    {459, "parEditRangeMaxSampleDist", Float(), Number(20), {}, {}, {}, Length::kDistance, WriteLevel::kReadOnly},
    {972, "parDelayTimer", Unsigned(2), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kReadOnly},
    {915, "parEchoFoundDelay", Unsigned(2), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kService},
    {916, "parEchoLostDelay", Unsigned(2), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kService},
    {917, "parJumpDelayBase", Unsigned(2), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kService},
    {918, "parJumpDelaySlope", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 65.535}, {}, Length::kShort, WriteLevel::kService},
    {919, "parNoJumpWindowWith", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 10000}, {}, Length::kShort, WriteLevel::kService},
    {921, "parWeightMode", Enumerated(1), Number(0), {}, {}, kParWeightModeValues, Length::kNone, WriteLevel::kService},
    {197, "parPlausibilityFunction", Enumerated(1), Number(0), {}, {}, kParPlausibilityFunctionValues, Length::kNone, WriteLevel::kService},
    {199, "parMaxDeltaPlausibilityFu", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 5000}, {}, Length::kShort, WriteLevel::kService},
    {200, "parUpperAreaPlausibilityFu", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresShort, 5000}, {}, Length::kShort, WriteLevel::kService},
    {449, "parWireType", Enumerated(1), Number(0), {}, {}, kParWireTypeValues, Length::kNone, WriteLevel::kReadOnly},
    {78, "parDisplayVersion", PackedAscii(32), Text("DISPLAY V01.00"), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {186, "parCalculatedCycleTime", Unsigned(2), Number(500), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {181, "parSwVersion", Unsigned(2), Number(501), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {204, "parParamVersion", Unsigned(2), Number(1), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {63, "parDAAdjust4mA", Unsigned(2), Number(6554), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kService},
    {120, "parDAAdjust20mA", Unsigned(2), Number(32768), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kService},
    {461, "parDeviceIDNumber", Unsigned(4), Number(74565), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 16777215}, {}, Length::kNone, WriteLevel::kService},
    {64, "parDaaIndex1", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kDebug},
    {65, "parDaaIndex2", Unsigned(1), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 255}, {}, Length::kNone, WriteLevel::kDebug},
    {80, "parDaaRdWrValue", Float(), Number(0), {LimitKind::kPlain, -999999}, {LimitKind::kPlain, 999999}, {}, Length::kNone, WriteLevel::kDebug},
    {132, "parErrorStateOfAlgorithm", Unsigned(4), Number(0), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {133, "parStateOfAlgorithm", Unsigned(4), Number(0), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {2, "parActualError", Enumerated(2), Number(0), {}, {}, kParActualErrorValues, Length::kNone, WriteLevel::kReadOnly},
    {3, "parLastError", Enumerated(2), Number(0), {}, {}, kParLastErrorValues, Length::kNone, WriteLevel::kReadOnly},
    {111, "parClearLastError", Enumerated(1), Number(0), {}, {}, kParClearLastErrorValues, Length::kNone, WriteLevel::kUser},
    {35, "parReset", Unsigned(2), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 65535}, {}, Length::kNone, WriteLevel::kUser},
    {0, "parOperationCode", Unsigned(2), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kPlain, 45210}, {}, Length::kNone, WriteLevel::kFree},
    {44, "parMeasuredDistance", Float(), Number(8), {}, {}, {}, Length::kDistance, WriteLevel::kReadOnly},
    {48, "parMeasuredLevel", Float(), Number(12), {}, {}, {}, Length::kDistance, WriteLevel::kReadOnly},
    {250, "parApplicationParameter", Enumerated(1), Number(0), {}, {}, kParApplicationParameterValues, Length::kNone, WriteLevel::kReadOnly},
    {371, "parTagNumber", PackedAscii(16), Text("TANK 1 LEVEL"), {}, {}, {}, Length::kNone, WriteLevel::kUser},
    {81, "parProtSoftVersionString", PackedAscii(16), Text("HART5 SW V05.01"), {}, {}, {}, Length::kNone, WriteLevel::kReadOnly},
    {192, "parSerialNumber", PackedAscii(16), Text("A1000001"), {}, {}, {}, Length::kNone, WriteLevel::kService},
    {25, "parDistanceUnit", Enumerated(1), Number(45), {}, {}, kParDistanceUnitValues, Length::kNone, WriteLevel::kUser},
    {130, "parDownloadMode", Enumerated(1), Number(0), {}, {}, kParDownloadModeValues, Length::kNone, WriteLevel::kUser},
    {460, "parAntennaExtensionLength", Float(), Number(0), {LimitKind::kPlain, 0}, {LimitKind::kMillimetresDistance, 5000}, {}, Length::kDistance, WriteLevel::kUser},
    {965, "parDetectionWindow", Enumerated(1), Number(0), {}, {}, kParDetectionWindowValues, Length::kNone, WriteLevel::kUser},
};
// clang-format on

}  // namespace

// Gives the number of request bytes one value of the wire type takes. WriteIndexParameter refuses
// a request whose value part is shorter than this with rc::kTooFewBytes, before the lock is even
// checked.
std::size_t WireWidth(WireType type) {
  switch (type.kind) {
    case WireKind::kFloat:
      // Float() rows carry no size, so the width is fixed at 4: the single-precision float that
      // hart::GetFloat reads.
      return 4;
    case WireKind::kPackedAscii:
      // Packed ASCII keeps four characters in three bytes, so a field of type.size characters
      // needs size / 4 * 3 bytes. For example, PackedAscii(16) takes 12 bytes and PackedAscii(32)
      // takes 24. The division comes first, so a size that is not a multiple of 4 is rounded down:
      // 10 characters would give 6 bytes.
      return type.size / 4 * 3;
    case WireKind::kDate:
      // A date is fixed at three bytes whatever size the type carries.
      return 3;
    default:
      // Enumerated, unsigned and signed types use their size as a byte count: Enumerated(1) is one
      // byte, Unsigned(2) two, Unsigned(4) four. Bytes beyond the width are not counted here.
      return type.size;
  }
}

// Rows are returned in table order, and a row's position is also its slot, since
// DeviceState::OfRow returns the position unchanged. Inserting or moving a row shifts the slot of
// every later parameter, and with it the layout of the vector that Stored() gives and Restore()
// takes back.
std::span<const ParameterRow> ParameterRows() { return kParameterRows; }

// Maps a parameter index to its position in the table. Linearisation table points have no rows,
// which is why the index commands test IsTablePoint before calling this.
std::optional<std::size_t> RowOfIndex(std::uint16_t index) {
  // The map is built on the first call by the immediately invoked lambda. C++ runs the
  // initialisation of a function-local static once even with concurrent first callers, so every
  // later call is a single hash lookup.
  static const std::unordered_map<std::uint16_t, std::size_t> rows = [] {
    std::unordered_map<std::uint16_t, std::size_t> m;
    for (std::size_t i = 0; i < std::size(kParameterRows); ++i)
      m.emplace(kParameterRows[i].index, i);
    return m;
  }();
  auto it = rows.find(index);
  // An index with no row gives nothing, which SelectIndexParameter and WriteIndexParameter answer
  // with rc::kInvalidSelection. Index 0, for example, finds the row of parOperationCode.
  if (it == rows.end()) return std::nullopt;
  return it->second;
}

// Maps a variable name to its row position by exact, case-sensitive comparison; "parmeasuredvalue"
// finds nothing, "parMeasuredValue" finds the first row.
std::optional<std::size_t> RowOfName(std::string_view name) {
  // The keys are string_views of the name literals in kParameterRows, which have static storage,
  // so they stay valid for the life of the map. Looking up a string_view argument copies no text.
  static const std::unordered_map<std::string_view, std::size_t> rows = [] {
    std::unordered_map<std::string_view, std::size_t> m;
    for (std::size_t i = 0; i < std::size(kParameterRows); ++i)
      m.emplace(kParameterRows[i].name, i);
    return m;
  }();
  auto it = rows.find(name);
  // No row has the name, so the caller gets nothing rather than a position; a name not found here
  // may still belong to universal data elsewhere.
  if (it == rows.end()) return std::nullopt;
  return it->second;
}

}  // namespace gnx::device
