// The setup parameters as ddhost shows them.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "frontends/cli/ddhost_app.h"

namespace gnx::tools {
namespace {

// Runs ddhost in process with command-line arguments and compares the JSON it prints for setup
// parameters. Var requires exit code 0, shows stderr on failure and parses stdout as ordered JSON,
// and each call starts only from its own --set values. The tests cover the full parTubeDiameter
// record with distance-unit code 44, its unlocked record in millimetres, and the reduced record of
// a setup-step flag.
nlohmann::ordered_json Var(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  EXPECT_EQ(RunDdhost(args, out, err, "/opt/dd/bin/ddhost"), 0) << err.str();
  return nlohmann::ordered_json::parse(out.str());
}

TEST(SetupDdhost, PipeDiameterInFeetShowsInchLimits) {
  // The inch limits are the millimetre ones over 25.4: 1 / 25.4 = 0.03937... and 10000 / 25.4 =
  // 393.70.... Without an unlock code write is false, and with no tank shape set validity is
  // false.
  const auto expected = nlohmann::ordered_json::parse(R"({
    "name": "parTubeDiameter",
    "label": "|en|pipe diameter|de|Rohrdurchmesser|fr|Diamètre du tube|es|diámetro tubo|it|diametro tubo|nl|buisdiameter",
    "help": "|en|inner diameter of\r\nbypass/stilling well|de|Innendurchmesser von\r\nBypass/Schwallrohr|fr|diamètre intérieur du\r\nbypass/tube de mesure|es|diámetro interior del\r\nbypass/tubo tranquilizador|it|diametro interno del\r\nbypass/tubo di calma|nl|binnendiameter van\r\nbypass/peilbuis",
    "class": [8],
    "handling": {"read": true, "write": false},
    "type": {
      "code": 0,
      "scalingFactor": 1.0,
      "displayFormat": "9.3f",
      "editFormat": "9.3f",
      "min": {"0": 0.03937007874015748},
      "max": {"0": 393.7007874015748}
    },
    "constantUnit": "inch",
    "validityFromAttrs": false,
    "validity": false,
    "errorLog": []
  })");
  EXPECT_EQ(Var({"--json", "var", "parTubeDiameter", "--set", "parDistanceUnit=44"}), expected);

  // Unlocked, in a stilling well, with the unit not read yet.
  auto j = Var({"--json", "var", "parTubeDiameter", "--set", "parOperationCode=658", "--set",
                "parTankShape=3"});
  EXPECT_EQ(j["handling"]["write"], true);
  EXPECT_EQ(j["constantUnit"], "mm");
  EXPECT_EQ(j["type"]["min"]["0"], 1.0);
  EXPECT_EQ(j["type"]["max"]["0"], 10000.0);
  EXPECT_EQ(j["validity"], true);
}

TEST(SetupDdhost, SetupStepFlagShowsOnlyItsValidity) {
  auto j = Var({"--json", "var", "parDVPBasicSetup3_2_DomeS", "--set", "parMediaType=1", "--set",
                "parVesselSilo=4"});
  EXPECT_FALSE(j.contains("label"));
  EXPECT_EQ(j["class"], nlohmann::ordered_json::parse("[12]"));
  // The flag is neither readable nor writable, yet reports validity true for parMediaType 1 with
  // parVesselSilo 4.
  EXPECT_EQ(j["handling"], nlohmann::ordered_json::parse(R"({"read":false,"write":false})"));
  EXPECT_EQ(j["type"]["code"], 2);
  EXPECT_EQ(j["type"]["size"], 2);
  EXPECT_EQ(j["validity"], true);
}

}  // namespace
}  // namespace gnx::tools
