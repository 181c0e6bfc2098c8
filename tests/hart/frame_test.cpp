#include "hart/frame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gnx::hart {
// Readable frames in failure messages.
void PrintTo(const Frame& f, std::ostream* os) {
  *os << "kind " << static_cast<int>(f.kind) << (f.longAddress ? " long" : " short")
      << (f.primaryMaster ? " primary" : " secondary") << (f.burstMode ? " burst" : "")
      << " polling " << int{f.pollingAddress} << " manufacturer " << int{f.manufacturerId}
      << " type " << int{f.deviceType} << " id " << int{f.deviceId[0]} << "." << int{f.deviceId[1]}
      << "." << int{f.deviceId[2]} << " command " << int{f.command} << " status "
      << int{f.responseCode} << "/" << int{f.deviceStatus} << " data";
  for (auto b : f.data) *os << " " << int{b};
}
}  // namespace gnx::hart

namespace gnx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using hart::FrameKind;

// The device of these frames: manufacturer 93 (0x5D), device type 74 (0x4A),
// device id 00 12 34. In a long address the manufacturer keeps its low six
// bits (0x1D) beside the primary-master bit: 0x9D.
hart::Frame LongRequest(std::uint8_t command, Bytes data) {
  hart::Frame f;
  f.longAddress = true;
  f.manufacturerId = 93;
  f.deviceType = 74;
  f.deviceId = {0x00, 0x12, 0x34};
  f.command = command;
  f.data = std::move(data);
  return f;
}

TEST(Frames, EncodeByteForByte) {
  hart::Frame cmd0;  // short address 0, primary master
  hart::Frame reply0;
  reply0.kind = FrameKind::kReply;
  // 254, manufacturer 93, device type 74, 5 preambles, universal revision 5,
  // device revision 5, software revision 1, hardware revision 1 and signalling
  // code 0 in one byte, flags 0, device id 00 12 34.
  reply0.data = {0xFE, 0x5D, 0x4A, 0x05, 0x05, 0x05, 0x01, 0x08, 0x00, 0x00, 0x12, 0x34};
  const struct {
    const char* what;
    hart::Frame frame;
    Bytes bytes;
  } cases[] = {
      // Parity 02 ^ 80 ^ 00 ^ 00 = 82.
      {"command 0 request", cmd0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82}},
      // The byte count 0x0E counts the two status bytes.
      {"command 0 reply", reply0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80, 0x00,
                                   0x0E, 0x00, 0x00, 0xFE, 0x5D, 0x4A, 0x05, 0x05,
                                   0x05, 0x01, 0x08, 0x00, 0x00, 0x12, 0x34, 0x4B}},
      {"command 13 request",
       LongRequest(13, {}),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x9D, 0x4A, 0x00, 0x12, 0x34, 0x0D, 0x00, 0x7E}},
      // Transaction 3 of 174: the fixed index 46 as two constant bytes.
      {"command 174 transaction 3",
       LongRequest(174, {0x00, 0x2E}),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x9D, 0x4A, 0x00, 0x12, 0x34, 0xAE, 0x02, 0x00, 0x2E,
        0xF1}},
      // Transaction 4 of 175: index 0, then the unlock code 658 (02 92).
      {"command 175 transaction 4",
       LongRequest(175, {0x00, 0x00, 0x02, 0x92}),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x9D, 0x4A, 0x00, 0x12, 0x34, 0xAF, 0x04, 0x00, 0x00,
        0x02, 0x92, 0x48}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hart::EncodeFrame(c.frame), c.bytes);
    auto decoded = c.frame;
    decoded.manufacturerId &= 0x3F;  // the six bits the address carries
    EXPECT_EQ(hart::DecodeFrame(c.bytes), decoded);
  }
}

TEST(Frames, RoundTripEveryKindAndAddressBit) {
  std::vector<hart::Frame> frames;
  hart::Frame f;
  f.pollingAddress = 15;
  f.primaryMaster = false;
  f.command = 6;
  f.data = {15};
  frames.push_back(f);
  f = LongRequest(175, Bytes(255, 0xA5));  // the longest request
  f.manufacturerId = 0x1D;
  f.burstMode = true;
  frames.push_back(f);
  f.kind = FrameKind::kReply;
  f.data.resize(253);  // the longest reply: 253 data + 2 status bytes
  f.responseCode = 0x88;
  f.deviceStatus = 0x40;
  frames.push_back(f);
  f.kind = FrameKind::kBurst;
  f.longAddress = false;
  f.manufacturerId = f.deviceType = 0;
  f.deviceId = {};
  f.data = {0x2D, 0x3F, 0x80, 0x00, 0x00};
  frames.push_back(f);
  for (const auto& frame : frames) {
    SCOPED_TRACE(static_cast<int>(frame.command));
    for (std::size_t preambles : {2u, 5u, 20u}) {
      EXPECT_EQ(hart::DecodeFrame(hart::EncodeFrame(frame, preambles)), frame);
    }
  }
}

