// The transmitter on the wire: which request frames it answers and the reply
// frames it sends.
#include <gtest/gtest.h>

#include "device/transmitter.h"
#include "hart/frame.h"
#include "tests/device/request_bytes.h"

namespace gnx::testing {
namespace {

using hart::Frame;
using hart::FrameKind;

// Leaves every other Frame field at its default; the tests rely on that default kind being one the
// transmitter answers, since the silence test switches to a reply explicitly.
Frame ShortRequest(std::uint8_t address, std::uint8_t command, Bytes data = {}) {
  Frame f;
  f.pollingAddress = address;
  f.command = command;
  f.data = std::move(data);
  return f;
}

// Fills the three fields a long address is matched on: manufacturer, device type and the
// three-byte device id.
Frame LongRequest(std::uint8_t manufacturer, std::uint8_t type, std::array<std::uint8_t, 3> id,
                  std::uint8_t command, Bytes data = {}) {
  Frame f;
  f.longAddress = true;
  f.manufacturerId = manufacturer;
  f.deviceType = type;
  f.deviceId = id;
  f.command = command;
  f.data = std::move(data);
  return f;
}

// Encodes with 5 preambles and hands the raw bytes to Handle, so each test goes through decoding
// and address matching; an empty result means the device stayed silent.
Bytes Send(device::Transmitter& t, const Frame& request) {
  return t.Handle(hart::EncodeFrame(request, 5));
}

TEST(Handle, AnswersItsShortAndLongAddressWithAReplyFrame) {
  device::Transmitter t;
  // Seven differs from the five request preambles, so the check below shows the reply follows the
  // setting rather than the request.
  ASSERT_TRUE(t.SetValue("response_preambles", 7));
  const Bytes short_reply = Send(t, ShortRequest(0, 1));
  ASSERT_GE(short_reply.size(), 7u);
  EXPECT_EQ(Bytes(short_reply.begin(), short_reply.begin() + 7), Bytes(7, 0xFF));
  const Frame s = hart::DecodeFrame(short_reply);
  EXPECT_EQ(s.kind, FrameKind::kReply);
  EXPECT_FALSE(s.longAddress);
  EXPECT_EQ(s.pollingAddress, 0);
  EXPECT_EQ(s.command, 1);
  EXPECT_EQ(s.responseCode, 0);
  // Handle must carry the same data Execute returns for that command with empty request data.
  EXPECT_EQ(s.data, t.Execute(1, {})->data);

  // The long address carries the low six bits of the manufacturer id.
  const Frame l = hart::DecodeFrame(Send(t, LongRequest(93 & 0x3F, 74, {0x01, 0x23, 0x45}, 13)));
  EXPECT_EQ(l.kind, FrameKind::kReply);
  EXPECT_TRUE(l.longAddress);
  EXPECT_EQ(l.manufacturerId, 93 & 0x3F);
  EXPECT_EQ(l.deviceType, 74);
  EXPECT_EQ(l.deviceId, (std::array<std::uint8_t, 3>{0x01, 0x23, 0x45}));
  EXPECT_EQ(l.data, t.Execute(13, {})->data);
}

TEST(Handle, SilentForOtherDevicesAndUnreadableFrames) {
  device::Transmitter t;
  // Address 3 is not the factory polling address 0.
  EXPECT_TRUE(Send(t, ShortRequest(3, 1)).empty());
  // This id differs from the device's only in its last byte, and the next request only in device
  // type (75 against 74): any single mismatched field silences the device.
  EXPECT_TRUE(Send(t, LongRequest(93 & 0x3F, 74, {0x01, 0x23, 0x46}, 1)).empty());
  EXPECT_TRUE(Send(t, LongRequest(93 & 0x3F, 75, {0x01, 0x23, 0x45}, 1)).empty());
  // Flipping a bit of the last encoded byte makes an otherwise answerable request unreadable.
  Bytes corrupted = hart::EncodeFrame(ShortRequest(0, 1), 5);
  corrupted.back() ^= 0x01;
  EXPECT_TRUE(t.Handle(corrupted).empty());
  // Two preamble bytes with nothing after them are not a frame.
  EXPECT_TRUE(t.Handle(Bytes{0xFF, 0xFF}).empty());
  Frame reply = ShortRequest(0, 1);
  reply.kind = FrameKind::kReply;
  EXPECT_TRUE(Send(t, reply).empty()) << "only requests are answered";
  // Command 11 with a tag other than the device's gets no reply, even at the device's own address
  // 0.
  EXPECT_TRUE(Send(t, ShortRequest(0, 11, Ascii("OTHER", 8))).empty());
}

TEST(Handle, AnswersOnlyItsOwnPollingAddress) {
  device::Transmitter t;
  ASSERT_TRUE(t.SetValue("polling_address", 5));
  const Frame f = hart::DecodeFrame(Send(t, ShortRequest(5, 0)));
  EXPECT_EQ(f.pollingAddress, 5);
  EXPECT_EQ(f.data, t.Execute(0, {})->data);
  // Once the address is 5, the former address 0 is as silent as the others, for both commands.
  for (std::uint8_t other : {0, 4, 21, 37}) {
    EXPECT_TRUE(Send(t, ShortRequest(other, 0)).empty()) << int{other};
    EXPECT_TRUE(Send(t, ShortRequest(other, 1)).empty()) << int{other};
  }
  // Command 11 also reaches the device through the long broadcast address.
  const Bytes tagged = Send(t, LongRequest(0, 0, {0, 0, 0}, 11, Ascii("SONDARO", 8)));
  ASSERT_FALSE(tagged.empty());
  EXPECT_EQ(hart::DecodeFrame(tagged).deviceType, 74);
  // Through that zero address, command 1 gets no answer; only command 11 passes it.
  EXPECT_TRUE(Send(t, LongRequest(0, 0, {0, 0, 0}, 1)).empty());
}

}  // namespace
}  // namespace gnx::testing
