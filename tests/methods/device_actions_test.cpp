// The flag reset with the device's answer, the re-reads and the maximum
// distance read that a running download suppresses.
#include <gtest/gtest.h>

#include "tests/methods/method_fixture.h"
#include "tests/support/trace_match.h"

namespace gnx {
namespace {

using testing::CountOf;
using testing::MethodHost;
using testing::Sends;
using testing::Steps;

// Each response code gets its own host, whose device answers command 38 with that code as the
// first status byte. Code 0 expects six steps, ending with one abort check.
TEST(DeviceActions, FlagResetShowsANonZeroResponseCode) {
  for (std::uint8_t code : {0, 16}) {
    MethodHost m;
    m.link->AnswerWith(38, code);
    auto r = m.Run("__GNX__ResetCCFMethod");
    EXPECT_FALSE(r.aborted);
    std::vector<std::string> expected = {
        "SetReactionC(0)",
        "SetReactionF(0)",
        "SetReactionB(255, 0)",
        "SetReactionE(255, 0)",
        "SendWithStatus(38, StatusBytes[" + std::to_string(code) + ",0,0])",
        "GetAbortFlag()"};
    // Of the codes tried only 16 reaches this branch, so the expected display names 16 directly.
    // Code 16 then expects eight steps: the display and a second abort check follow the first one.
    if (code != 0) {
      expected.insert(expected.end(), {"DisplayResponseStatus(38, 16)", "GetAbortFlag()"});
    }
    EXPECT_EQ(Steps(r), expected) << int(code);
  }
}

// Clearing the trace first leaves only this run's calls. Keeping the first three members checks
// that the status bytes are created and sized before any builtins are fetched.
TEST(DeviceActions, StatusBytesAreMadeBeforeTheBuiltinsAreFetched) {
  MethodHost m;
  m.host.trace->Clear();
  m.Run("__GNX__ResetCCFMethod");
  std::vector<std::string> first;
  for (const auto& member : testing::TraceMembers(*m.host.trace)) {
    if (first.size() < 3) first.push_back(member);
  }
  EXPECT_EQ(first, (std::vector<std::string>{"Factory.CreateStatusBytes", "StatusBytes.SetSize",
                                             "ComponentModel.GetBuiltins"}));
}

// Each pair names a re-read method and the index its send carries, e.g. 35 for the reset re-read
// and 85 for the maximum distance read.
TEST(DeviceActions, RereadsSendOneTransactionAndSaveNothing) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"method_reread_Reset", 35},
      {"method_reread_ClearLastError", 111},
      {"method_reread_AcknowledgeAlarm", 68},
      {"method_reread_Linearisation", 55},
      {"method_reread_DetectionWindow", 965},
      {"read_MaxDist", 85}};
  for (const auto& [name, index] : cases) {
    MethodHost m;
    m.Set("variable_array_index", 3);
    std::optional<std::int64_t> sent;
    // The hook reads the index that each send carries at send time. This differs from the stored
    // value, which the run never saves.
    m.link->OnSend([&](std::int32_t, std::optional<std::int32_t>, refhost::SendValues& v) {
      sent = v.Get("variable_array_index").AsInteger();
    });
    auto r = m.Run(name);
    EXPECT_EQ(Sends(r), (std::vector<std::string>{"174/1"})) << name;
    EXPECT_EQ(sent, index) << name;
    EXPECT_EQ(CountOf(r, "SaveValues"), 0U) << name;
    // The 3 set before the run survives, because no SaveValues made the method's own index
    // permanent.
    EXPECT_EQ(m.Value("variable_array_index").AsInteger(), 3) << name;
  }
}

// With a download running, the only step is reading DownloadActive, so nothing is sent.
TEST(DeviceActions, MaxDistanceIsNotReadDuringADownload) {
  MethodHost m;
  m.Set("DownloadActive", 1);
  auto r = m.Run("read_MaxDist");
  EXPECT_EQ(Steps(r), (std::vector<std::string>{"GetInt(\"DownloadActive\")"}));
}

// A record of 1 gives one send of command 174 without a transaction; a record of 0 sends nothing.
TEST(DeviceActions, StartMappingRecordReadsThePresentError) {
  for (int record : {0, 1}) {
    MethodHost m;
    m.Set("parStartMappingRecord", record);
    auto r = m.Run("post_read_parStartMappingRecord");
    EXPECT_EQ(Sends(r), record ? std::vector<std::string>{"174"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace gnx