TEST(Frames, AddressFieldsKeepOnlyTheirBits) {
  hart::Frame f;
  f.pollingAddress = 0xFF;  // only the low six bits go on the wire
  EXPECT_EQ(hart::EncodeFrame(f, 2)[3], 0xBF);
  f.pollingAddress = 21;  // and come back whole: 21 is not 5
  EXPECT_EQ(hart::DecodeFrame(hart::EncodeFrame(f, 2)).pollingAddress, 21);
  f = LongRequest(0, {});
  f.manufacturerId = 0xFF;
  f.primaryMaster = false;
  f.burstMode = true;
  EXPECT_EQ(hart::EncodeFrame(f, 2)[3], 0x7F);
  EXPECT_EQ(hart::DecodeFrame(hart::EncodeFrame(f, 2)).manufacturerId, 0x3F);
}

TEST(Frames, DataBeyondTheByteCountCannotBeEncoded) {
  auto request = LongRequest(175, Bytes(256, 0));
  EXPECT_THROW(hart::EncodeFrame(request), hart::FrameError);
  request.kind = FrameKind::kReply;
  request.data.resize(254);
  EXPECT_THROW(hart::EncodeFrame(request), hart::FrameError);
}

// Expects DecodeFrame to fail with a text that contains `text`.
void ExpectError(const Bytes& bytes, const std::string& text) {
  try {
    hart::DecodeFrame(bytes);
    ADD_FAILURE() << "decoded: " << text;
  } catch (const hart::FrameError& e) {
    EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
  }
}

TEST(Frames, DecodeErrorsSayWhatIsWrong) {
  ExpectError({0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x83}, "parity 0x82 expected, 0x83 received");
  // Byte count 5, but only three bytes follow it.
  ExpectError({0xFF, 0xFF, 0x02, 0x80, 0x00, 0x05, 0x01, 0x02, 0x03},
              "frame truncated: byte count says 5 data bytes, 3 received");
  ExpectError({0xFF, 0xFF, 0x02, 0x80, 0x00, 0x01, 0x01}, "parity byte missing");
  // Byte count 1 for two data bytes: a byte is left after the parity byte.
  ExpectError({0xFF, 0xFF, 0x82, 0x9D, 0x4A, 0x00, 0x12, 0x34, 0xAE, 0x01, 0x00, 0x2E, 0xF2},
              "wrong byte count: it says 1 data bytes, but 1 more bytes follow the parity byte");
  ExpectError({0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82, 0x00}, "wrong byte count");
  ExpectError({0xFF, 0xFF, 0x82, 0x9D, 0x4A, 0x00},
              "long address, command and byte count need 7 bytes after the delimiter, 3 received");
  ExpectError({0xFF, 0x02, 0x80, 0x00, 0x00, 0x82}, "frame has 1 preamble byte (0xFF)");
  ExpectError({0x02, 0x80, 0x00, 0x00, 0x82}, "frame has 0 preamble bytes");
  ExpectError({}, "frame has 0 preamble bytes");
  ExpectError({0xFF, 0xFF, 0xFF}, "no delimiter");
  ExpectError({0xFF, 0xFF, 0x03, 0x80, 0x00, 0x00, 0x83}, "unknown delimiter 0x03");
  ExpectError({0xFF, 0xFF, 0x42, 0x80, 0x00, 0x00, 0xC2}, "unknown delimiter 0x42");
  ExpectError({0xFF, 0xFF, 0x06, 0x80, 0x00, 0x01, 0x00, 0x87},
              "reply byte count 1 leaves no room for the 2 status bytes");
  ExpectError({0xFF, 0xFF, 0x81, 0x9D, 0x4A, 0x00, 0x12, 0x34, 0x01, 0x00, 0x9F},
              "burst byte count 0");
}

TEST(Frames, EveryCutOfAFrameIsAnError) {
  const auto whole = hart::EncodeFrame(LongRequest(175, {0x00, 0x00, 0x02, 0x92}), 2);
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_THROW(hart::DecodeFrame(Bytes(whole.begin(), whole.begin() + size)), hart::FrameError);
  }
}

}  // namespace
}  // namespace gnx::testing
