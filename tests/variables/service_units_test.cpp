// Units and limits of the output and service parameters against the distance
// and customer units.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/variables/service_probe.h"

namespace gnx::variables::testing {
namespace {

// Checks the constant unit and the min and max limits that the probe reports for each listed
// parameter, after given unit variables are set, across distance-unit and customer-unit codes.
// Each test fills a table of Case rows and passes every row to Check. Check builds a fresh Probe,
// applies the row's settings in order, requests the parameter and compares the unit and both
// limits. Where the row holds nullopt, the key must be absent from the reply. Limits are compared
// within kTolerance because converted values such as 40000 / 25.4 are not exact in binary.
constexpr double kTolerance = 1e-9;

// One expectation row: the parameter to request, the variables to set first in list order, and the
// expected unit and limits, where an empty optional means the key must be missing from the reply.
struct Case {
  const char* name;
  std::vector<std::pair<const char*, double>> values;  // set before the request
  std::optional<std::string> unit;                     // nullopt: no constant unit
  std::optional<double> min, max;                      // nullopt: not set
};

// A new Probe per row means settings from one row never carry into the next. The ASSERTs on the
// limit keys abort only this call when a key is missing, so the caller's loop still checks the
// remaining rows.
void Check(const Case& c) {
  Probe p;
  std::string what = c.name;
  for (const auto& [var, v] : c.values) {
    p.Set(var, v);
    // Builds a failure label such as parSawitzkiGolay parDistanceUnit=44.000000, since
    // std::to_string prints six decimals.
    what += std::string(" ") + var + "=" + std::to_string(v);
  }
  auto j = p.Var(c.name);
  if (c.unit) {
    EXPECT_EQ(j["constantUnit"], *c.unit) << what;
  } else {
    EXPECT_FALSE(j.contains("constantUnit")) << what;
  }
  const auto& type = j["type"];
  if (c.min) {
    ASSERT_TRUE(type.contains("min")) << what;
    // A limit is read from the "0" entry of the min or max object inside the reply's type.
    EXPECT_NEAR(type["min"]["0"].get<double>(), *c.min, kTolerance) << what;
  } else {
    EXPECT_FALSE(type.contains("min")) << what;
  }
  if (c.max) {
    ASSERT_TRUE(type.contains("max")) << what;
    EXPECT_NEAR(type["max"]["0"].get<double>(), *c.max, kTolerance) << what;
  } else {
    EXPECT_FALSE(type.contains("max")) << what;
  }
}

TEST(ServiceUnits, MmOrInchParametersFollowTheDistanceUnit) {
  // Inch maxima are the millimetre ones divided by 25.4: 40000 / 25.4 = 1574.8031..., 5000 / 25.4
  // = 196.8503..., 6000 / 25.4 = 236.2204... and 1000 / 25.4 = 39.3700.... parFACWidth keeps its
  // minimum 1 while its maximum becomes 9999 / 25.4 = 393.6614.... The parAbsMaxMessDist_special
  // rows expect the set value back as the maximum, and parFefDistanceFar expects a maximum of 0
  // with parAbsMaxMessDist at 30.
  const Case cases[] = {
      // 44 ft and 47 inch show inches; 45 m, 49 mm and unknown codes millimetres.
      {"parSawitzkiGolay", {{"parDistanceUnit", 44}}, "inch", 0, 1574.80314960630},
      {"parSawitzkiGolay", {{"parDistanceUnit", 47}}, "inch", 0, 1574.80314960630},
      {"parSawitzkiGolay", {{"parDistanceUnit", 45}}, "mm", 0, 40000},
      {"parSawitzkiGolay", {{"parDistanceUnit", 49}}, "mm", 0, 40000},
      {"parSawitzkiGolay", {{"parDistanceUnit", 0}}, "mm", 0, 40000},
      {"parSawitzkiGolay", {{"parDistanceUnit", 46}}, "mm", 0, 40000},
      {"parInactiveLength", {{"parDistanceUnit", 45}}, "mm", -5000, 5000},
      {"parInactiveLength", {{"parDistanceUnit", 47}}, "inch", -196.850393700787, 196.850393700787},
      {"parTotalLength", {{"parDistanceUnit", 44}}, "inch", -196.850393700787, 196.850393700787},
      {"parZeroDistance", {{"parDistanceUnit", 44}}, "inch", 0, 236.220472440945},
      {"parHystereseWidth", {{"parDistanceUnit", 47}}, "inch", 0, 39.3700787401575},
      {"parMappingWidth", {{"parDistanceUnit", 49}}, "mm", 0, 9999},
      // The minimum of parFACWidth is not converted.
      {"parFACWidth", {{"parDistanceUnit", 44}}, "inch", 1, 393.661417322835},
      {"parFACWidth", {{"parDistanceUnit", 47}}, "inch", 1, 393.661417322835},
      {"parFACWidth", {{"parDistanceUnit", 45}}, "mm", 1, 9999},
      {"parFACWidth", {{"parDistanceUnit", 0}}, "mm", 1, 9999},
      // Limited by the maximum measuring distance in small units, unconverted.
      {"parFefDistanceNear",
       {{"parDistanceUnit", 47}, {"parAbsMaxMessDist_special", 1181.1}},
       "inch",
       0,
       1181.1},
      {"parMinLevelBottomDetection",
       {{"parDistanceUnit", 45}, {"parAbsMaxMessDist_special", 30000}},
       "mm",
       0,
       30000},
      {"parFefDistanceFar", {{"parAbsMaxMessDist", 30}}, "mm", 0, 0},
      // Read-only values carry the unit and no limits.
      {"parUnfilteredDistance", {{"parDistanceUnit", 44}}, "inch", std::nullopt, std::nullopt},
      {"parUnfilteredDistanceRaw", {{"parDistanceUnit", 45}}, "mm", std::nullopt, std::nullopt},
      {"parPositionOfReferencePulse",
       {{"parDistanceUnit", 47}},
       "inch",
       std::nullopt,
       std::nullopt},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ServiceUnits, SpeedsFollowTheDistanceUnit) {
  // The inch-per-second maximum is 65.535 / 25.4 = 2.58011.... The parEditRangeMaxSampleDist rows
  // expect that value back unchanged as the maximum. parLevelSpeed has no limits and is also
  // checked with codes 0 and 48, where its unit is the bare mm.
  const Case cases[] = {
      {"parJumpDelaySlope", {{"parDistanceUnit", 47}}, "in/s", 0, 2.58011811023622},
      {"parJumpDelaySlope", {{"parDistanceUnit", 44}}, "in/s", 0, 2.58011811023622},
      {"parJumpDelaySlope", {{"parDistanceUnit", 45}}, "mm/s", 0, 65.535},
      {"parJumpDelaySlope", {{"parDistanceUnit", 49}}, "mm/s", 0, 65.535},
      {"parJumpDelaySlope", {{"parDistanceUnit", 0}}, "mm/s", 0, 65.535},
      {"parEchoLostRampUp",
       {{"parDistanceUnit", 44}, {"parEditRangeMaxSampleDist", 98.5}},
       "in/s",
       0,
       98.5},
      {"parEchoLostRampDown",
       {{"parDistanceUnit", 0}, {"parEditRangeMaxSampleDist", 35000}},
       "mm/s",
       0,
       35000},
      // The fill and drain speed shows "mm" while the unit is none of the four.
      {"parLevelSpeed", {{"parDistanceUnit", 44}}, "in/s", std::nullopt, std::nullopt},
      {"parLevelSpeed", {{"parDistanceUnit", 45}}, "mm/s", std::nullopt, std::nullopt},
      {"parLevelSpeed", {{"parDistanceUnit", 47}}, "in/s", std::nullopt, std::nullopt},
      {"parLevelSpeed", {{"parDistanceUnit", 49}}, "mm/s", std::nullopt, std::nullopt},
      {"parLevelSpeed", {{"parDistanceUnit", 0}}, "mm", std::nullopt, std::nullopt},
      {"parLevelSpeed", {{"parDistanceUnit", 48}}, "mm", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ServiceUnits, OutputLimitsFollowTheDistanceAndCustomerUnits) {
  // Level simulation minima are -2000 divided by 1000 for code 45, by 304.8 for code 44 and by
  // 25.4 for code 47, and stay -2000 for 49 and 0. The maximum is 30 where parAbsMaxMessDist is
  // set to 30, and 0 in the rows that leave it unset. Volume and mA limits divide 99999 by the
  // same divisors, e.g. 99999 / 25.4 = 3936.968..., while customer codes 41, 49 and 57 keep 99999.
  const Case cases[] = {
      // The simulated level: -2000 mm converted to the distance unit.
      {"parSimulationValueLevel",
       {{"parDistanceUnit", 45}, {"parAbsMaxMessDist", 30}},
       std::nullopt,
       -2,
       30},
      {"parSimulationValueLevel", {{"parDistanceUnit", 44}}, std::nullopt, -6.56167979002625, 0},
      {"parSimulationValueLevel", {{"parDistanceUnit", 47}}, std::nullopt, -78.7401574803150, 0},
      {"parSimulationValueLevel", {{"parDistanceUnit", 49}}, std::nullopt, -2000, 0},
      {"parSimulationValueLevel", {{"parDistanceUnit", 0}}, std::nullopt, -2000, 0},
      // Volume and range values: 99999 converted by the customer unit only.
      {"parSimulationValueVolume",
       {{"parCustomerUnit", 45}, {"parDistanceUnit", 49}},
       std::nullopt,
       -99.999,
       99.999},
      {"parSimulationValueVolume",
       {{"parCustomerUnit", 41}, {"parDistanceUnit", 45}},
       std::nullopt,
       -99999,
       99999},
      {"par4mAValue", {{"parCustomerUnit", 47}}, std::nullopt, -3936.96850393701, 3936.96850393701},
      {"par4mAValue", {{"parCustomerUnit", 44}}, std::nullopt, -328.080708661417, 328.080708661417},
      {"par20mAValue", {{"parCustomerUnit", 57}}, std::nullopt, -99999, 99999},
      {"par20mAValue", {{"parCustomerUnit", 49}}, std::nullopt, -99999, 99999},
      // Constant limits and units.
      {"parFixedCurrentValue", {{"parDistanceUnit", 47}}, "|en|mA", 3.8, 20.5},
      {"parSimulationValueCurrent", {{"parDistanceUnit", 47}}, "|en|mA", 3.6, 22},
      {"parCurrentOutput", {}, "|en|mA", std::nullopt, std::nullopt},
      {"parBackToHome", {}, "|en|s", 3, 9999},
      {"parCommAddress", {}, std::nullopt, 0, 15},
      {"parPreambles", {}, std::nullopt, 4, 20},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ServiceUnits, ConstantUnitsAndLimitsIgnoreEveryUnit) {
  const Case base[] = {
      {"parMergingRatio", {}, "%", 0, 100},
      {"parCurrentAmplitude", {}, "|en|dB", std::nullopt, std::nullopt},
      {"parFilterConstMin", {}, "s", 0, 10000},
      {"parDelayTimer", {}, "s", 0, 65535},
      {"parLowPassFilter", {}, "|en|s", 0, 255},
      {"parCalculatedCycleTime", {}, "|en|ms", std::nullopt, std::nullopt},
      {"parMappingAdder", {}, "|en|dB", 0, 255},
      {"parDeviceIDNumber", {}, std::nullopt, 0, 16777215},
      {"parDaaRdWrValue", {}, std::nullopt, -999999, 999999},
      {"parMeasuredLevel", {}, std::nullopt, std::nullopt, std::nullopt},
      {"parAbsMaxMessDist", {}, std::nullopt, std::nullopt, std::nullopt},
  };
  // Every base row runs once per code in this list, with both unit variables set to the same code,
  // and must give the same unit and limits each time.
  for (double unit : {0.0, 44.0, 45.0, 47.0, 49.0}) {
    // c is a copy, so overwriting its values leaves base unchanged for the next code; any values a
    // base row listed would be replaced here.
    for (auto c : base) {
      c.values = {{"parDistanceUnit", unit}, {"parCustomerUnit", unit}};
      Check(c);
    }
  }
}

}  // namespace
}  // namespace gnx::variables::testing
