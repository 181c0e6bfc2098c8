// A reference host with the description's own builders, for checking the
// output, display, diagnostics and service parameters as a host sees them.
#pragma once

#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "views/describe_json.h"

namespace gnx::variables::testing {

// Probe bundles one reference host with two helpers. Set seeds values in the host's kernel, and
// Var describes a variable as JSON the way a host would see it. Values seeded with Set stay in the
// kernel, so a later Var call or a direct computation through the host reads them back. The host
// member is public because some tests drive its trace, data model and NewVariable directly when
// the JSON summary is not enough.
class Probe {
 public:
  // Passes the flag to the host as its initialValidity option through a designated initializer.
  // Every test in this document builds Probe with no argument, so they all run with the default of
  // true. Marking the constructor explicit stops a bare bool from turning into a Probe by implicit
  // conversion.
  explicit Probe(bool initial_validity = true) : host({.initialValidity = initial_validity}) {}

  // The current value of `name` in the host's kernel.
  Probe& Set(const std::string& name, const host::VarValue& value) {
    // Probe itself passes the name and value straight to the kernel with no check of its own. In
    // CallOrderOfAServiceParameter, parDistanceUnit 47, parOperationCode 586 and
    // parAbsMaxMessDist_special 1181 are seeded this way before the definition is computed. The
    // 1181 then comes back as the SetMaxValue bound.
    host.kernel->SetValue(name, value);
    // Returning the probe by reference lets Set calls chain, as in p.Set(a, x).Set(b, y). The
    // reference is valid only while the probe itself lives.
    return *this;
  }

  // ComputeVarAttrs, then ComputeVarValidity, on fresh objects.
  tools::Json Var(const std::string& name) { return tools::DescribeVariable(host, name); }

