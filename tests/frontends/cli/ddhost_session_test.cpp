// ddhost against the simulated transmitter: the basic-setup page, and the
// session sequences with their JSON.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "frontends/cli/ddhost_app.h"
#include "tests/support/ddhost_binary.h"
#include "tests/support/ddhost_runner.h"

namespace gnx::tools {
namespace {

using nlohmann::ordered_json;

using gnx::testing::Ddhost;

std::vector<std::string> PageNames(const ordered_json& page) {
  std::vector<std::string> out;
  for (const auto& item : page.at("page").at("items")) out.push_back(item.value("name", ""));
  return out;
}

TEST(DdhostPage, ShowsTheBasicSetupAsReadFromTheDevice) {
  auto r = Ddhost({});
  ASSERT_EQ(r.code, 0) << r.err;
  // Who answered, then the page.
  EXPECT_EQ(r.out.rfind("tag: SONDARO | device: Orvanta KRT6xx, id 012345, rev. 5 | polling "
                        "address: 0\n\nbasic setup\n",
                        0),
            0u)
      << r.out;
  // Values read from the transmitter, with enumeration texts and units;
  // everything read-only while the device is locked, and it says so.
  const std::string locked = "  [read-only: the device is locked]\n";
  EXPECT_NE(r.out.find("  tag no.: TANK 1 LEVEL" + locked), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  media type: liquid" + locked), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  empty calibr.: 20.000 m" + locked), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  protocol+sw-no.: HART5 SW V05.01  [read-only]\n"), std::string::npos);

  // In WHG mode the menu keeps everything read-only, and says why.
  r = Ddhost({"--set", "parOperationMode=1", "--set", "parOperationCode=658"});
  EXPECT_NE(r.out.find("  media type: liquid  [read-only: the device is in WHG mode]\n"),
            std::string::npos)
      << r.out;

  // Unlocked (host and device), in German: writable items lose the mark.
  r = Ddhost({"--lang", "de", "--set", "parOperationCode=658"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("  Mediumtyp: flüssig\n"), std::string::npos) << r.out;
}

TEST(DdhostPage, LeavesOutWhatIsNotValidNow) {
  const auto liquid = ordered_json::parse(Ddhost({"--json"}).out);
  EXPECT_EQ(liquid.at("connected"), true);
  const auto names = PageNames(liquid);
  EXPECT_NE(std::find(names.begin(), names.end(), "parProcessCondition"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "parProcessConditionSolid"), names.end());

  // The device holds a solid medium: the page follows the value read.
  const auto solid = ordered_json::parse(Ddhost({"--json", "--set", "parMediaType=1"}).out);
  const auto solid_names = PageNames(solid);
  EXPECT_EQ(std::find(solid_names.begin(), solid_names.end(), "parProcessCondition"),
            solid_names.end());
  EXPECT_NE(std::find(solid_names.begin(), solid_names.end(), "parProcessConditionSolid"),
            solid_names.end());
}

// A read of the page the device does not answer: the value is not shown as
// the device's, the JSON names it, and the exit code says the page is not
// whole. An offline page has no polling address to connect on.
TEST(DdhostPage, WhatTheDeviceDidNotGiveIsNotShownAndFails) {
  const auto text = gnx::testing::RunDdhostBinary({"session", "--fail-send", "13:none"});
  EXPECT_EQ(text.code, 3) << text.err;
  EXPECT_EQ(text.out.rfind("tag: (not read) | device: Orvanta KRT6xx", 0), 0U) << text.out;

  const auto json = gnx::testing::RunDdhostBinary({"--json", "session", "--fail-send", "13:none"});
  EXPECT_EQ(json.code, 3) << json.err;
  const auto j = ordered_json::parse(json.out);
  EXPECT_FALSE(j.at("header").contains("tag")) << j.at("header");
  EXPECT_EQ(j.at("unread"), ordered_json::array({"tag"}));

  const auto offline =
      gnx::testing::RunDdhostBinary({"--offline", "session", "--polling-address", "3"});
  EXPECT_EQ(offline.code, 2);
  EXPECT_NE(offline.err.find("--offline has no polling address"), std::string::npos) << offline.err;
}

TEST(DdhostSession, UploadAndEditsReportValuesDeviceAndSteps) {
  auto r = Ddhost(
      {"--json", "session", "--upload", "--edit", "parOperationCode=658", "--edit", "tag=ABC"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = ordered_json::parse(r.out);
  for (const char* key : {"values", "device", "steps", "refused", "refusals", "stopped"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_EQ(j.at("refused"), false);
  EXPECT_EQ(j.at("device").at("tag"), "ABC");
  EXPECT_EQ(j.at("values").at("tag"), "ABC");
  EXPECT_EQ(j.at("device").at("parOperationCode"), 658);
  EXPECT_EQ(j.at("values").at("parDistanceUnit"), 45);
  ASSERT_FALSE(j.at("steps").empty());
  EXPECT_EQ(j.at("steps").at(0).at("command"), 0);  // the connection
  bool init_upload = false;
  for (const auto& s : j.at("steps"))
    init_upload = init_upload || s.value("method", "") == "__GNX__init_upload";
  EXPECT_TRUE(init_upload);
}

TEST(DdhostSession, ADownloadToTheProtectedModeIsRefused) {
  auto r = Ddhost({"--json", "--set", "parOperationMode=1", "session", "--upload", "--download"});
  ASSERT_EQ(r.code, 3) << r.err;
  const auto j = ordered_json::parse(r.out);
  EXPECT_EQ(j.at("refused"), true);
  EXPECT_EQ(j.at("reason"),
            "Download aborted, device is in WHG Mode.|de|Download abgebrochen: das Gerät ist in "
            "WHG Mode");
  r = Ddhost({"--lang", "de", "--set", "parOperationMode=1", "session", "--upload", "--download"});
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.out.find("Download abgelehnt: Download abgebrochen: das Gerät ist in WHG Mode\n"),
            std::string::npos)
      << r.out;
}

TEST(DdhostSession, BadEditsAreUsageErrors) {
  for (const auto& bad : {"tag", "=1", "nosuchvariable=1", "parDistanceUnit=metres"}) {
    const auto r = Ddhost({"session", "--edit", bad});
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
}  // namespace gnx::tools
