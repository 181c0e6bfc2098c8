// Units, limits and formats that follow the current values of other variables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/variables/param_host.h"

namespace gnx::testing {
namespace {

// Min reads the lower limit stored under key 0 of the type's minValues map and returns nullopt
// when no entry exists there, so the tests can tell "no limit" apart from a limit of zero. Max
// reads maxValues the same way.
std::optional<double> Min(const refhost::RefVariableDef& def) {
  const auto& m = TypeOf(def).minValues;
  return m.count(0) != 0 ? std::optional(m.at(0)) : std::nullopt;
}
std::optional<double> Max(const refhost::RefVariableDef& def) {
  const auto& m = TypeOf(def).maxValues;
  return m.count(0) != 0 ? std::optional(m.at(0)) : std::nullopt;
}

// Each unit code comes from the entries checked in UnitCodesAreTheEntriesOfTheUnitVariables (45 m,
// 44 ft, 49 mm, 47 inch). The tube diameter switches to inch for ft and inch and otherwise stays
// in mm. The extension limit is converted into the selected distance unit itself.
TEST(SetupUnits, DistanceUnitChoosesMmOrInchAndConvertsLimits) {
  struct Case {
    int unit;
    const char* tubeUnit;
    double tubeMin, tubeMax;  // (i): mm, or inch for ft and inch
    double extensionMax;      // (d): converted to the distance unit
  };
  // Worked rows: for inch (47) the tube limits are 1/25.4 = 0.03937 and 10000/25.4 = 393.70, and
  // the extension maximum is 5000/25.4 = 196.85. For ft (44) the extension maximum is 5000/304.8 =
  // 16.404, and for m (45) it is 5000/1000 = 5. Codes 57 and 0 fall back to the millimetre values.
  const Case cases[] = {
      {0, "mm", 1, 10000, 5000},  // not read yet: the millimetre branch
      {44, "inch", 0.0393700787401575, 393.700787401575, 16.4041994750656},
      {45, "mm", 1, 10000, 5},
      {47, "inch", 0.0393700787401575, 393.700787401575, 196.850393700787},
      {49, "mm", 1, 10000, 5000},
      {57, "mm", 1, 10000, 5000},
  };
  for (const auto& c : cases) {
    // A new host per case keeps the unit set by the previous case from leaking into this one.
    ParamHost p;
    p.Set("parDistanceUnit", c.unit);
    auto tube = p.Attrs("parTubeDiameter");
    EXPECT_EQ(tube->constantUnit, c.tubeUnit) << c.unit;
    // The tighter tolerance suits the small minimum; the larger values only match their literals
    // to about nine decimals.
    EXPECT_NEAR(*Min(*tube), c.tubeMin, 1e-12) << c.unit;
    EXPECT_NEAR(*Max(*tube), c.tubeMax, 1e-9) << c.unit;
    auto extension = p.Attrs("parAntennaExtensionLength");
    EXPECT_EQ(*Min(*extension), 0) << c.unit;
    EXPECT_NEAR(*Max(*extension), c.extensionMax, 1e-9) << c.unit;
    // Members of the distance unit relation carry no constant unit.
    EXPECT_FALSE(extension->constantUnit.has_value());
  }
}

// The base limit is 99999 and is divided by the customer unit's length factor. For example, m (45)
// gives 99999/1000 = 99.999, ft (44) gives 99999/304.8 = 328.08 and inch (47) gives 99999/25.4 =
// 3936.97. Codes that are not lengths (%, l, 251) and mm keep 99999.
TEST(SetupUnits, CustomerUnitConvertsVolumeLimits) {
  struct Case {
    int unit;
    double limit;
  };
  const Case cases[] = {
      {0, 99999},   {44, 328.080708661417},
      {45, 99.999}, {47, 3936.96850393701},
      {49, 99999},  {41, 99999},
      {57, 99999},  {251, 99999},
  };
  for (const auto& c : cases) {
    ParamHost p;
    p.Set("parCustomerUnit", c.unit);
    // The distance unit is fixed at m; if it were used, every row would be divided by 1000, which
    // the 99999 rows rule out.
    p.Set("parDistanceUnit", 45);  // the customer unit alone decides
    // Both volume variables get the same symmetric range, from -limit to +limit.
    for (const char* name : {"parInputVolume", "parMaxVolume"}) {
      auto def = p.Attrs(name);
      EXPECT_NEAR(*Min(*def), -c.limit, 1e-9) << name << " " << c.unit;
      EXPECT_NEAR(*Max(*def), c.limit, 1e-9) << name << " " << c.unit;
      EXPECT_FALSE(def->constantUnit.has_value());
    }
  }
}

// The limits are copied as plain numbers from the two source variables. Neither ft as the distance
// unit nor m as the customer unit converts them: 35.5 stays 35.5. Only the offset is symmetric.
TEST(SetupUnits, LimitsReadFromOtherVariablesIgnoreTheUnits) {
  ParamHost p;
  p.Set("parAbsMaxMessDist", 35.5);
  p.Set("parEditRangeMaxSampleDist", 31.25);
  p.Set("parDistanceUnit", 44);
  p.Set("parCustomerUnit", 45);
  struct Case {
    const char* name;
    double min, max;
  };
  const Case cases[] = {
      {"parEmptyCalibration", 0, 35.5},         {"parFullCalibration", 0, 35.5},
      {"parInputLevelManual", 0, 35.5},         {"parCylinderVessel", 0, 35.5},
      {"parOffsetOfMeasuredDist", -35.5, 35.5}, {"parSuppressionDistance", 0, 31.25},
      {"parLevelWithinSafetyDist", 0, 31.25},   {"parBlockingDistance", 0, 31.25},
  };
  for (const auto& c : cases) {
    auto def = p.Attrs(c.name);
    // Comparing the optional with a double fails both when no limit is set and when the value
    // differs, so this one line checks presence and exact value together.
    EXPECT_EQ(Min(*def), c.min) << c.name;
    EXPECT_EQ(Max(*def), c.max) << c.name;
  }
  // Read-only values carry no limits.
  for (const char* name : {"parPresMapRange", "parMeasuredDistance", "parInputLevelHalfAuto"}) {
    auto def = p.Attrs(name);
    EXPECT_FALSE(Min(*def).has_value()) << name;
    EXPECT_FALSE(Max(*def).has_value()) << name;
  }
}

// Each constant unit is kept exactly as written, with its "|en|" language prefix and every other
// language section.
TEST(SetupUnits, ConstantUnitsAreStoredAsQuoted) {
  ParamHost p;
  EXPECT_EQ(p.Attrs("parOutputAtError")->constantUnit, "|en|mA");
  EXPECT_EQ(p.Attrs("parDelayTimeOnLostEcho")->constantUnit, "|en|s");
  EXPECT_EQ(p.Attrs("parOutputDamping")->constantUnit, "|en|s");
  EXPECT_EQ(p.Attrs("parEchoQuality")->constantUnit, "|en|dB");
  EXPECT_EQ(p.Attrs("parRampInPercentPerMin")->constantUnit,
            "|en|%/min|de|%/min|fr|%/min|es|%/min|it|%/min|nl|%/min");
}

// The display format keeps a width of 9 and uses the decimal count as precision. The precision
// stops at 3: setting 7 still gives "9.3f". The edit format stays "%G" whatever the decimal count.
TEST(SetupUnits, MeasuredValueShowsTheDisplayDecimals) {
  const std::pair<int, const char*> cases[] = {
      {0, "9.0f"}, {1, "9.1f"}, {2, "9.2f"}, {3, "9.3f"}, {7, "9.3f"}};
  for (const auto& [decimals, format] : cases) {
    ParamHost p;
    p.Set("parNoOfDecimals", decimals);
    auto def = p.Attrs("parMeasuredValue");
    EXPECT_EQ(TypeOf(*def).displayFormat, format) << decimals;
    EXPECT_EQ(TypeOf(*def).editFormat, "%G") << decimals;
  }
}

// Only wire type 1 lowers the minimum to 2.4; types 0 and 2 keep 3.6, and the maximum is 22 in
// each case.
TEST(SetupUnits, OutputAtErrorMinimumFollowsTheWireType) {
  const std::pair<int, double> cases[] = {{0, 3.6}, {1, 2.4}, {2, 3.6}};
  for (const auto& [wire, min] : cases) {
    ParamHost p;
    p.Set("parWireType", wire);
    auto def = p.Attrs("parOutputAtError");
    EXPECT_EQ(Min(*def), min) << wire;
    EXPECT_EQ(Max(*def), 22) << wire;
  }
}

// IsOnline 1 appends the "clear table" entry (243) after the others; both 0 and 2 give the offline
// list. The highest enumeration value stays 245 either way, since 243 is below the existing 245.
TEST(SetupUnits, ClearTableIsOfferedOnlyOnline) {
  const std::vector<std::string> offline = {
      "0 |en|linear|de|linear|fr|Linéaire|es|lineal|it|Lineare|nl|lineair",
      "245 |en|horizontal cyl|de|liegender Zyl.|fr|cyl. horizontal|es|cil. horizontal|it|cil. "
      "orizzontale|nl|liggende cil.",
      "241 |en|manual|de|manuell|fr|manuel|es|manual|it|manuale|nl|handmatig",
      "242 |en|semi-automatic|de|halbautomatisch|fr|semi-automatique|es|semiautomático|it|"
      "semiautomatico|nl|halfautomatisch",
      "4 |en|table on|de|Tabelle ein|fr|table active|es|tabla activa|it|tabella attiva|nl|tabel "
      "aan"};
  // The online list is copied from the offline list and extended at its end, because EntryLines is
  // compared in order.
  auto online = offline;
  online.push_back(
      "243 |en|clear table|de|Tabelle löschen|fr|effacer table|es|borrar tabla|it|cancella "
      "tabella|nl|tabel wissen");
  const std::pair<int, const std::vector<std::string>*> cases[] = {
      {0, &offline}, {1, &online}, {2, &offline}};
  for (const auto& [is_online, entries] : cases) {
    ParamHost p;
    p.Set("IsOnline", is_online);
    auto def = p.Attrs("parLinearisation");
    EXPECT_EQ(EntryLines(*def), *entries) << is_online;
    EXPECT_EQ(TypeOf(*def).highestEnumValue, 245) << is_online;
  }
}

TEST(SetupUnits, UnitCodesAreTheEntriesOfTheUnitVariables) {
  ParamHost p;
  const std::vector<std::string> distance = {"45 m", "44 ft", "49 mm", "47 inch"};
  EXPECT_EQ(EntryLines(*p.Attrs("parDistanceUnit")), distance);
  // The cache copy of the distance unit must list the same codes and texts in the same order.
  EXPECT_EQ(EntryLines(*p.Attrs("parDistanceUnit_cache")), distance);
  // The same texts as the linearisation table editor's copy of the unit.
  const std::vector<std::string> customer = {
      "57 |en|%",    "41 |en|l",     "236 |en|hl",   "43 |en|m³", "244 |en|dm³", "245 |en|cm³",
      "112 |en|ft³", "40 |en|usgal", "42 |en|i gal", "61 |en|kg", "62 |en|t",    "63 |en|lb",
      "64 |en|ton",  "45 |en|m",     "44 |en|ft",    "49 |en|mm", "47 |en|inch", "251 |en|  "};
  auto def = p.Attrs("parCustomerUnit");
  EXPECT_EQ(EntryLines(*def), customer);
  // The highest value is 251, the last entry, which has a blank English text.
  EXPECT_EQ(TypeOf(*def).highestEnumValue, 251);
}

}  // namespace
}  // namespace gnx::testing
