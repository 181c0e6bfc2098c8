// Sessions keep their word, seen through the ddhost program: every value an
// edit changed reaches the device before anything is re-read, a table the
// device does not take is reported, the host writes only what the handling
// opens, the device is found on its own polling address, and the exit code
// says whether everything asked for happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>

#include "common/multilingual.h"
#include "tests/support/ddhost_binary.h"

namespace gnx::testing {
namespace {

using nlohmann::ordered_json;

// The index of the last step that sends `command` for `variable`; -1 if none.
long LastStep(const ordered_json& steps, int command, const std::string& variable) {
  long at = -1;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].value("command", -1) == command && steps[i].value("for", "") == variable) {
      at = static_cast<long>(i);
    }
  }
  return at;
}

TEST(SessionWord, WhatAnEditsActionsChangedReachesTheDeviceBeforeTheRefresh) {
  const auto p = RunDdhostBinary({"--json", "--set", "parOperationCode=658", "session", "--upload",
                                  "--edit", "tag=NEWTAG", "--edit", "parProcessCondition=1"});
  ASSERT_EQ(p.code, 0) << p.err;
  const auto j = p.Json();
  EXPECT_EQ(j["device"]["tag"], "NEWTAG");
  EXPECT_EQ(j["device"]["parTagNumber"], "NEWTAG");  // copied by the post-edit action
  EXPECT_EQ(j["values"]["parOutputDamping"], 10.0);  // set by the post-edit action...
  EXPECT_EQ(j["device"]["parOutputDamping"], 10.0);  // ...written, and not read over
  const auto& steps = j["steps"];
  const long condition = LastStep(steps, 175, "parProcessCondition");
  const long damping = LastStep(steps, 175, "parOutputDamping");
  ASSERT_GE(condition, 0);
  ASSERT_GT(damping, condition);  // in the order the edit changed them
  for (long i = condition; i < damping; ++i) EXPECT_NE(steps[i].value("command", -1), 174) << i;
  // Each edit lists what it wrote, with labels and old and new values.
  const auto& ops = j["operations"];
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1]["operation"], "edit");
  EXPECT_EQ(ops[1]["result"], "done");
  ASSERT_EQ(ops[1]["writes"].size(), 2u);
  EXPECT_EQ(ops[1]["writes"][1]["variable"], "parTagNumber");
  EXPECT_EQ(ops[1]["writes"][1]["result"], "written");
  EXPECT_TRUE(j["refusals"].empty());

  // Read by people, in German: label, old and new value, unit.
  const auto de = RunDdhostBinary({"--lang", "de", "--set", "parOperationCode=658", "session",
                                   "--upload", "--edit", "parProcessCondition=1"});
  ASSERT_EQ(de.code, 0) << de.err;
  EXPECT_NE(de.out.find("Bearbeitung parProcessCondition: erledigt\n"), std::string::npos)
      << de.out;
  EXPECT_NE(de.out.find(" -> 10.0 s  [geschrieben]\n"), std::string::npos) << de.out;
}

TEST(SessionWord, ATableTheDeviceDoesNotTakeIsReportedAsNotWritten) {
  const auto p = RunDdhostBinary({"--json", "session", "--upload", "--write-table"});
  EXPECT_EQ(p.code, 3) << p.err;
  const auto j = p.Json();
  EXPECT_EQ(j["refused"], true);
  EXPECT_EQ(j["stopped"], false);
  EXPECT_EQ(j["reason"].get<std::string>().rfind(
                "|en|table not written: the device did not accept table entry (linearisation: "
                "linear)|de|",
                0),
            0u)
      << j["reason"];
  EXPECT_EQ(j["operations"].back()["operation"], "writeTable");
  EXPECT_EQ(j["operations"].back()["result"], "refused");
  EXPECT_EQ(j["values"]["StatusCallback_StdLin"], 21);  // INVALID
  EXPECT_EQ(j["device"]["parLinearisation"], 0);
  // The locked device's refusals inside the method are listed.
  ASSERT_FALSE(j["refusals"].empty());
  for (const auto& r : j["refusals"]) {
    EXPECT_EQ(r["method"], "WriteTableToDevice_StdLin");
    EXPECT_EQ(r["responseCode"], 7);
    EXPECT_EQ(common::SegmentFor(r["text"].get<std::string>(), "de"), "Schreibschutz aktiv");
  }
}

// A table write whose method went on past commands the device refused is
// not written, whether the device was locked or only some points failed.
TEST(SessionWord, ATableWriteWithRefusedCommandsIsNotReportedWritten) {
  const struct {
    std::vector<std::string> sets;
    std::size_t refused;
  } cases[] = {{{}, 37}, {{"--set", "parOperationCode=658"}, 2}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"--json"};
    args.insert(args.end(), c.sets.begin(), c.sets.end());
    args.insert(args.end(), {"session", "--write-table", "--fail-send", "174@2:code=64"});
    const auto p = RunDdhostBinary(args);
    EXPECT_EQ(p.code, 3) << p.err;
    const auto j = p.Json();
    const auto& table = j["operations"].back();
    EXPECT_EQ(table["result"], "refused");
    EXPECT_EQ(common::SegmentFor(table["reason"].get<std::string>(), "en"),
              "table not written whole: the device did not take " + std::to_string(c.refused) +
                  " of the transfer's 38 commands");
    EXPECT_EQ(j["refused"], true);
    EXPECT_EQ(j["refusals"].size(), c.refused);

    args.erase(args.begin());  // read by people
    const auto text = RunDdhostBinary(args);
    EXPECT_EQ(text.code, 3);
    EXPECT_EQ(text.out.find("table written"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("table not written whole"), std::string::npos) << text.out;
  }
}

