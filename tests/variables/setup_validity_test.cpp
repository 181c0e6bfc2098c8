// Validity of the setup parameters and of the setup-step flags.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/variables/param_host.h"

namespace gnx::testing {
namespace {

// ValidFlags returns a set, so the order of these names does not affect any comparison.
const std::vector<std::string> kBasicFlags = {"parDVPBasicSetup2",         "parDVPBasicSetup2S",
                                              "parDVPBasicSetup3_1",       "parDVPBasicSetup3_2",
                                              "parDVPBasicSetup3_3",       "parDVPBasicSetup3_4",
                                              "parDVPBasicSetup3_1S",      "parDVPBasicSetup3_2S",
                                              "parDVPBasicSetup3_2_DomeS", "parDVPBasicSetup3_3S"};
const std::vector<std::string> kLinearisationFlags = {
    "parDVPLinearisation2_1", "parDVPLinearisation2_2", "parDVPLinearisation2_3",
    "parDVPLinearisation2_4", "parDVPLinearisation3"};

// The flags of `names` that are valid, by suffix after "parDVPBasicSetup" or
// "parDVPLinearisation"; the attribute builder must write the same value.
std::set<std::string> ValidFlags(ParamHost& p, const std::vector<std::string>& names,
                                 std::size_t prefix) {
  std::set<std::string> out;
  for (const auto& name : names) {
    // Each flag is checked twice: once through the host's validity read and once through the value
    // the attribute builder wrote. A disagreement is reported under the flag's name. For example,
    // "parDVPBasicSetup3_2S".substr(16) gives "3_2S".
    const bool valid = p.Valid(name);
    auto def = p.Attrs(name);
    EXPECT_EQ(def->validityWritten, valid) << name;
    if (valid) out.insert(name.substr(prefix));
  }
  return out;
}

// A liquid medium (0) picks the third step from the tank shape, and a solid (1) picks it from the
// silo value. Values outside the enumeration leave every flag of the other medium valid, which is
// why all_but is used there. Any other medium leaves all ten flags valid.
TEST(SetupStepFlags, BasicSetupStepFollowsMediumAndVessel) {
  struct Case {
    int media, shape, silo;
    std::set<std::string> valid;
  };
  const std::set<std::string> all = {"2",   "2S",   "3_1",  "3_2",       "3_3",
                                     "3_4", "3_1S", "3_2S", "3_2_DomeS", "3_3S"};
  // This copies the full set and removes one flag; for example, all_but("2S") leaves nine flags.
  auto all_but = [&](const std::string& flag) {
    auto s = all;
    s.erase(flag);
    return s;
  };
  const std::vector<Case> cases = {
      // liquid: the tank shape decides, the silo value is ignored
      {0, 0, 4, {"2", "3_1"}},
      {0, 245, 0, {"2", "3_2"}},
      {0, 2, 0, {"2", "3_3"}},
      {0, 3, 0, {"2", "3_3"}},
      {0, 4, 0, {"2", "3_4"}},
      {0, 5, 0, {"2", "3_2"}},
      {0, 1, 0, all_but("2S")},  // shapes outside the enumeration
      {0, 6, 0, all_but("2S")},
      {0, 7, 0, all_but("2S")},
      // solid: the vessel decides, the tank shape is ignored
      {1, 0, 0, {"2S", "3_2S"}},
      {1, 0, 1, {"2S", "3_2S"}},
      {1, 2, 2, {"2S", "3_2S"}},
      {1, 0, 3, {"2S", "3_2S"}},
      {1, 0, 4, {"2S", "3_2_DomeS"}},
      {1, 0, 5, {"2S", "3_3S"}},
      {1, 0, 6, {"2S", "3_1S"}},
      {1, 0, 245, all_but("2")},
      {1, 0, 7, all_but("2")},
      // any other medium: every flag stays valid
      {2, 0, 0, all},
      {245, 4, 4, all},
  };
  for (const auto& c : cases) {
    // Because the initial validity is false, a flag only reads as valid if the builder wrote true
    // for it. Unwritten validity stays at the host's initial value, as
    // ParametersWithoutRuleLeaveValidityAlone shows.
    ParamHost p(false);  // the flags write their validity in every state
    p.Set("parMediaType", c.media);
    p.Set("parTankShape", c.shape);
    p.Set("parVesselSilo", c.silo);
    EXPECT_EQ(ValidFlags(p, kBasicFlags, 16), c.valid)
        << "media " << c.media << " shape " << c.shape << " silo " << c.silo;
  }
}

// In modes 0 and 2 the linearisation type chooses the step flags. The other modes tried here leave
// only "2_1" valid, whatever the type. Type 7 lies outside the enumeration and leaves every flag
// valid in the customer-unit modes.
TEST(SetupStepFlags, LinearisationStepFollowsModeAndType) {
  const std::set<std::string> all = {"2_1", "2_2", "2_3", "2_4", "3"};
  struct FlagRow {
    int linearisation;
    std::set<std::string> valid;  // in the modes with customer units
  };
  const std::vector<FlagRow> rows = {
      {0, {"2_1"}},
      {245, {"2_4"}},
      {241, {"2_2", "3"}},
      {242, {"2_3", "3"}},
      {4, {"2_2", "3"}},
      {243, {"2_1", "3"}},
      {7, all},
  };
  // Prefix 19 is the length of "parDVPLinearisation", so "parDVPLinearisation2_4" becomes "2_4".
  for (int mode : {0, 1, 2, 3, 5}) {
    for (const auto& row : rows) {
      ParamHost p(false);
      p.Set("parLevelUllageMode", mode);
      p.Set("parLinearisation", row.linearisation);
      const bool customer_units = mode == 0 || mode == 2;
      const std::set<std::string> expected =
          customer_units ? row.valid : std::set<std::string>{"2_1"};
      EXPECT_EQ(ValidFlags(p, kLinearisationFlags, 19), expected)
          << "mode " << mode << " lin " << row.linearisation;
    }
  }
}

// Each group fixes the parameters that are observed and the single variable that is set. For
// example, parMediaType 2 leaves only parMediaType itself valid, and tank shape 2 or 3 makes the
// tube diameter valid while 0 and 245 do not.
TEST(SetupValidity, SimpleRulesTestOneVariable) {
  struct Case {
    const char* tested;
    int value;
    std::vector<std::string> valid;  // of the parameters in `names`
  };
  struct Group {
    std::vector<std::string> names;
    std::vector<Case> cases;
  };
  const std::vector<Group> groups = {
      {{"parTankShape", "parDielectricConstant", "parProcessCondition", "parVesselSilo",
        "parDielectricConstantSolid", "parProcessConditionSolid", "parMediaType"},
       {{"parMediaType",
         0,
         {"parTankShape", "parDielectricConstant", "parProcessCondition", "parMediaType"}},
        {"parMediaType",
         1,
         {"parVesselSilo", "parDielectricConstantSolid", "parProcessConditionSolid",
          "parMediaType"}},
        {"parMediaType", 2, {"parMediaType"}}}},
      {{"parTubeDiameter"},
       {{"parTankShape", 2, {"parTubeDiameter"}},
        {"parTankShape", 3, {"parTubeDiameter"}},
        {"parTankShape", 0, {}},
        {"parTankShape", 245, {}}}},
      {{"parSuppressionDistance", "parStartMappingRecord"},
       {{"parCheckDistance", 0, {"parSuppressionDistance", "parStartMappingRecord"}},
        {"parCheckDistance", 1, {"parSuppressionDistance", "parStartMappingRecord"}},
        {"parCheckDistance", 241, {"parSuppressionDistance", "parStartMappingRecord"}},
        {"parCheckDistance", 2, {}},
        {"parCheckDistance", 3, {}}}},
      {{"parOutputAtError"},
       {{"parOutputOnAlarm", 253, {"parOutputAtError"}}, {"parOutputOnAlarm", 239, {}}}},
      {{"parRampInPercentPerMin"},
       {{"parReactionLostEcho", 2, {"parRampInPercentPerMin"}}, {"parReactionLostEcho", 0, {}}}},
      {{"parInputLevelManual", "parInputLevelHalfAuto", "parMaxVolume", "parCylinderVessel"},
       {{"parLinearisation", 0, {"parInputLevelManual", "parMaxVolume"}},
        {"parLinearisation", 245, {"parInputLevelManual", "parMaxVolume", "parCylinderVessel"}},
        {"parLinearisation", 242, {"parInputLevelHalfAuto"}},
        {"parLinearisation", 241, {"parInputLevelManual"}}}},
  };
  for (const auto& g : groups) {
    for (const auto& c : g.cases) {
      ParamHost p(false);
      // Only the tested variable is set; every other variable keeps the host's default value.
      p.Set(c.tested, c.value);
      std::vector<std::string> got;
      for (const auto& name : g.names) {
        // got is filled in the order of g.names, so each expected list must follow that order.
        const bool valid = p.Valid(name);
        EXPECT_EQ(p.Attrs(name)->validityWritten, valid) << name;
        if (valid) got.push_back(name);
      }
      EXPECT_EQ(got, c.valid) << c.tested << " = " << c.value;
    }
  }
}

// With PrintActivate 0, codes 0 and 658 make both parameters invalid and the other listed codes
// make them valid. PrintActivate 1 or 2 makes them valid even for 0 and 658, while -1 does not.
TEST(SetupValidity, ServiceRuleForDeviceNameAndOrderCode) {
  struct Case {
    int code, print;
    bool valid;
  };
  const Case cases[] = {{0, 0, false},  {658, 0, false},  {586, 0, true},   {473, 0, true},
                        {847, 0, true}, {46071, 0, true}, {58214, 0, true}, {0, 1, true},
                        {658, 2, true}, {0, -1, false}};
  for (const auto& c : cases) {
    ParamHost p(false);
    p.Set("parOperationCode", c.code);
    p.Set("PrintActivate", c.print);
    for (const char* name : {"parDeviceName", "parOrderCode"}) {
      EXPECT_EQ(p.Valid(name), c.valid) << name << " " << c.code << "/" << c.print;
    }
  }
}

// Parameters without a rule leave Validity as the host has it, in both
// builders.
TEST(SetupValidity, ParametersWithoutRuleLeaveValidityAlone) {
  // Running with both initial values means a builder that wrote any validity would disagree with
  // one of the two runs.
  for (bool initial : {false, true}) {
    ParamHost p(initial);
    for (const char* name :
         {"parMeasuredValue", "parEmptyCalibration", "parDistanceUnit", "parDistanceUnit_cache",
          "parCustomerUnit_BUFFER", "parLinearisation", "parCheckDistance", "parOperationMode",
          "parTagNumber", "parAntennaExtensionLength"}) {
      EXPECT_EQ(p.Valid(name), initial) << name;
      // An empty optional means the builder never wrote a validity for this parameter.
      EXPECT_FALSE(p.Attrs(name)->validityWritten.has_value()) << name;
    }
  }
}

}  // namespace
}  // namespace gnx::testing
