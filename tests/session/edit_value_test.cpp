// ddhost session --edit: each value is checked against its variable as the
// component describes it before the session starts; --set only warns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ddhost_runner.h"

namespace gnx::tools {
namespace {

using gnx::testing::Ddhost;
using nlohmann::ordered_json;

// The options before "session", then the edits; the device unlocked.
std::vector<std::string> SessionArgs(const std::vector<std::string>& options,
                                     const std::vector<std::string>& edits) {
  std::vector<std::string> args{"--json", "--set", "parOperationCode=658"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("session");
  for (const auto& e : edits) {
    args.push_back("--edit");
    args.push_back(e);
  }
  return args;
}

TEST(EditValue, BadInputsEndInOneLineAndNothingRuns) {
  struct Case {
    std::vector<std::string> options;
    std::string edit;
    std::string line;  // what stderr says, after "ddhost: "
  };
  const std::string tank_shapes =
      "0 \"dome ceiling\", 245 \"horizontal cyl\", 2 \"bypass\", 3 \"stilling well\", 4 \"flat "
      "ceiling\", 5 \"sphere\"";
  const std::string packed_signs =
      "cannot be sent: packed ASCII carries only blank, A to Z, 0 to 9 and "
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_";
  const Case cases[] = {
      // Wrong type.
      {{}, "parTankShape=3.5", "parTankShape: '3.5' is not one of: " + tank_shapes},
      {{}, "parOperationCode=658.5", "parOperationCode: '658.5' is not a whole number"},
      {{}, "parEmptyCalibration=ten", "parEmptyCalibration: 'ten' is not a number"},
      // Out of the limits, in metres and in feet (the device's maximum
      // measuring distance, 20 m).
      {{}, "parEmptyCalibration=20.001", "parEmptyCalibration: 20.001 is above the maximum 20 m"},
      {{}, "parEmptyCalibration=-0.5", "parEmptyCalibration: -0.5 is below the minimum 0 m"},
      {{"--set", "parDistanceUnit=44"},
       "parEmptyCalibration=65.7",
       "parEmptyCalibration: 65.7 is above the maximum 65.6167984008789 ft"},
      {{},
       "parOperationCode=70000",
       "parOperationCode: 70000 does not fit in 2 bytes (0 to 65535)"},
      {{}, "parOperationCode=-658", "parOperationCode: -658 does not fit in 2 bytes (0 to 65535)"},
      // Unknown enumeration value and text, listed in the chosen language.
      {{}, "parTankShape=1", "parTankShape: '1' is not one of: " + tank_shapes},
      {{}, "parTankShape=round", "parTankShape: 'round' is not one of: " + tank_shapes},
      {{"--lang", "de"},
       "parTankShape=Kegel",
       "parTankShape: 'Kegel' is not one of: 0 \"Kuppeldecke\", 245 \"liegender Zyl.\", 2 "
       "\"Bypass\", 3 \"Schwallrohr\", 4 \"flache Decke\", 5 \"Kugel\""},
      {{}, "format_table_index=7", "format_table_index: 7 is not one of: 0, 88, 89"},
      // Text too long or not sendable in packed ASCII.
      {{}, "tag=TANK 1 LEVEL", "tag: 'TANK 1 LEVEL' has 12 characters, at most 8 can be sent"},
      {{}, "tag=Tank 1", "tag: 'a' cannot be sent: packed ASCII has no lower case (use 'TANK 1')"},
      {{}, "tag=A~B", "tag: '~' " + packed_signs},
      {{}, "message=MOTOR \xC3\x84", "message: '\xC3\x84' " + packed_signs},
      {{}, "tag=A\tB", "tag: the control character 0x09 " + packed_signs},
      // Impossible dates.
      {{}, "date=2023-02-29", "date: '2023-02-29' is no calendar date"},
      {{}, "date=2024-04-31", "date: '2024-04-31' is no calendar date"},
      {{}, "date=2156-01-01", "date: '2156-01-01': the year is outside 1900 to 2155"},
      {{}, "date=15.01.2024", "date: '15.01.2024' is not a date of the form YYYY-MM-DD"},
      // Not a finite number.
      {{}, "parEmptyCalibration=nan", "parEmptyCalibration: 'nan' is not a finite number"},
      {{}, "parEmptyCalibration=-inf", "parEmptyCalibration: '-inf' is not a finite number"},
  };
  for (const auto& c : cases) {
    // A good edit first: nothing at all runs when a later one is bad.
    const auto r = Ddhost(SessionArgs(c.options, {"tag=GOOD", c.edit}));
    EXPECT_EQ(r.code, 2) << c.edit;
    EXPECT_EQ(r.out, "") << c.edit;
    EXPECT_EQ(r.err, "ddhost: " + c.line + "\n") << c.edit;
  }
}

TEST(EditValue, GoodInputsReachTheDevice) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> edits;
    std::string name;
    ordered_json device;  // the value the device holds afterwards
  };
  const Case cases[] = {
      {{"--lang", "de"}, {"parTankShape=FLACHE decke"}, "parTankShape", 4},
      {{"--lang", "de"}, {"parTankShape=sphere"}, "parTankShape", 5},  // English text too
      {{}, {"parTankShape=245"}, "parTankShape", 245},
      {{}, {"parEmptyCalibration=20"}, "parEmptyCalibration", 20.0},
      {{}, {"parEmptyCalibration=0"}, "parEmptyCalibration", 0.0},
      // The limit in the unit the edit before it chose.
      {{}, {"parDistanceUnit=44", "parEmptyCalibration=65.6"}, "parDistanceUnit", 44},
      {{}, {"tag=TANK 1 L"}, "tag", "TANK 1 L"},
      {{}, {"message=" + std::string(32, 'M')}, "message", std::string(32, 'M')},
      {{}, {"date=2024-02-29"}, "date", "2024-02-29"},
  };
  for (const auto& c : cases) {
    const auto r = Ddhost(SessionArgs(c.options, c.edits));
    ASSERT_EQ(r.code, 0) << c.edits.back() << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.edits.back();
    const auto j = r.Json();
    EXPECT_EQ(j["device"][c.name], c.device) << c.edits.back();
    EXPECT_TRUE(j["refusals"].empty()) << c.edits.back() << ": " << j["refusals"].dump();
  }
}

TEST(EditValue, SetOnlyWarnsAndSetsTheValue) {
  // The calibration is checked against the device's measuring distance, so
  // it fits; the operation code does not and is set all the same.
  const auto r = Ddhost({"--json", "--set", "parEmptyCalibration=10", "--set",
                         "parOperationCode=1.5", "session", "--edit", "tag=ABC"});
  // The device takes no 1.5 and stays locked: it refuses the tag (exit 3).
  ASSERT_EQ(r.code, 3) << r.err;
  EXPECT_EQ(r.err, "ddhost: warning: parOperationCode: '1.5' is not a whole number\n");
  EXPECT_EQ(r.Json()["values"]["parOperationCode"], 1.5);
}

}  // namespace
}  // namespace gnx::tools
