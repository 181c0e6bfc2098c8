/*
 * Tests ddhost's run subcommand through the Ddhost runner, which returns the exit code, stdout and
 * stderr. The tests check the keys of the JSON report, its readable and German forms, exit code 2
 * with a single error line for bad arguments, and the exact builtin call sequence of description
 * methods under --set and --fail-send. They also check that an abort runs the registered abort
 * methods and keeps what was saved before it. The RunJson fixture runs test-supplied method bodies
 * through a RefHost built with those bodies and clears them after each test.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "frontends/cli/ddhost_app.h"
#include "refhost/ref_host.h"
#include "tests/refhost/method_bodies.h"
#include "tests/support/ddhost_runner.h"
#include "views/run_json.h"

namespace gnx::tools {
namespace {

using gnx::testing::Ddhost;

TEST(DdhostRun, AnswersEveryKeyForARegisteredMethod) {
  // Passes every option run accepts in one call, so each key of the report should be present.
  auto r = Ddhost({"--json", "run", "read_MaxDist", "--answer", "abort", "--answer", "yes",
                   "--fail-send", "175/2@3", "--fail-send", "38", "--trace"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto j = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(j["name"], "read_MaxDist");
  // For a method that exists, "found" is left out; the unknown method below shows it as false.
  EXPECT_FALSE(j.contains("found"));
  EXPECT_TRUE(j["calls"].is_array());
  EXPECT_TRUE(j["saved"].is_object());
  EXPECT_TRUE(j["abortMethods"].is_array());
  EXPECT_TRUE(j["aborted"].is_boolean());
  EXPECT_TRUE(j["trace"].is_array());

  // An unknown method still yields a parseable report, with no calls and not aborted.
  auto unknown = nlohmann::ordered_json::parse(Ddhost({"--json", "run", "no_such"}).out);
  EXPECT_EQ(unknown["found"], false);
  EXPECT_EQ(unknown["calls"], nlohmann::ordered_json::array());
  EXPECT_EQ(unknown["aborted"], false);

  auto readable = Ddhost({"run", "read_MaxDist"});
  ASSERT_EQ(readable.code, 0) << readable.err;
  // rfind with position 0 only matches at the start, so this checks the output begins with the
  // name line.
  EXPECT_EQ(readable.out.rfind("name: read_MaxDist\n", 0), 0u) << readable.out;
  EXPECT_NE(readable.out.find("\naborted: false\n"), std::string::npos) << readable.out;

  // ddhost's own words in the chosen language, as the description's texts are.
  readable = Ddhost({"--lang", "de", "run", "Restart_Device", "--answer", "abort"});
  // The run answered with abort exits with 3, and its report is still printed.
  EXPECT_EQ(readable.code, 3);
  // The labels Name, Frage, Aufrufe and abgebrochen, and the answer abbrechen, replace ddhost's
  // English words under --lang de.
  EXPECT_EQ(readable.out.rfind("Name: Restart_Device\nFrage: ", 0), 0u) << readable.out;
  EXPECT_NE(readable.out.find(" -> abbrechen\nAufrufe:\n"), std::string::npos) << readable.out;
  EXPECT_NE(readable.out.find("\nabgebrochen: true\n"), std::string::npos) << readable.out;
}

TEST(DdhostRun, BadArgumentsGiveOneLineAndExitCodeTwo) {
  // Each case is malformed: no method name, an unknown answer, an answer with no value, an empty
  // or malformed --fail-send, a --fail-send of 300000, or a --set of an unknown variable.
  const std::vector<std::vector<std::string>> cases = {
      {"run"},
      {"run", "read_MaxDist", "--answer", "maybe"},
      {"run", "read_MaxDist", "--answer"},
      {"run", "read_MaxDist", "--fail-send", ""},
      {"run", "read_MaxDist", "--fail-send", "38/x"},
      {"run", "read_MaxDist", "--fail-send", "38@0"},
      {"run", "read_MaxDist", "--fail-send", "38", "--fail-send", "300000"},
      {"--set", "no_such=1", "run", "read_MaxDist"},
  };
  for (const auto& args : cases) {
    auto r = Ddhost(args);
    EXPECT_EQ(r.code, 2) << args.back();
    // Nothing may reach stdout when the arguments are rejected.
    EXPECT_TRUE(r.out.empty());
    ASSERT_FALSE(r.err.empty());
    // The first newline must be the last character, so the error is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST(DdhostRun, RunsTheDescriptionsMethodWithSetValuesAndSettings) {
  // A --set of a device parameter sets the simulated transmitter too: the
  // code read back from it is 9.
  auto r = Ddhost({"--json", "--download-unlock-code", "4711", "--set", "parOperationCode=9", "run",
                   "__GNX__pre_download"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto j = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> calls;
  // Each call is flattened to its name followed by its dumped JSON arguments, so the whole
  // sequence compares as strings.
  for (const auto& c : j["calls"]) calls.push_back(c["fn"].get<std::string>() + c["args"].dump());
  // The method backs up the code read back as 9 from the --set, then writes the download unlock
  // code 4711 and sends command 175.
  const std::vector<std::string> expected = {
      R"(PutInt["DownloadActive",1])",
      R"(SetReactionB[255,0])",
      R"(SetReactionF[0])",
      R"(PutInt["variable_array_index",13])",
      R"(SendTransaction[174,1])",
      R"(GetAbortFlag[])",
      R"(SaveValues[])",
      R"(SendTransaction[174,4])",
      R"(GetAbortFlag[])",
      R"(GetLong["parOperationCode_DIAGNOSTIC"])",
      R"(PutLong["parOperationCode_BACKUP",9])",
      R"(PutInt["variable_array_index",46])",
      R"(SendTransaction[174,1])",
      R"(GetAbortFlag[])",
      R"(PutLong["parOperationCode_DIAGNOSTIC",4711])",
      R"(SendTransaction[175,4])",
      R"(GetAbortFlag[])",
      R"(SaveValues[])",
  };
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(j["saved"]["parOperationCode_BACKUP"], 9);
  // The device's echo of the new code replaced the pending value before the
  // SaveValues: it is current, not saved.
  EXPECT_FALSE(j["saved"].contains("parOperationCode_DIAGNOSTIC"));

  auto aborted = nlohmann::ordered_json::parse(
      Ddhost({"--json", "run", "ReadTableFromDevice_StdLin", "--fail-send", "174/2@9"}).out);
  EXPECT_EQ(aborted["aborted"], true);
  EXPECT_EQ(aborted["abortMethods"],
            nlohmann::ordered_json::array({"abort_ReadTableFromDevice_StdLin"}));
  EXPECT_EQ(aborted["saved"]["StatusCallback_StdLin"], 21);
  EXPECT_EQ(aborted["saved"]["Lin2index"], 219);  // point 220 was never saved
}

// A run of a body of the test's own, through the same description as ddhost.
class RunJson : public ::testing::Test {
 protected:
  // Bodies() is shared across tests, so it is cleared to keep one test's bodies from taking over
  // the next test's methods.
  void TearDown() override { testing::Bodies().clear(); }
  // The builders include the test bodies, so the method names below resolve to the lambdas this
  // test registers.
  refhost::RefHost host{{.builders = &testing::BuildersWithTestBodies()}};
};

TEST_F(RunJson, ShowsArgumentsAsTheMethodPassedThem) {
  // The kernel value is what GetInt reads back, which is why 658 shows as its result.
  host.kernel->SetValue("parOperationCode", 658);
  // Only this abort body writes and saves, so "saved" holds just its float.
  testing::Bodies()["abort_ReadTableFromDevice_StdLin"] = [](const auto&, host::IBuiltins& b) {
    b.PutFloat("parFilterConstMin", 2.5f);
    b.SaveValues();
  };
  // The failed send of 38 returns 1. AbortCheck then reads the abort flag and the abort list, and
  // runs the abort body that was registered before the send.
  testing::Bodies()["read_MaxDist"] = [](const common::MethodRun& run, host::IBuiltins& b) {
    b.SetPromptItems(run.ctx.factory.CreateCollection());
    b.GetInt("parOperationCode");
    auto status = run.ctx.factory.CreateStatusBytes();
    status->SetSize(3);
    b.AddAbortMethod("abort_ReadTableFromDevice_StdLin");
    b.SendWithStatus(38, status);
    testing::AbortCheck(run, b);
  };
  auto j = gnx::tools::RunJson(RunMethodRequest(
      host, {.name = "read_MaxDist", .answers = {}, .failures = {refhost::ParseFailRule("38")}}));
  const auto expected = nlohmann::ordered_json::parse(R"({
    "name": "read_MaxDist",
    "calls": [
      {"fn": "SetPromptItems", "args": [{"class": "Collection", "count": 0}], "result": null},
      {"fn": "GetInt", "args": ["parOperationCode"], "result": 658},
      {"fn": "AddAbortMethod", "args": ["abort_ReadTableFromDevice_StdLin"], "result": 0},
      {"fn": "SendWithStatus", "args": [38, {"class": "StatusBytes", "bytes": [0, 0, 0]}],
       "result": 1},
      {"fn": "GetAbortFlag", "args": [], "result": true},
      {"fn": "AbortMethods", "args": [], "result": {"class": "RefList", "count": 1}},
      {"fn": "PutFloat", "args": ["parFilterConstMin", 2.5], "result": 0},
      {"fn": "SaveValues", "args": [], "result": 0}
    ],
    "saved": {"parFilterConstMin": 2.5},
    "abortMethods": ["abort_ReadTableFromDevice_StdLin"],
    "aborted": true
  })");
  EXPECT_EQ(j, expected) << j.dump(2);

  std::ostringstream readable;
  // PrintRun renders the same JSON with English labels, showing object arguments in short form
  // such as Collection(0) and StatusBytes[0,0,0].
  PrintRun(readable, j, "en");
  EXPECT_EQ(readable.str(),
            "name: read_MaxDist\n"
            "calls:\n"
            "  SetPromptItems(Collection(0))\n"
            "  GetInt(\"parOperationCode\") -> 658\n"
            "  AddAbortMethod(\"abort_ReadTableFromDevice_StdLin\") -> 0\n"
            "  SendWithStatus(38, StatusBytes[0,0,0]) -> 1\n"
            "  GetAbortFlag() -> true\n"
            "  AbortMethods() -> RefList(1)\n"
            "  PutFloat(\"parFilterConstMin\", 2.5) -> 0\n"
            "  SaveValues() -> 0\n"
            "saved:\n"
            "  parFilterConstMin = 2.5\n"
            "abortMethods:\n"
            "  abort_ReadTableFromDevice_StdLin\n"
            "aborted: true\n");
}

}  // namespace
}  // namespace gnx::tools
