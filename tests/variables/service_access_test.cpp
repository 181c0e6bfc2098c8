// Access and validity of the output, display, diagnostics and service
// parameters against the unlock codes and the states they depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/variables/service_probe.h"

namespace gnx::variables::testing {
namespace {

// Both helpers read the handling flags from the probe's JSON description of the variable.
bool Writable(const tools::Json& j) { return j["handling"]["write"].get<bool>(); }
bool Readable(const tools::Json& j) { return j["handling"]["read"].get<bool>(); }

TEST(ServiceParams, TheAccessGroupsCoverEveryParameterOnce) {
  // The access groups together must list 111 names; turning them into a set must not shrink them,
  // which proves there are no duplicates.
  const auto all = AllParams();
  EXPECT_EQ(all.size(), 111u);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
  EXPECT_EQ(kServiceRuleParams.size(), 81u);
}

// The codes form levels: 658 gives user access, 586 adds service access, and 473 adds debug
// access. Other codes, fractions and negatives give none of these.
TEST(ServiceParams, WriteAccessFollowsTheUnlockCode) {
  struct Case {
    double code;
    bool user, service, debug;
  };
  const Case cases[] = {
      {0, false, false, false},     {658, true, false, false},    {586, true, true, false},
      {473, true, true, true},      {847, false, false, false},   {46071, false, false, false},
      {58214, false, false, false}, {45210, false, false, false}, {658.5, false, false, false},
      {-658, false, false, false},
  };
  for (const auto& c : cases) {
    Probe p;
    p.Set("parOperationCode", c.code);
    auto expect = [&](const std::vector<std::string>& names, bool write) {
      for (const auto& name : names) {
        auto j = p.Var(name);
        EXPECT_TRUE(Readable(j)) << name << " code " << c.code;
        EXPECT_EQ(Writable(j), write) << name << " code " << c.code;
      }
    };
    expect(kUserParams, c.user);
    expect(kServiceParams, c.service);
    expect(kDebugParams, c.debug);
    // With no polling address set, the output-mode parameters follow user access.
    expect(kOutputModeParams, c.user);  // at polling address 0
    expect(kReadOnlyParams, false);
    expect(kReadWriteParams, true);
    // The unlock code itself can be entered on a locked device.
    expect({"parOperationCode", "parOperationCodeOffP"}, true);
    // This parameter is neither readable nor writable under any code.
    auto special = p.Var("parAbsMaxMessDist_special");
    EXPECT_FALSE(Readable(special));
    EXPECT_FALSE(Writable(special));
  }
}

// Output mode is writable only with user access and a polling address of exactly 0; 0.5 counts as
// non-zero. The other parameters follow user access alone.
TEST(ServiceParams, OutputModeNeedsPollingAddressZero) {
  struct Case {
    double code, address;
    bool outputMode, others;
  };
  const Case cases[] = {
      {658, 0, true, true},  {658, 3, false, true}, {586, 15, false, true}, {473, 0, true, true},
      {473, 1, false, true}, {0, 0, false, false},  {847, 0, false, false}, {658, 0.5, false, true},
  };
  const std::vector<std::string> others = {"parCommAddress",
                                           "parPreambles",
                                           "parThresholdMainValue",
                                           "parFixedCurrentValue",
                                           "parSimulation",
                                           "parSimulationValueLevel",
                                           "parSimulationValueVolume",
                                           "parSimulationValueCurrent"};
  for (const auto& c : cases) {
    Probe p;
    // Set returns the probe, so several values can be set in one chained statement.
    p.Set("parOperationCode", c.code).Set("parCommAddress", c.address);
    for (const auto& name : kOutputModeParams) {
      auto j = p.Var(name);
      EXPECT_TRUE(Readable(j)) << name;
      EXPECT_EQ(Writable(j), c.outputMode) << name << " " << c.code << "/" << c.address;
    }
    for (const auto& name : others) {
      EXPECT_EQ(Writable(p.Var(name)), c.others) << name << " " << c.code << "/" << c.address;
    }
  }
}

// Each unlock-code variable has its own mode variable; when that mode is 1, it becomes read-only
// and its maximum rises from 45210 to 46071.
TEST(ServiceParams, UnlockCodeIsReadOnlyAndReachesFurtherInWhgMode) {
  struct Case {
    const char* name;
    const char* modeVar;
    double mode;
    bool write;
    double max;
  };
  const Case cases[] = {
      {"parOperationCode", "parOperationMode_DIAGNOSTIC", 1, false, 46071},
      {"parOperationCode", "parOperationMode_DIAGNOSTIC", 0, true, 45210},
      {"parOperationCode", "parOperationMode_DIAGNOSTIC", 2, true, 45210},
      {"parOperationCode", "parOperationMode", 1, true, 45210},  // not its mode
      {"parOperationCodeOffP", "parOperationMode", 1, false, 46071},
      {"parOperationCodeOffP", "parOperationMode", 0, true, 45210},
      {"parOperationCodeOffP", "parOperationMode_DIAGNOSTIC", 1, true, 45210},
  };
  for (const auto& c : cases) {
    // The current unlock code makes no difference to these results.
    for (double code : {0.0, 473.0, 58214.0}) {
      Probe p;
      p.Set("parOperationCode", code).Set(c.modeVar, c.mode);
      auto j = p.Var(c.name);
      const std::string what = std::string(c.name) + " " + c.modeVar + "=" +
                               std::to_string(c.mode) + " code " + std::to_string(code);
      EXPECT_TRUE(Readable(j)) << what;
      EXPECT_EQ(Writable(j), c.write) << what;
      // Index keys appear as strings in the JSON, so limit 0 is read under "0".
      EXPECT_EQ(j["type"]["min"]["0"], 0.0) << what;
      EXPECT_EQ(j["type"]["max"]["0"], c.max) << what;
    }
  }
}

TEST(ServiceParams, ServiceRuleFollowsTheCodeAndPrinting) {
  struct Case {
    double code, printing;
    bool valid;
  };
  const Case cases[] = {
      {0, 0, false},    {658, 0, false},  {586, 0, true},    {473, 0, true}, {847, 0, true},
      {46071, 0, true}, {58214, 0, true}, {45210, 0, false}, {0, 1, true},   {658, 1, true},
      {0, 0.5, true},   {0, -1, false},   {847.5, 0, false},
  };
  // Both initial host validities are tried, so the result must come from the rule itself.
  for (bool initial : {true, false}) {
    for (const auto& c : cases) {
      Probe p(initial);
      p.Set("parOperationCode", c.code).Set("PrintActivate", c.printing);
      for (const auto& name : kServiceRuleParams) {
        auto j = p.Var(name);
        const std::string what =
            name + " code " + std::to_string(c.code) + " print " + std::to_string(c.printing);
        // validityFromAttrs is what the attribute builder wrote; validity is the host's final
        // state.
        EXPECT_EQ(j["validityFromAttrs"], c.valid) << what;
        EXPECT_EQ(j["validity"], c.valid) << what;
      }
    }
  }
}

TEST(ServiceParams, ValidServiceParametersStayReadOnlyWithTheViewingCodes) {
  // The viewing codes make the service parameters visible but leave them read-only.
  for (double code : {847.0, 46071.0, 58214.0}) {
    Probe p;
    p.Set("parOperationCode", code);
    for (const auto& name : kServiceRuleParams) {
      auto j = p.Var(name);
      EXPECT_TRUE(j["validity"].get<bool>()) << name << " " << code;
      EXPECT_FALSE(Writable(j)) << name << " " << code;
    }
  }
  // With the user code a service parameter is writable by nobody and not valid.
  Probe p;
  // 658 gives user access, yet it meets neither the service rule nor service writing.
  p.Set("parOperationCode", 658);
  auto j = p.Var("parMamFilterLength");
  EXPECT_FALSE(j["validity"].get<bool>());
  EXPECT_FALSE(Writable(j));
}

// Parameters whose validity no procedure touches keep the host's value; the
// others have the simple rules of one other variable.
TEST(ServiceParams, ValidityOfTheOtherParameters) {
  const std::vector<std::string> untouched = {"parOperationCode",
                                              "parFormatDisplay_ft",
                                              "parCommAddress",
                                              "parPreambles",
                                              "parThresholdMainValue",
                                              "parCurrentOutputMode",
                                              "parSimulation",
                                              "parCurrentOutput",
                                              "parLanguage",
                                              "parBackToHome",
                                              "parAbsMaxMessDist_special",
                                              "parClearLastError",
                                              "parReset",
                                              "parMeasuredLevel",
                                              "parApplicationParameter",
                                              "parDownloadMode",
                                              "parOperationMode_DIAGNOSTIC",
                                              "parOperationCode_DIAGNOSTIC",
                                              "parOperationCode_BACKUP",
                                              "parOperationCodeOffP"};
  // The 20 untouched parameters, the 81 under the service rule, the 8 under simple rules and the 2
  // fixed ones together make up all 111 parameters.
  EXPECT_EQ(untouched.size() + kServiceRuleParams.size() + 8 + 2, AllParams().size());
  for (bool initial : {true, false}) {
    for (double code : {0.0, 473.0}) {
      Probe p(initial);
      p.Set("parOperationCode", code).Set("PrintActivate", 1);
      for (const auto& name : untouched) {
        auto j = p.Var(name);
        // When the attribute builder writes no validity, the key is absent and the host's initial
        // value shows through.
        EXPECT_FALSE(j.contains("validityFromAttrs")) << name;
        EXPECT_EQ(j["validity"], initial) << name;
      }
    }
  }

  struct Case {
    const char* name;
    const char* var;
    std::vector<double> validFor, invalidFor;
  };
  // Each parameter is valid only for exact values of its controlling variable; 2.5 and 0.1 fail
  // like any other value.
  const std::vector<Case> cases = {
      {"parFixedCurrentValue", "parCurrentOutputMode", {2}, {0, 1, 3, 2.5}},
      {"par4mAValue", "parCurrentOutputMode", {1}, {0, 2, 241}},
      {"par20mAValue", "parCurrentOutputMode", {1}, {0, 2, -1}},
      {"parSimulationValueLevel", "parSimulation", {1}, {0, 2, 3}},
      {"parSimulationValueVolume", "parSimulation", {2}, {0, 1, 3}},
      {"parSimulationValueCurrent", "parSimulation", {3}, {0, 1, 2, 4}},
      {"parNoOfDecimals", "parFormatDisplay_ft", {0}, {1, 2}},
      {"parSeparationCharacter", "parFormatDisplay_ft", {0}, {1, 0.1}},
  };
  for (bool initial : {true, false}) {
    for (const auto& c : cases) {
      for (bool expect : {true, false}) {
        for (double v : expect ? c.validFor : c.invalidFor) {
          Probe p(initial);
          p.Set(c.var, v).Set("parOperationCode", 473);
          auto j = p.Var(c.name);
          EXPECT_EQ(j["validityFromAttrs"], expect) << c.name << " " << v;
          EXPECT_EQ(j["validity"], expect) << c.name << " " << v;
        }
      }
    }
  }
}

// parDisplayHidden is invalid and parDetectionWindow valid, whatever the code, printing or initial
// validity.
TEST(ServiceParams, DisplayHiddenIsNeverValidAndDetectionWindowAlways) {
  for (bool initial : {true, false}) {
    for (double code : {0.0, 473.0, 58214.0}) {
      for (double printing : {0.0, 1.0}) {
        Probe p(initial);
        p.Set("parOperationCode", code).Set("PrintActivate", printing).Set("parDisplayHidden", 1);
        auto hidden = p.Var("parDisplayHidden");
        EXPECT_EQ(hidden["validityFromAttrs"], false);
        EXPECT_EQ(hidden["validity"], false);
        auto window = p.Var("parDetectionWindow");
        EXPECT_EQ(window["validityFromAttrs"], true);
        EXPECT_EQ(window["validity"], true);
      }
    }
  }
}

// The validity procedure alone, on an object the attribute builder never saw.
TEST(ServiceParams, ValidityProcedureRunsWithoutTheAttributes) {
  // The host starts invalid, so a true result here must be written by the validity procedure.
  Probe p(false);
  p.Set("parOperationCode", 58214);
  auto& h = p.host;
  for (const auto& [name, expected] :
       std::vector<std::pair<std::string, bool>>{{"parLevelSpeed", true},
                                                 {"parDisplayHidden", false},
                                                 {"parDetectionWindow", true},
                                                 {"parLanguage", false},
                                                 {"parSimulationValueCurrent", false}}) {
    // The definition is new and has never passed through ComputeVarAttrs, so only the validity
    // procedure can decide the result.
    auto def = h.NewVariable(name);
    EXPECT_EQ(h.dataModel->ComputeVarValidity(h.kernel, h.componentModel, name, def), expected)
        << name;
  }
}

}  // namespace
}  // namespace gnx::variables::testing
