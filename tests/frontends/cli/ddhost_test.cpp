/*
 * Runs the ddhost command-line tool in-process through the Ddhost runner and checks its exit code,
 * standard output and standard error for the registry, info, describe, name lookup, trace and
 * argument paths. Each test builds an argument list, calls Ddhost and, with --json, parses the
 * output through Json(). Exit code 0 is success, 2 is a usage error with a single line on standard
 * error and nothing on standard output, and 3 is a refused request whose JSON still comes out.
 */
#include "frontends/cli/ddhost_app.h"
#include "tests/support/ddhost_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

namespace gnx::tools {
namespace {

using gnx::testing::Ddhost;

TEST(DdhostCli, RegistryListsEveryKindInRegistrationOrder) {
  auto r = Ddhost({"--json", "registry"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto j = r.Json();
  // The seven counts add up to 498 (327+26+63+33+26+9+14), the same bound that the --unbuilt test
  // below checks.
  const std::pair<const char*, std::size_t> counts[] = {
      {"variable", 327}, {"command", 26}, {"menu", 63},      {"method", 33},
      {"relation", 26},  {"array", 9},    {"collection", 14}};
  for (const auto& [kind, count] : counts) EXPECT_EQ(j[kind].size(), count) << kind;
  EXPECT_EQ(j["variable"][0], "parDVPBasicSetup2S");
  EXPECT_EQ(j["command"][25], "write_index_parameter");
  // Relations 2 and 3 have kind 6 and every other one has kind 5; describe reports
  // parDistanceUnit_relation as kind 6 too.
  for (std::size_t i = 0; i < 26; ++i) {
    EXPECT_EQ(j["relation"][i]["kind"], (i == 2 || i == 3) ? 6 : 5) << i;
  }
  EXPECT_EQ(j["relation"][2]["name"], "parCustomerUnit_relation");

  // Naming a kind after "registry" keeps only that kind in the output, and --json is still
  // accepted after the subcommand.
  auto only = Ddhost({"registry", "array", "--json"}).Json();
  EXPECT_EQ(only.size(), 1u);
  EXPECT_EQ(only["array"][0], "hart_var");
}

TEST(DdhostCli, InfoGivesEveryIdentityMember) {
  auto r = Ddhost({"--json", "info"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto j = r.Json();
  EXPECT_EQ(j["DeviceDescription"], "Level (Microwave)");
  EXPECT_EQ(j["DeviceName"], "Sondaro T / KRT 60x / V5.xx");
  EXPECT_EQ(j["ExternalHelpFile"], "");
  EXPECT_EQ(j["GetLocalVersion"], " 1.4.188.39");
  EXPECT_EQ(j["ManufacturerName"], "Orvanta");
  EXPECT_EQ(j["ServerName"], "GNX5D_4A_0501.dll");
  EXPECT_EQ(j["ServerPath"], "/opt/dd/bin");
  // The keys are numbers written as strings, "-1" among them, and an empty string marks an entry
  // with no method.
  EXPECT_EQ(j["StdMenuEntry"].size(), 15u);
  EXPECT_EQ(j["StdMenuEntry"]["-1"], "");
  EXPECT_EQ(j["StdMenuEntry"]["12"], "__GNX__connection_menu");
  EXPECT_EQ(j["ExtMenuEntry"], 0);
  EXPECT_EQ(j["DeviceIcon"], nlohmann::ordered_json::parse(
                                 R"({"resource":101,"width":48,"height":48,"bitsPerPixel":24})"));
  EXPECT_EQ(j["ManufacturerIcon"],
            nlohmann::ordered_json::parse(
                R"({"resource":100,"width":32,"height":32,"bitsPerPixel":24})"));
}

TEST(DdhostCli, NamesOutsideTheRegistryComeBackUntouched) {
  for (const char* cmd : {"var", "cmd", "menu", "collection", "array", "relation", "method"}) {
    auto r = Ddhost({"--json", cmd, "ISONLINE"});
    ASSERT_EQ(r.code, 3) << cmd << r.err;  // an unregistered name is refused, with its JSON
    auto j = r.Json();
    EXPECT_EQ(j["found"], false) << cmd;
    EXPECT_FALSE(j.contains("label")) << cmd;
  }
  // For a name that is not found, the validity shown is the one given by --initial-validity.
  auto r = Ddhost({"--json", "--initial-validity", "false", "var", "no_such"});
  EXPECT_EQ(r.Json()["validity"], false);
}

TEST(DdhostCli, TraceShowsTheHostCallsOfTheRequest) {
  auto j = Ddhost({"--json", "--trace", "var", "nothing"}).Json();
  ASSERT_TRUE(j.contains("trace"));
  ASSERT_EQ(j["trace"].size(), 1u);  // only the validity read of the untouched object
  EXPECT_NE(j["trace"][0].get<std::string>().find(".Validity()"), std::string::npos);
}

TEST(DdhostCli, BadArgumentsGiveOneLineAndExitCodeTwo) {
  // In order: an unknown subcommand, --set without "=", --set with an empty name, --set naming no
  // registered variable, an unknown language, a validity that is not true or false, an unlock code
  // the option refuses, and var without a name.
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"},
      {"--set", "parOperationCode", "var", "tag"},
      {"--set", "=5", "var", "tag"},
      {"--set", "no_such_variable=5", "var", "tag"},
      {"--lang", "xx", "info"},
      {"--initial-validity", "maybe", "info"},
      {"--download-unlock-code", "70000", "info"},
      {"var"},
  };
  for (const auto& args : cases) {
    auto r = Ddhost(args);
    EXPECT_EQ(r.code, 2) << args[0];
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    // The first newline being the last character means standard error holds exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST(DdhostCli, SetAcceptsNumbersForRegisteredVariables) {
  // A value with a fraction, such as 1.5, is accepted as well as whole numbers.
  EXPECT_EQ(
      Ddhost({"--set", "parOperationCode=658", "--set", "PrintActivate=1.5", "var", "tag"}).code,
      0);
}

TEST(DdhostCli, UnbuiltListsRegisteredItemsWithoutBuilders) {
  auto j = Ddhost({"--json", "registry", "--unbuilt"}).Json();
  std::size_t total = 0;
  for (const auto& [kind, items] : j.items()) {
    total += items.size();
    for (const auto& item : items) EXPECT_FALSE(item["missing"].empty());
  }
  EXPECT_LE(total, 498u);  // never more than what is registered
}

TEST(DdhostCli, DescribeAnswersForEveryRegisteredItem) {
  auto r = Ddhost({"--json", "describe"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto j = r.Json();
  EXPECT_EQ(j["variable"].size(), 327u);
  EXPECT_EQ(j["relation"]["parDistanceUnit_relation"]["kind"], 6);
  EXPECT_EQ(j["relation"]["parMediaType_refresh"]["kind"], 5);
}

TEST(DdhostCli, ReadableOutputShowsTheChosenLanguage) {
  auto r = Ddhost({"info"});
  ASSERT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("DeviceName: Sondaro T / KRT 60x / V5.xx\n"), std::string::npos);
}

}  // namespace
}  // namespace gnx::tools
