// The host's HART master against a wire the test answers itself: requests
// built from the definitions of the moment, replies checked and stored.
#include <gtest/gtest.h>

#include <functional>

#include "hart/frame.h"
#include "host/host_error.h"
#include "refhost/hart_master.h"
#include "refhost/method_session.h"
#include "refhost/ref_host.h"

namespace gnx::refhost {
namespace {

// A wire that keeps the requests and answers with `reply` of each request.
struct TestWire {
  std::function<std::vector<std::uint8_t>(const hart::Frame&)> reply;
  std::vector<hart::Frame> requests;

  // The lambda captures this, so the TestWire must outlive every HartMaster that holds the
  // returned Wire.
  Wire AsWire() {
    return [this](std::span<const std::uint8_t> bytes) {
      requests.push_back(hart::DecodeFrame(bytes));
      // With no reply function set, the wire answers with no bytes, which Send treats as silence.
      return reply ? reply(requests.back()) : std::vector<std::uint8_t>{};
    };
  }
};

// A device's reply to `request` with these status bytes and data.
std::vector<std::uint8_t> Reply(const hart::Frame& request, std::uint8_t code,
                                std::vector<std::uint8_t> data, std::uint8_t status = 0) {
  // Copying the request keeps its address and command, so the reply matches what was sent. Only
  // the kind, status bytes and data change.
  hart::Frame f = request;
  f.kind = hart::FrameKind::kReply;
  f.responseCode = code;
  f.deviceStatus = status;
  f.data = std::move(data);
  return hart::EncodeFrame(f);
}

class Master : public ::testing::Test {
 protected:
  RefHost host;
  TestWire wire;
  // Members are built in declaration order and destroyed in reverse, so wire exists before master
  // captures it and outlives master.
  HartMaster master{host, wire.AsWire()};
  KernelValues values{*host.kernel};
};

// Index 55 goes out as two big-endian bytes, 0x00 0x37. The one-byte reply 0x02 is stored in the
// parameter that this index selects.
TEST_F(Master, BuildsTheRequestFromTheIndexOfTheMoment) {
  wire.reply = [](const hart::Frame& r) { return Reply(r, 0, {0x02}); };  // a 1-byte value
  host.kernel->SetValue("variable_array_index", 55);
  const auto outcome = master.Send(174, std::nullopt, values);  // no transaction: the first
  EXPECT_TRUE(outcome.replied);
  ASSERT_EQ(wire.requests.size(), 1u);
  EXPECT_EQ(wire.requests[0].command, 174);
  EXPECT_EQ(wire.requests[0].data, (std::vector<std::uint8_t>{0x00, 0x37}));
  EXPECT_FALSE(wire.requests[0].longAddress);  // not connected yet: polling address 0
  EXPECT_EQ(host.kernel->Value("parLinearisation").AsInteger(), 2);
  EXPECT_EQ(master.Exchanges().back().transaction, 1);

  host.kernel->SetValue("variable_array_index", 85);  // a float parameter now
  // 0x41A00000 is the IEEE 754 single-precision encoding of 20.0, read as a 4-byte float because
  // index 85 now selects a float parameter.
  wire.reply = [](const hart::Frame& r) { return Reply(r, 0, {0x41, 0xA0, 0x00, 0x00}); };
  master.Send(174, 1, values);
  EXPECT_EQ(host.kernel->Value("parAbsMaxMessDist").AsNumber(), 20.0);
}

TEST_F(Master, AMethodRunsPendingIndexSelectsTheElement) {
  wire.reply = [](const hart::Frame& r) { return Reply(r, 0, {0x04}); };
  host.kernel->SetValue("variable_array_index", 13);
  {
    // The re-read method assigns the index and sends without saving it.
    MethodSession session(host, std::shared_ptr<HartMaster>(&master, [](HartMaster*) {}));
    EXPECT_FALSE(session.Run("method_reread_Linearisation").aborted);
  }
  ASSERT_EQ(wire.requests.size(), 1u);
  // The request carries 55 (0x00 0x37) although the kernel holds 13, so the method's own
  // assignment of the index reached the request.
  EXPECT_EQ(wire.requests[0].data, (std::vector<std::uint8_t>{0x00, 0x37}));
  EXPECT_EQ(host.kernel->Value("parLinearisation").AsInteger(), 4);
  EXPECT_EQ(host.kernel->Value("variable_array_index").AsInteger(), 13);  // never saved
}

// Every case must come back with replied false. Afterwards parLinearisation still holds its
// starting 0, so no data from a rejected reply was stored.
TEST_F(Master, RepliesThatCannotBeTakenCountAsNoAnswer) {
  struct Case {
    const char* what;
    std::function<std::vector<std::uint8_t>(const hart::Frame&)> reply;
  };
  const Case cases[] = {
      {"silence", [](const hart::Frame&) { return std::vector<std::uint8_t>{}; }},
      {"bad parity",
       [](const hart::Frame& r) {
         auto bytes = Reply(r, 0, {0x01});
         // Inverting every bit of the frame's final check byte makes the frame fail its parity
         // check.
         bytes.back() ^= 0xFF;
         return bytes;
       }},
      {"another address",
       [](const hart::Frame& r) {
         hart::Frame other = r;
         other.pollingAddress = 3;
         return Reply(other, 0, {0x01});
       }},
      {"another command",
       [](const hart::Frame& r) {
         hart::Frame other = r;
         other.command = 175;
         return Reply(other, 0, {0x01});
       }},
      {"a request instead of a reply", [](const hart::Frame& r) { return hart::EncodeFrame(r); }},
      {"success without its data", [](const hart::Frame& r) { return Reply(r, 0, {}); }},
  };
  host.kernel->SetValue("variable_array_index", 55);
  for (const auto& c : cases) {
    wire.reply = c.reply;
    const auto outcome = master.Send(174, 1, values);
    EXPECT_FALSE(outcome.replied) << c.what;
  }
  EXPECT_EQ(host.kernel->Value("parLinearisation").AsInteger(), 0);  // nothing stored
}

// A refusal still counts as a reply. Its response code and device status go both into the outcome
// and into the kernel variables response_code and device_status.
TEST_F(Master, KeepsTheStatusOfARefusalAndTheCommunicationErrorsApart) {
  host.kernel->SetValue("variable_array_index", 55);
  wire.reply = [](const hart::Frame& r) { return Reply(r, 2, {}, 0x40); };
  auto outcome = master.Send(174, 1, values);
  EXPECT_EQ(outcome, (SendOutcome{.replied = true, .responseCode = 2, .deviceStatus = 0x40}));
  EXPECT_EQ(host.kernel->Value("response_code").AsInteger(), 2);
  EXPECT_EQ(host.kernel->Value("device_status").AsInteger(), 0x40);

  // With bit 7 set, the first status byte reports communication errors, so it lands in commStatus
  // and responseCode keeps its default.
  wire.reply = [](const hart::Frame& r) { return Reply(r, 0x88, {}); };  // parity error seen
  outcome = master.Send(174, 1, values);
  EXPECT_EQ(outcome, (SendOutcome{.replied = true, .commStatus = 0x88}));
}

// Each refusal throws before any bytes reach the wire, as the empty request list shows. Command
// 175 fails because index 1 leaves its layout unknown.
TEST_F(Master, RefusesWhatTheDescriptionCannotSend) {
  EXPECT_THROW(master.Send(99, std::nullopt, values), host::HostError);  // no such command
  EXPECT_THROW(master.Send(174, 9, values), host::HostError);            // no transaction 9
  host.kernel->SetValue("variable_array_index", 1);                      // selects no parameter
  EXPECT_THROW(master.Send(175, 1, values), host::HostError);
  EXPECT_TRUE(wire.requests.empty());
}

}  // namespace
}  // namespace gnx::refhost
