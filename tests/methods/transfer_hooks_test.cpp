// The upload and download hooks: status codes, the table moved only in the
// customer-unit modes, the protected-mode check, the unlock with the code of
// the settings and the end of the download.
#include <gtest/gtest.h>

#include "tests/methods/method_fixture.h"

namespace gnx {
namespace {

using testing::CountOf;
using testing::MethodHost;
using testing::SavedValues;
using testing::Sends;
using testing::Steps;

// The names under which the hooks save their status and progress.
constexpr const char* kStatus = "StatusCallback_StdLin";
constexpr const char* kProgress = "ProgressCallback_StdLin";

// Every mode saves status 11 and 12. Modes 0 and 2 also upload 32 points with progress 0, then 0
// to 31, then 0; modes 1 and 3 report just 0 and 0 and send nothing.
TEST(TransferHooks, UploadMovesTheTableOnlyInCustomerUnitModes) {
  for (int mode : {0, 1, 2, 3}) {
    MethodHost m;
    m.Set("parLevelUllageMode", mode);
    auto r = m.Run("__GNX__pre_upload");
    const bool table = mode == 0 || mode == 2;
    EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{11, 12})) << mode;
    EXPECT_EQ(SavedValues(r, kProgress), testing::Progress(0, 31, table)) << mode;
    EXPECT_EQ(Sends(r).size(), table ? 32U : 0U) << mode;
    EXPECT_EQ(CountOf(r, "GetInt"), 2U) << mode;  // the mode, read twice
  }
}

// The init upload saves index 13 before its 174/1 send, checks for an abort and then saves. The
// post upload saves status 13 and 14.
TEST(TransferHooks, InitAndPostUpload) {
  MethodHost m;
  auto r = m.Run("__GNX__init_upload");
  EXPECT_EQ(Steps(r),
            (std::vector<std::string>{
                "SetReactionB(255, 0)", "SetReactionF(0)", "PutInt(\"variable_array_index\", 13)",
                "SendTransaction(174, 1)", "GetAbortFlag()", "SaveValues()"}));
  r = m.Run("__GNX__post_upload");
  EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{13, 14}));
}

// The status sequence 15, 16, 17, 19, 20, 18 is the same in every mode. Only modes 0 and 2 add a
// 175/1, 32 sends of 175/2 and a closing 175/1, and in those modes linearisation is saved as 241
// and then restored to 4.
TEST(TransferHooks, DownloadReportsItsStatusSequence) {
  for (int mode : {0, 1, 2, 3}) {
    MethodHost m;
    m.Set("parLevelUllageMode", mode);
    m.Set("parLinearisation", 4);
    m.Set("parOperationCode_BACKUP", 12345);
    m.Set("DownloadActive", 1);
    auto r = m.Run("__GNX__post_download");
    const bool table = mode == 0 || mode == 2;
    EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{15, 16, 17, 19, 20, 18}));
    EXPECT_EQ(SavedValues(r, kProgress), testing::Progress(0, 31, table)) << mode;
    std::vector<std::string> sends;
    if (table) {
      sends.push_back("175/1");
      for (int i = 0; i < 32; ++i) sends.push_back("175/2");
      sends.push_back("175/1");
    }
    // Every mode ends with a 175/4 and a 174/1.
    sends.insert(sends.end(), {"175/4", "174/1"});
    EXPECT_EQ(Sends(r), sends) << mode;
    if (table) {
      EXPECT_EQ(SavedValues(r, "parLinearisation"), (std::vector<std::int64_t>{241, 4}));
    }
    // The old access state goes back to the device, parOperationCode is read
    // back (index 0) and the download really ends.
    EXPECT_EQ(m.Value("parOperationCode_DIAGNOSTIC").AsInteger(), 12345);
    EXPECT_EQ(m.Value("variable_array_index").AsInteger(), 0);
    EXPECT_EQ(m.Value("DownloadActive").AsInteger(), 0);
    EXPECT_EQ(Steps(r).back(), "SaveValues()");
  }
}

// The device is refused when its code is 58214 or its mode is 1. Code 58213 with mode 0, 658 with
// mode 0 and 0 with mode 2 all pass. A refusal sets __GNX__abort_process to 1 with one SaveValues,
// while a pass saves nothing.
TEST(TransferHooks, InitDownloadRefusesADeviceInProtectedMode) {
  struct Case {
    std::int64_t code, mode;
    bool refused;
  };
  for (const auto& c : {Case{58214, 0, true}, Case{0, 1, true}, Case{58214, 1, true},
                        Case{658, 0, false}, Case{0, 2, false}, Case{58213, 0, false}}) {
    MethodHost m;
    m.link->OnSend([&](std::int32_t cmd, std::optional<std::int32_t> t, refhost::SendValues& v) {
      if (cmd == 174 && t == 4) v.Store("parOperationCode_DIAGNOSTIC", c.code);
      if (cmd == 174 && t == 3) v.Store("parOperationMode_DIAGNOSTIC", c.mode);
    });
    auto r = m.Run("__GNX__init_download");
    EXPECT_EQ(Sends(r), (std::vector<std::string>{"174/4", "174/3"}));
    EXPECT_EQ(m.Value("__GNX__abort_process").AsInteger(), c.refused ? 1 : 0) << c.code;
    EXPECT_EQ(CountOf(r, "SaveValues"), c.refused ? 1U : 0U) << c.code;
  }
}

// The device reports code 1, which is kept as the backup. The pre-download writes the unlock code
// from the settings with 175/4, saves index 13 and then 46, and sets DownloadActive to 1.
TEST(TransferHooks, PreDownloadUnlocksWithTheCodeOfTheSettings) {
  for (std::int32_t code : {658, 4711}) {
    refhost::RefHostOptions options;
    options.settings.downloadUnlockCode = code;
    MethodHost m(options);
    std::optional<std::int64_t> written;
    m.link->OnSend([&](std::int32_t cmd, std::optional<std::int32_t> t, refhost::SendValues& v) {
      if (cmd == 174 && t == 4) v.Store("parOperationCode_DIAGNOSTIC", 1);  // locked
      if (cmd == 175 && t == 4) written = v.Get("parOperationCode_DIAGNOSTIC").AsInteger();
    });
    auto r = m.Run("__GNX__pre_download");
    EXPECT_EQ(written, code);
    EXPECT_EQ(Sends(r), (std::vector<std::string>{"174/1", "174/4", "174/1", "175/4"}));
    EXPECT_EQ(SavedValues(r, "variable_array_index"), (std::vector<std::int64_t>{13, 46}));
    EXPECT_EQ(m.Value("parOperationCode_BACKUP").AsInteger(), 1);
    EXPECT_EQ(m.Value("DownloadActive").AsInteger(), 1);
  }
}

// The fifth 175/2 send fails. Status stops at 17, DownloadActive stays 1, and the last send
// recorded is the failed 175/2.
TEST(TransferHooks, AbortedDownloadLeavesTheDeviceUnlockedAndTheFlagSet) {
  MethodHost m;
  m.Set("DownloadActive", 1);
  m.Set("parLevelUllageMode", 0);
  m.link->FailSend({.command = 175, .transaction = 2, .nth = 5});
  auto r = m.Run("__GNX__post_download");
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{15, 16, 17}));
  EXPECT_EQ(m.Value("DownloadActive").AsInteger(), 1);
  EXPECT_EQ(Sends(r).back(), "175/2");
}

}  // namespace
}  // namespace gnx
