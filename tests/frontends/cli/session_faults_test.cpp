// Faults cost no data, seen through the ddhost program with faults put on the
// wire (--fail-send): a read that fails is reported and never written back, a
// host that holds nothing downloads nothing, a download that stops says what
// reached the device and gives the device its lock back, an odd date travels
// back as it came, communication errors are told as such, converted values
// are read again, and a value too wide for its field is never cut.
#include <gtest/gtest.h>

#include <string>

#include "common/multilingual.h"
#include "tests/support/ddhost_binary.h"

namespace gnx::testing {
namespace {

using nlohmann::ordered_json;

// The device as it leaves the factory, as a session shows it.
const ordered_json& FactoryDevice() {
  static const ordered_json device =
      RunDdhostBinary({"--json", "session", "--upload"}).Json()["device"];
  return device;
}

const ordered_json* WriteOf(const ordered_json& operation, const std::string& variable) {
  for (const auto& w : operation["writes"]) {
    if (w["variable"] == variable) return &w;
  }
  return nullptr;
}

// The device's values as the wire carries them: numbers as single floats.
::testing::AssertionResult SameDevice(const ordered_json& a, const ordered_json& b) {
  for (const auto& [name, value] : b.items()) {
    const auto& other = a.at(name);
    const bool same =
        value.is_number() && other.is_number()
            ? static_cast<float>(value.get<double>()) == static_cast<float>(other.get<double>())
            : value == other;
    if (!same) return ::testing::AssertionFailure() << name << ": " << other << " != " << value;
  }
  return ::testing::AssertionSuccess();
}

std::string English(const ordered_json& text) {
  return common::SegmentFor(text.get<std::string>(), "en");
}

TEST(SessionFaults, AReadThatFailsIsReportedAndNeverDownloaded) {
  for (const char* kind : {"busy", "none", "code=16", "garbled"}) {
    const auto p = RunDdhostBinary({"--json", "session", "--upload", "--download", "--fail-send",
                                    std::string("174/1@20:") + kind});
    ASSERT_EQ(p.code, 3) << kind << p.err;
    const auto j = p.Json();
    const auto& upload = j["operations"][0];
    ASSERT_EQ(upload["notRead"].size(), 1u) << kind;
    const auto missed = upload["notRead"][0].get<std::string>();
    const auto* write = WriteOf(j["operations"][1], missed);
    ASSERT_NE(write, nullptr) << missed;
    EXPECT_EQ((*write)["result"], "notHeld") << kind << " " << missed;
    EXPECT_TRUE(SameDevice(j["device"], FactoryDevice())) << kind;  // nothing changed
  }
}

TEST(SessionFaults, AHostThatHoldsNothingDownloadsNothing) {
  const auto p = RunDdhostBinary({"--json", "session", "--download"});
  ASSERT_EQ(p.code, 3) << p.err;
  const auto j = p.Json();
  EXPECT_EQ(j["refused"], true);
  EXPECT_EQ(English(j["reason"]),
            "the host holds no values of the device: upload first (or load a data set)");
  EXPECT_TRUE(SameDevice(j["device"], FactoryDevice()));
  for (const auto& s : j["steps"]) EXPECT_NE(s.value("method", ""), "__GNX__init_download");
}

TEST(SessionFaults, ADownloadThatStopsTellsWhatArrivedAndRelocksTheDevice) {
  // A lost tenth write, a garbled reply to the unlock (the device did open),
  // a lost reply inside the post-download hook.
  for (const char* fault : {"175/1@10:none", "175/4@1:garbled", "175/2@3:truncated"}) {
    const auto p =
        RunDdhostBinary({"--json", "session", "--upload", "--download", "--fail-send", fault});
    ASSERT_EQ(p.code, 3) << fault << p.err;
    const auto j = p.Json();
    const auto& download = j["operations"][1];
    EXPECT_EQ(download["result"], "stopped") << fault;
    ASSERT_TRUE(download.contains("lock")) << fault;
    EXPECT_EQ(download["lock"]["restored"], true) << fault;
    EXPECT_EQ(j["device"]["parOperationCode"], 0) << fault;  // locked as at the start
    EXPECT_EQ(j["values"]["DownloadActive"], 0) << fault;
    // Every value the device now holds differently was reported written.
    for (const auto& [name, value] : j["device"].items()) {
      if (value == FactoryDevice()[name]) continue;
      const auto* write = WriteOf(download, name);
      if (write == nullptr) continue;  // the hooks' own (table points, lock)
      EXPECT_TRUE((*write)["result"] == "written" || (*write)["result"] == "noAnswer")
          << fault << " " << name << " " << (*write)["result"];
    }
  }
  // A value the wire cannot carry stays out; the rest goes on and the JSON comes.
  const auto p = RunDdhostBinary(
      {"--json", "--set", "date=yesterday", "--set", "tag=NEW", "session", "--download"});
  ASSERT_EQ(p.code, 3) << p.err;
  const auto j = p.Json();
  const auto* date = WriteOf(j["operations"][0], "date");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ((*date)["result"], "notSendable");
  EXPECT_EQ(j["device"]["date"], FactoryDevice()["date"]);
}

TEST(SessionFaults, AnOddDateFromTheDeviceTravelsBackAsItCame) {
  const auto p =
      RunDdhostBinary({"--json", "--set", "date=2024-01-185", "--set", "parOperationCode=658",
                       "session", "--upload", "--edit", "tag=NEWTAG", "--download"});
  ASSERT_EQ(p.code, 0) << p.err;
  const auto j = p.Json();
  EXPECT_EQ(j["invalid"], ordered_json::array({"date"}));
  EXPECT_EQ(j["values"]["date"], "2024-01-185");
  EXPECT_EQ(j["device"]["date"], "2024-01-185");
  EXPECT_EQ(j["device"]["tag"], "NEWTAG");  // command 18 carries both
}

TEST(SessionFaults, ACommunicationErrorIsToldAsSuch) {
  const auto p = RunDdhostBinary({"--json", "--set", "parOperationCode=658", "session", "--upload",
                                  "--edit", "parTankShape=2", "--fail-send", "175/1@1:comm=16"});
  ASSERT_EQ(p.code, 3) << p.err;
  const auto j = p.Json();
  const auto& edit = j["operations"][1];
  EXPECT_EQ(edit["result"], "refused");
  EXPECT_EQ(English(edit["reason"]), "communication error");
  EXPECT_EQ(edit["writes"][0]["result"], "commError");
  ASSERT_EQ(edit["writes"][0]["commErrors"].size(), 1u);
  EXPECT_EQ(English(edit["writes"][0]["commErrors"][0]), "Framing error");
  ASSERT_EQ(j["refusals"].size(), 1u);
  EXPECT_EQ(j["refusals"][0]["commStatus"], 0x90);
  EXPECT_FALSE(j["refusals"][0].contains("responseCode"));
  EXPECT_EQ(j["device"]["parTankShape"], FactoryDevice()["parTankShape"]);
}

TEST(SessionFaults, ValuesKeptInTheDistanceUnitAreReadAgainAfterItChanges) {
  const auto p = RunDdhostBinary({"--json", "--set", "parOperationCode=658", "session", "--upload",
                                  "--edit", "parDistanceUnit=44"});
  ASSERT_EQ(p.code, 0) << p.err;
  const auto j = p.Json();
  for (const char* name : {"parMappingWidth", "parFACWidth"}) {
    EXPECT_FLOAT_EQ(j["values"][name].get<float>(), j["device"][name].get<float>()) << name;
    EXPECT_NE(j["values"][name], FactoryDevice()[name]) << name;  // converted
  }
}

TEST(SessionFaults, AValueTooWideForItsFieldIsNeverCut) {
  const auto p = RunDdhostBinary({"--json", "--set", "parOperationCode=658", "--set",
                                  "parOutputDamping=1e39", "session", "--download"});
  ASSERT_EQ(p.code, 3) << p.err;
  const auto j = p.Json();
  const auto* damping = WriteOf(j["operations"][0], "parOutputDamping");
  ASSERT_NE(damping, nullptr);
  EXPECT_EQ((*damping)["result"], "notSendable");
  EXPECT_NE((*damping)["problem"].get<std::string>().find("beyond a single float"),
            std::string::npos);
  for (const auto& s : j["steps"]) EXPECT_NE(s.value("for", ""), "parOutputDamping");
}

}  // namespace
}  // namespace gnx::testing
