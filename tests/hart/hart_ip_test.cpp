// HART-IP messages: the header both ways, every fault a message can have,
// and the session initiate body.
#include "hart/hart_ip.h"

#include <gtest/gtest.h>

#include <vector>

namespace gnx::hart::ip {
namespace {

// The byte count 0x000B is 11: the 8 header bytes plus the 3 body bytes, sent most significant
// byte first, as the sequence 0x1234 goes out as 12 34.
TEST(HartIp, HeaderAndBodyRoundTripBigEndian) {
  const std::vector<std::uint8_t> body{0x82, 0x00, 0x00};
  const auto bytes = EncodeMessage(
      {.type = MessageType::kResponse, .id = MessageId::kTokenPassingPdu, .sequence = 0x1234},
      body);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<std::uint8_t>{1, 1, 3, 0, 0x12, 0x34, 0x00, 0x0B}));
  const auto m = DecodeMessage(bytes);
  EXPECT_EQ(m.header.sequence, 0x1234);
  EXPECT_EQ(m.header.byteCount, 11);
  EXPECT_EQ(m.header.type, MessageType::kResponse);
  EXPECT_EQ(m.body, body);
}

TEST(HartIp, EveryFaultOfAMessageIsNamed) {
  const struct {
    std::vector<std::uint8_t> bytes;
    // Each case is named by the fault that DecodeMessage reports through MessageError::Which.
    Fault fault;
  } cases[] = {
      {{}, Fault::kTruncatedHeader},
      {{1, 0, 2, 0, 0, 1, 0}, Fault::kTruncatedHeader},
      {{2, 0, 2, 0, 0, 1, 0, 8}, Fault::kWrongVersion},
      {{1, 0, 2, 0, 0, 1, 0, 7}, Fault::kByteCountTooSmall},
      {{1, 0, 2, 0, 0, 1, 0, 9}, Fault::kMissingBytes},
      {{1, 0, 2, 0, 0, 1, 0xFF, 0xFF}, Fault::kMissingBytes},
      {{1, 0, 2, 0, 0, 1, 0, 8, 0}, Fault::kExtraBytes},
  };
  // A count of 7 is below the 8-byte header, 9 asks for one more byte than the 8 given, and 8 with
  // a ninth byte leaves one extra.
  for (const auto& c : cases) {
    try {
      DecodeMessage(c.bytes);
      ADD_FAILURE() << "no fault found in " << c.bytes.size() << " bytes";
    } catch (const MessageError& e) {
      EXPECT_EQ(e.Which(), c.fault) << e.what();
    }
  }
  // A body of 0xFFF8 bytes plus the 8-byte header is 0x10000, which a 16-bit byte count cannot
  // hold; 0xFFF7 + 8 = 0xFFFF still fits.
  EXPECT_THROW(EncodeMessage({}, std::vector<std::uint8_t>(0xFFF8)), MessageError);
  EXPECT_NO_THROW(EncodeMessage({}, std::vector<std::uint8_t>(0xFFF7)));
}

TEST(HartIp, SessionInitiateBodyAndPdusWithoutPreambles) {
  // The body is the master type byte, then the inactivity time in four bytes, most significant
  // first.
  const SessionInitiate s{.masterType = 0, .inactivityMs = 0x01020304};
  const auto body = EncodeSessionInitiate(s);
  EXPECT_EQ(std::vector<std::uint8_t>(body.begin(), body.end()),
            (std::vector<std::uint8_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(DecodeSessionInitiate(body), s);
  EXPECT_THROW(DecodeSessionInitiate(std::span(body).first(4)), MessageError);

  const std::vector<std::uint8_t> frame{0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};
  // PduOf drops the three 0xFF preambles, and FrameOf puts back as many as it is given.
  EXPECT_EQ(PduOf(frame), (std::vector<std::uint8_t>{0x02, 0x80, 0x00, 0x00, 0x82}));
  EXPECT_EQ(FrameOf(PduOf(frame), 3), frame);
}

}  // namespace
}  // namespace gnx::hart::ip
