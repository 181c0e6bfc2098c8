// The frames a connected host and the simulated transmitter exchange, byte
// for byte, against frames worked out by hand. The transmitter answers with
// manufacturer 93 (0x5D, of which 0x1D travels in a long address), device
// type 74 (0x4A) and device id 01 23 45.
#include <gtest/gtest.h>

#include <vector>

#include "tests/session/online_fixture.h"

namespace gnx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WithPreambles(Bytes frame) {
  frame.insert(frame.begin(), 5, 0xFF);
  return frame;
}

TEST(Frames, IdentificationOnPollingAddressZero) {
  Online o;
  const auto& connect = o.session.Master().Exchanges().front();
  // STX, primary master + address 0, command 0, no data; parity 02^80 = 82.
  EXPECT_EQ(connect.request, WithPreambles({0x02, 0x80, 0x00, 0x00, 0x82}));
  // ACK; 14 bytes: the status bytes, 254, 93, 74, 5 preambles, revisions
  // 5/5/1, hardware revision 1 in the top five bits (08), flags 0, device id.
  EXPECT_EQ(connect.reply,
            WithPreambles({0x06, 0x80, 0x00, 0x0E, 0x00, 0x00, 0xFE, 0x5D, 0x4A, 0x05, 0x05, 0x05,
                           0x01, 0x08, 0x00, 0x01, 0x23, 0x45, 0x0A}));
}

TEST(Frames, TagDescriptorAndDateOnTheLongAddress) {
  Online o;
  ASSERT_TRUE(o.session.Read("tag"));
  const auto& e = o.session.Master().Exchanges().back();
  EXPECT_EQ(e.command, 13);
  EXPECT_EQ(e.request, WithPreambles({0x82, 0x9D, 0x4A, 0x01, 0x23, 0x45, 0x0D, 0x00, 0x3F}));
  // "SONDARO " packs to 4C F3 84 05 23 E0; "LEVEL TANK 1" and four blanks to
  // 30 55 85 32 05 01 38 B8 31 82 08 20; 15 January 2024 is 0F 01 7C.
  EXPECT_EQ(e.reply,
            WithPreambles({0x86, 0x9D, 0x4A, 0x01, 0x23, 0x45, 0x0D, 0x17, 0x00, 0x00, 0x4C,
                           0xF3, 0x84, 0x05, 0x23, 0xE0, 0x30, 0x55, 0x85, 0x32, 0x05, 0x01,
                           0x38, 0xB8, 0x31, 0x82, 0x08, 0x20, 0x0F, 0x01, 0x7C, 0x6E}));
  EXPECT_EQ(o.Host("tag").AsText(), "SONDARO");
  EXPECT_EQ(o.Host("descriptor").AsText(), "LEVEL TANK 1");
  EXPECT_EQ(o.Host("date").AsText(), "2024-01-15");
}

TEST(Frames, ModeAndUnlockCodeByTheirFixedIndices) {
  Online o;
  ASSERT_TRUE(o.session.Read("parOperationMode_DIAGNOSTIC"));  // 174, transaction 3
  const auto& read = o.session.Master().Exchanges().back();
  EXPECT_EQ(read.transaction, 3);
  EXPECT_EQ(read.request,
            WithPreambles({0x82, 0x9D, 0x4A, 0x01, 0x23, 0x45, 0xAE, 0x02, 0x00, 0x2E, 0xB0}));
  EXPECT_EQ(read.reply, WithPreambles({0x86, 0x9D, 0x4A, 0x01, 0x23, 0x45, 0xAE, 0x03, 0x00, 0x00,
                                       0x00, 0x9B}));

  o.host.kernel->SetValue("parOperationCode_DIAGNOSTIC", 658);
  ASSERT_EQ(o.session.Write("parOperationCode_DIAGNOSTIC")->responseCode, 0);  // 175, 4
  const auto& write = o.session.Master().Exchanges().back();
  EXPECT_EQ(write.transaction, 4);
  // Index 00 00 and 658 = 02 92; the reply echoes the code with the
  // configuration-changed bit (40) set.
  EXPECT_EQ(write.request, WithPreambles({0x82, 0x9D, 0x4A, 0x01, 0x23, 0x45, 0xAF, 0x04, 0x00,
                                          0x00, 0x02, 0x92, 0x09}));
  EXPECT_EQ(write.reply, WithPreambles({0x86, 0x9D, 0x4A, 0x01, 0x23, 0x45, 0xAF, 0x04, 0x00, 0x40,
                                        0x02, 0x92, 0x4D}));
  EXPECT_EQ(o.Device("parOperationCode").AsInteger(), 658);
}

}  // namespace
}  // namespace gnx::testing