  // The host is built once in the constructor and shared by every Set and Var call on this probe,
  // so kernel values persist from one call to the next. Tests reach its kernel, dataModel,
  // componentModel, trace and NewVariable through this member.
  refhost::RefHost host;
};

// The parameters by the access they have, as the tables give them.
inline const std::vector<std::string> kUserParams = {"parCommAddress",
                                                     "parPreambles",
                                                     "parThresholdMainValue",
                                                     "parFixedCurrentValue",
                                                     "parSimulation",
                                                     "parSimulationValueLevel",
                                                     "parSimulationValueVolume",
                                                     "parSimulationValueCurrent",
                                                     "parBackToHome",
                                                     "parFormatDisplay_ft",
                                                     "parNoOfDecimals",
                                                     "parSeparationCharacter",
                                                     "parClearLastError",
                                                     "parReset",
                                                     "parDetectionWindow",
                                                     "parDownloadMode"};
// These service parameters form one of the seven groups that AllParams joins. A name placed in any
// group is checked by every AllParams loop in the tests. It must carry six-language texts, must
// have no help text unless it is parReset, and must have no action list unless ActionLists names
// it. If its type is enumerated, it also needs a case in EnumerationsInTheirOrder.
inline const std::vector<std::string> kServiceParams = {"parMamFilterLength",
                                                        "parMamFilterBorder",
                                                        "parFilterConstMin",
                                                        "parFilterConstMax",
                                                        "parInnovationFiltConstMax",
                                                        "parHystereseWidth",
                                                        "parEchoLostRampUp",
                                                        "parEchoLostRampDown",
                                                        "parFilterBreite",
                                                        "parSawitzkiGolay",
                                                        "parHkStatCountPos",
                                                        "parHkStatCountNeg",
                                                        "parMergingEchoes",
                                                        "parMergingWindow",
                                                        "parMergingEchoDist",
                                                        "parMergingRatio",
                                                        "parMappingAdder",
                                                        "parMappingWidth",
                                                        "parMappingAverage",
                                                        "parFactoryTdt",
                                                        "parFacAdder",
                                                        "parFACWidth",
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
                                                        "parRangeTankBottomDetection",
                                                        "parClipDistanceToEmpty",
                                                        "parHfModul",
                                                        "parZeroDistance",
                                                        "parAntennaType",
                                                        "parInactiveLength",
                                                        "parTotalLength",
                                                        "parEchoFoundDelay",
                                                        "parEchoLostDelay",
                                                        "parJumpDelayBase",
                                                        "parJumpDelaySlope",
                                                        "parNoJumpWindowWith",
                                                        "parWeightMode",
                                                        "parDAAdjust4mA",
                                                        "parDAAdjust20mA",
                                                        "parDeviceIDNumber",
                                                        "parLowPassFilter",
                                                        "parPlausibilityFunction",
                                                        "parMaxDeltaPlausibilityFu",
                                                        "parUpperAreaPlausibilityFu"};
// All three debug parameters are also in kServiceRuleParams, so a name can sit in one access group
// and in the service-rule list at the same time.
inline const std::vector<std::string> kDebugParams = {"parDaaIndex1", "parDaaIndex2",
                                                      "parDaaRdWrValue"};
// In TypesAndClasses, read-only names such as parCurrentOutput, parStateOfAlgorithm and
// parAmplOfReferencePulse are expected to report classes 1 and 9. By contrast, the writable user
// parameter parCommAddress reports class 8.
inline const std::vector<std::string> kReadOnlyParams = {"parCurrentOutput",
                                                         "parMeasuredLevel",
                                                         "parApplicationParameter",
                                                         "parCurrentAmplitude",
                                                         "parAmplitudeOverSuppression",
                                                         "parAmplitudeOverFAC",
                                                         "parUnfilteredDistance",
                                                         "parCalcEdgeParameter",
                                                         "parCurrentFirstEchoFactor",
                                                         "parUnfilteredDistanceRaw",
                                                         "parEnvelopeEnergy",
                                                         "parRangeFactoryMap",
                                                         "parFactoryMappingValid",
                                                         "parCustomerMappingValid",
                                                         "parMaxEchoSN",
                                                         "parLevelSpeed",
                                                         "parPositionOfReferencePulse",
                                                         "parAmplOfReferencePulse",
                                                         "parAbsMaxMessDist",
                                                         "parEditRangeMaxSampleDist",
                                                         "parDelayTimer",
                                                         "parWireType",
                                                         "parDisplayVersion",
                                                         "parCalculatedCycleTime",
                                                         "parSwVersion",
                                                         "parParamVersion",
                                                         "parErrorStateOfAlgorithm",
                                                         "parStateOfAlgorithm"};
// parOperationMode_DIAGNOSTIC is listed here and is one of the two grouped names described without
// any label. EveryTextCarriesSixLanguages exempts it by name. parLanguage keeps its language names
// in a single spelling across all six sections.
inline const std::vector<std::string> kReadWriteParams = {
    "parLanguage", "parDisplayHidden", "parOperationCode_DIAGNOSTIC", "parOperationMode_DIAGNOSTIC",
    "parOperationCode_BACKUP"};
// Writable while unlocked and at polling address 0.
inline const std::vector<std::string> kOutputModeParams = {"parCurrentOutputMode", "par4mAValue",
                                                           "par20mAValue"};
// parAbsMaxMessDist_special is the other label-less name. Its kernel value supplies the maximum of
// parMinLevelBottomDetection in CallOrderOfAServiceParameter. parOperationCodeOffP is the only
// name in these groups with a postEdit action.
inline const std::vector<std::string> kOtherParams = {"parOperationCode", "parOperationCodeOffP",
                                                      "parAbsMaxMessDist_special"};

// The parameters with the service validity rule.
inline const std::vector<std::string> kServiceRuleParams = {"parDeviceIDNumber",
                                                            "parFilterConstMin",
                                                            "parFilterConstMax",
                                                            "parInnovationFiltConstMax",
                                                            "parHkStatCountPos",
                                                            "parHkStatCountNeg",
                                                            "parClipDistanceToEmpty",
                                                            "parDelayTimer",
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
                                                            "parSawitzkiGolay",
                                                            "parFilterBreite",
                                                            "parAbsMaxMessDist",
                                                            "parWireType",
                                                            "parCurrentAmplitude",
                                                            "parAmplitudeOverSuppression",
                                                            "parAmplitudeOverFAC",
                                                            "parUnfilteredDistance",
                                                            "parCalcEdgeParameter",
                                                            "parCurrentFirstEchoFactor",
                                                            "parMamFilterLength",
                                                            "parMamFilterBorder",
                                                            "parLowPassFilter",
                                                            "parHystereseWidth",
                                                            "parEchoLostRampUp",
                                                            "parEchoLostRampDown",
                                                            "parUnfilteredDistanceRaw",
                                                            "parEnvelopeEnergy",
                                                            "parMappingAdder",
                                                            "parMappingWidth",
                                                            "parMappingAverage",
                                                            "parFactoryTdt",
                                                            "parFacAdder",
                                                            "parFACWidth",
                                                            "parRangeFactoryMap",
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
                                                            "parLevelSpeed",
                                                            "parHfModul",
                                                            "parZeroDistance",
                                                            "parAntennaType",
                                                            "parInactiveLength",
                                                            "parTotalLength",
                                                            "parPositionOfReferencePulse",
                                                            "parAmplOfReferencePulse",
                                                            "parPlausibilityFunction",
                                                            "parMaxDeltaPlausibilityFu",
                                                            "parUpperAreaPlausibilityFu",
                                                            "parDisplayVersion",
                                                            "parCalculatedCycleTime",
                                                            "parSwVersion",
                                                            "parParamVersion",
                                                            "parDAAdjust4mA",
                                                            "parDAAdjust20mA",
                                                            "parDaaIndex1",
                                                            "parDaaIndex2",
                                                            "parDaaRdWrValue",
                                                            "parErrorStateOfAlgorithm",
                                                            "parStateOfAlgorithm",
                                                            "parEditRangeMaxSampleDist"};

// Every parameter of these tables.
inline std::vector<std::string> AllParams() {
  // A new vector is built on each call and returned by value. Each loop in the tests therefore
  // works on its own copy of every name, at the cost of that copy per call.
  std::vector<std::string> all;
  // The group order fixes the order of the result: user, service, debug, read-only, read-write,
  // output-mode, then other. kServiceRuleParams is left out of this list. Its names overlap these
  // groups; for example, parDelayTimer is read-only and parDaaIndex1 is a debug parameter.
  for (const auto* group : {&kUserParams, &kServiceParams, &kDebugParams, &kReadOnlyParams,
                            &kReadWriteParams, &kOutputModeParams, &kOtherParams}) {
    // Groups are appended without removing duplicates. A name placed in two groups would appear
    // twice, so every loop would test it twice. It would also push the enumerated count in
    // EnumerationsInTheirOrder above the number of its cases.
    all.insert(all.end(), group->begin(), group->end());
  }
  // An empty group adds nothing, so the result is empty only if all seven groups are empty.
  return all;
}

}  // namespace gnx::variables::testing
