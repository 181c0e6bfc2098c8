// The linearisation table transfer: status and progress reports, the device
// that refuses table entry, the mode switch before the write, and aborts.
#include <gtest/gtest.h>

#include "tests/methods/method_fixture.h"

namespace gnx {
namespace {

using testing::CountOf;
using testing::MethodHost;
using testing::SavedValues;
using testing::Sends;

// The names under which the transfer methods save their status and progress.
constexpr const char* kStatus = "StatusCallback_StdLin";
constexpr const char* kProgress = "ProgressCallback_StdLin";

// The read saves status 0, 7 and 8, with progress 0, then 1 to 32, then 0. It sends one 174/1 and
// then 32 sends of 174/2, and leaves Lin2index at 243.
TEST(TableTransfer, ReadReportsEntryEachPointAndExit) {
  MethodHost m;
  auto r = m.Run("ReadTableFromDevice_StdLin");
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{0, 7, 8}));
  EXPECT_EQ(SavedValues(r, kProgress), testing::Progress(1, 32));
  std::vector<std::string> sends{"174/1"};
  for (int i = 0; i < 32; ++i) sends.push_back("174/2");
  EXPECT_EQ(Sends(r), sends);
  EXPECT_EQ(m.Value("Lin2index").AsInteger(), 243);
}

// Starting from customer unit 45, the write saves status 0, 9, 19, 20 and 10. The index values
// saved are 126, 126, 55, 26 and 55 in that order. Linearisation ends at 4 and the customer unit
// is back at 45.
TEST(TableTransfer, WriteReportsPointsWrittenAndActivates) {
  MethodHost m;
  m.Set("parCustomerUnit", 45);
  auto r = m.Run("WriteTableToDevice_StdLin");
  EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{0, 9, 19, 20, 10}));
  // The progress counts the points written, as the read does.
  EXPECT_EQ(SavedValues(r, kProgress), testing::Progress(1, 32));
  std::vector<std::string> sends{"174/1", "175/1", "175/1", "174/1", "175/1"};
  for (int i = 0; i < 32; ++i) sends.push_back("175/2");
  sends.push_back("175/1");
  EXPECT_EQ(Sends(r), sends);
  EXPECT_EQ(SavedValues(r, "variable_array_index"),
            (std::vector<std::int64_t>{126, 126, 55, 26, 55}));
  EXPECT_EQ(m.Value("parLinearisation").AsInteger(), 4);
  EXPECT_EQ(m.Value("parCustomerUnit").AsInteger(), 45);
}

TEST(TableTransfer, WriteTurnsDistanceModesIntoCustomerUnitModes) {
  // Each pair is the mode the device reports and the mode written back: 3 becomes 2, 1 becomes 0,
  // and 2 and 0 stay as they are.
  for (auto [device, sent] : {std::pair{3, 2}, {1, 0}, {2, 2}, {0, 0}}) {
    MethodHost m;
    std::optional<std::int64_t> written;
    m.link->OnSend([&, device = device](std::int32_t cmd, std::optional<std::int32_t> t,
                                        refhost::SendValues& v) {
      // The hook ignores every send that does not carry index 126.
      if (v.Get("variable_array_index").AsInteger() != 126) return;
      if (cmd == 174 && t == 1) v.Store("parLevelUllageMode", device);
      if (cmd == 175 && t == 1) written = v.Get("parLevelUllageMode").AsInteger();
    });
    m.Run("WriteTableToDevice_StdLin");
    EXPECT_EQ(written, sent) << "device mode " << device;
  }
}

// The device answers the linearisation read-back (index 55) with 0. The write then stops after
// four sends with status 21, never writes index 26 and is not aborted.
TEST(TableTransfer, DeviceRefusingTableEntryGetsNoTable) {
  MethodHost m;
  bool customer_unit_written = false;
  auto hook = [&](std::int32_t cmd, std::optional<std::int32_t> t, refhost::SendValues& v) {
    // The device keeps its linearisation and answers the read-back with 0.
    if (cmd == 174 && t == 1 && v.Get("variable_array_index").AsInteger() == 55) {
      v.Store("parLinearisation", 0);
    }
    if (cmd == 175 && v.Get("variable_array_index").AsInteger() == 26) {
      customer_unit_written = true;
    }
  };
  m.link->OnSend(hook);
  m.Set("parCustomerUnit", 45);
  auto r = m.Run("WriteTableToDevice_StdLin");
  EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{0, 9, 21}));
  EXPECT_EQ(Sends(r), (std::vector<std::string>{"174/1", "175/1", "175/1", "174/1"}));
  EXPECT_FALSE(customer_unit_written);
  // A single Assign is made.
  EXPECT_EQ(CountOf(r, "Assign"), 1U);  // the buffer only; the unit is not restored
  EXPECT_FALSE(r.aborted);
}

// The ninth 174/2 send fails. Points up to 8 were saved, so progress runs 0, then 1 to 8, and the
// abort method's 0. Status stops at 21 and nothing is sent after the tenth send.
TEST(TableTransfer, AbortDuringTheReadRunsItsAbortMethod) {
  MethodHost m;
  m.link->FailSend(refhost::ParseFailRule("174/2@9"));  // point 220
  auto r = m.Run("ReadTableFromDevice_StdLin");
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.abortMethods, (std::vector<std::string>{"abort_ReadTableFromDevice_StdLin"}));
  EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{0, 7, 21}));
  // The last point saved is 8; the abort method sets 0.
  EXPECT_EQ(SavedValues(r, kProgress), testing::Progress(1, 8));
  EXPECT_EQ(Sends(r).size(), 1U + 9U);  // nothing after the failed send
  EXPECT_EQ(m.Value(kStatus).AsInteger(), 21);
  EXPECT_EQ(m.Value(kProgress).AsInteger(), 0);
}

// The second 175/2 send fails, so only the write's own abort method runs. Lin2index keeps 212
// because its pending point was never saved. The abort leaves progress at 0 and linearisation at
// 241, although the test started it at 0.
TEST(TableTransfer, AbortDuringTheWriteLeavesPendingValuesUnsaved) {
  MethodHost m;
  m.Set("parLinearisation", 0);
  m.link->FailSend(refhost::ParseFailRule("175/2@2"));
  auto r = m.Run("WriteTableToDevice_StdLin");
  EXPECT_EQ(r.abortMethods, (std::vector<std::string>{"abort_WriteTableToDevice_StdLin"}));
  EXPECT_EQ(SavedValues(r, kStatus), (std::vector<std::int64_t>{0, 9, 21}));
  // The table point assigned before the failed send was never saved.
  EXPECT_EQ(m.Value("Lin2index").AsInteger(), 212);
  EXPECT_EQ(m.Value(kProgress).AsInteger(), 0);
  EXPECT_EQ(m.Value("parLinearisation").AsInteger(), 241);
}

}  // namespace
}  // namespace gnx