TEST(SessionWord, ADownloadWritesOnlyWhatTheHandlingOpens) {
  const auto p = RunDdhostBinary(
      {"--json", "--set", "parOperationCode=658", "session", "--upload", "--download"});
  ASSERT_EQ(p.code, 0) << p.err;
  const auto j = p.Json();
  EXPECT_TRUE(j["refusals"].empty()) << j["refusals"];
  for (const char* read_only : {"parMeasuredLevel", "parMeasuredDistance", "parEchoQuality"}) {
    EXPECT_EQ(LastStep(j["steps"], 175, read_only), -1) << read_only;
  }
  const auto& download = j["operations"].back();
  EXPECT_EQ(download["result"], "done");
  std::size_t written = 0;
  for (const auto& w : download["writes"]) written += w["result"] == "written" ? 1 : 0;
  EXPECT_GT(written, 40u);
}

TEST(SessionWord, TheDeviceIsFoundOnItsOwnPollingAddress) {
  auto p = RunDdhostBinary({"--json", "--set", "parCommAddress=5", "session", "--upload"});
  ASSERT_EQ(p.code, 0) << p.err;
  auto j = p.Json();
  EXPECT_EQ(j["connected"], true);
  EXPECT_EQ(j["pollingAddress"], 5);
  for (int a = 0; a < 5; ++a) {  // command 0 on 0 to 4 found nobody
    EXPECT_EQ(j["steps"][a]["command"], 0);
    EXPECT_EQ(j["steps"][a]["replied"], false) << a;
  }
  EXPECT_EQ(j["steps"][5]["replied"], true);

  // Asked on another address, nobody answers: nothing happens, and it says so.
  p = RunDdhostBinary(
      {"--json", "--set", "parCommAddress=5", "session", "--polling-address", "0", "--upload"});
  EXPECT_EQ(p.code, 3);
  j = p.Json();
  EXPECT_EQ(j["connected"], false);
  EXPECT_EQ(j["steps"].size(), 1u);
  EXPECT_NE(j["reason"].get<std::string>().find("no device answered on polling address 0"),
            std::string::npos);
}

TEST(SessionWord, ExitCodesTellWhatHappened) {
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"var", "tag"}, 0},
      {{"--set", "parOperationCode=658", "session", "--upload", "--edit", "parTankShape=2",
        "--download"},
       0},
      {{"frobnicate"}, 2},
      {{"session", "--edit", "parTankShape=7"}, 2},         // not a tank shape: nothing sent
      {{"var", "no_such_variable"}, 3},                     // not registered
      {{"run", "Restart_Device", "--answer", "abort"}, 3},  // aborted
      {{"--set", "parOperationMode=1", "session", "--download"}, 3},  // refused
      {{"session", "--edit", "parTankShape=2"}, 3},  // read-only while locked: not sent
      {{"session", "--edit", "tag=ABC"}, 3},         // the locked device refuses it
  };
  for (const auto& c : cases) {
    const auto p = RunDdhostBinary(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(p.code, c.code) << line << "\n" << p.err << p.out.substr(0, 400);
  }
}

TEST(SessionWord, AReadOnlyEditSaysWhyAndSendsNothing) {
  const auto p = RunDdhostBinary({"--json", "session", "--edit", "parTankShape=2"});
  ASSERT_EQ(p.code, 3);
  const auto j = p.Json();
  EXPECT_EQ(j["operations"][0]["result"], "refused");
  EXPECT_EQ(common::SegmentFor(j["reason"].get<std::string>(), "en"),
            "parTankShape is read-only: the device is locked; nothing was sent");
  // The connection and the reads of what decides (the lock): nothing written.
  for (const auto& s : j["steps"]) {
    const int command = s.value("command", 0);
    EXPECT_TRUE(command == 0 || command == 174) << s.dump();
  }
}

// Every example of the README runs as written and ends as its text says
// (exit 0 unless the line ends in "# exit N").
TEST(ReadmeExamples, RunAsWritten) {
  std::ifstream readme(std::string(GNX_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme) << "README.md";
  const std::regex example(R"(^build/default/ddhost (.*?)\s*(# exit (\d))?$)");
  // The examples' files go to a folder of their own, new for each run.
  char dir[] = "/tmp/ddhost-readme.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const auto was = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::string line;
  int ran = 0;
  while (std::getline(readme, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, example)) continue;
    std::vector<std::string> args;
    std::istringstream words(m[1].str());
    std::string word;
    while (words >> std::quoted(word)) args.push_back(word);
    const int expected = m[3].matched ? std::stoi(m[3].str()) : 0;
    const auto p = RunDdhostBinary(args);
    EXPECT_EQ(p.code, expected) << line << "\n" << p.err;
    ++ran;
  }
  std::filesystem::current_path(was);
  std::filesystem::remove_all(dir);
  EXPECT_GE(ran, 5);
}

}  // namespace
}  // namespace gnx::testing
