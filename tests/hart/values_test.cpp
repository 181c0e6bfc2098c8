#include "hart/values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace gnx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Show(const Bytes& bytes) {
  std::string out;
  for (auto b : bytes) out += std::to_string(b) + " ";
  return out;
}

TEST(Integers, GoMostSignificantByteFirstAndReadBackSignedOrUnsigned) {
  const struct {
    std::int64_t value;
    std::size_t width;
    Bytes bytes;
    std::uint64_t asUnsigned;
  } cases[] = {
      {0x12, 1, {0x12}, 0x12},
      {-1, 1, {0xFF}, 0xFF},
      {255, 1, {0xFF}, 0xFF},
      {658, 2, {0x02, 0x92}, 658},
      {-2, 2, {0xFF, 0xFE}, 0xFFFE},
      {0x123456, 3, {0x12, 0x34, 0x56}, 0x123456},
      {-8388608, 3, {0x80, 0x00, 0x00}, 0x800000},
      {0x7FFFFFFF, 4, {0x7F, 0xFF, 0xFF, 0xFF}, 0x7FFFFFFF},
      {-2147483647 - 1, 4, {0x80, 0x00, 0x00, 0x00}, 0x80000000},
      {std::numeric_limits<std::int64_t>::min(),
       8,
       {0x80, 0, 0, 0, 0, 0, 0, 0},
       0x8000000000000000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.width));
    Bytes out;
    hart::PutInteger(out, c.value, c.width);
    EXPECT_EQ(out, c.bytes) << Show(out);
    EXPECT_EQ(hart::GetUnsigned(c.bytes), c.asUnsigned);
    // The signed reading of the bytes is the value they came from, unless the
    // value did not fit (255 in one byte reads back as -1).
    const std::int64_t expected = c.value == 255 ? -1 : c.value;
    EXPECT_EQ(hart::GetSigned(c.bytes), expected);
  }
  Bytes out;
  hart::PutInteger(out, 0x1234, 1);  // higher bytes are dropped
  EXPECT_EQ(out, Bytes{0x34});
}

TEST(Integers, WidthsOutsideOneToEightAreRejected) {
  Bytes out;
  EXPECT_THROW(hart::PutInteger(out, 1, 0), std::invalid_argument);
  EXPECT_THROW(hart::PutInteger(out, 1, 9), std::invalid_argument);
  EXPECT_TRUE(out.empty());
  EXPECT_THROW(hart::GetUnsigned(Bytes{}), std::invalid_argument);
  EXPECT_THROW(hart::GetSigned(Bytes(9, 0)), std::invalid_argument);
}

TEST(Floats, AreIeeeSinglesAndPassSpecialValuesBitForBit) {
  const struct {
    Bytes bytes;
    float value;
  } cases[] = {
      {{0x3F, 0x80, 0x00, 0x00}, 1.0f},
      {{0xC0, 0x20, 0x00, 0x00}, -2.5f},
      {{0x00, 0x00, 0x00, 0x00}, 0.0f},
      {{0x7F, 0x80, 0x00, 0x00}, std::numeric_limits<float>::infinity()},
      {{0xFF, 0x80, 0x00, 0x00}, -std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Bytes out;
    hart::PutFloat(out, c.value);
    EXPECT_EQ(out, c.bytes);
    EXPECT_EQ(hart::GetFloat(c.bytes), c.value);
  }
  // Quiet and signalling NaNs keep their payloads; -0.0 keeps its sign.
  for (const Bytes& nan : {Bytes{0x7F, 0xC0, 0x12, 0x34}, Bytes{0xFF, 0x80, 0x00, 0x01},
                           Bytes{0x80, 0x00, 0x00, 0x00}}) {
    Bytes out;
    hart::PutFloat(out, hart::GetFloat(nan));
    EXPECT_EQ(out, nan) << Show(nan);
  }
  EXPECT_THROW(hart::GetFloat(Bytes{0x3F, 0x80, 0x00}), std::invalid_argument);
}

TEST(PackedAscii, PacksFourCharactersIntoThreeBytes) {
  // "TANK01" in 8 characters, padded with two blanks. Six-bit codes:
  //   T 0x14 = 010100, A 0x01 = 000001, N 0x0E = 001110, K 0x0B = 001011
  //   -> 01010000 00010011 10001011 = 50 13 8B
  //   0 0x30 = 110000, 1 0x31 = 110001, blank 0x20 = 100000 (twice)
  //   -> 11000011 00011000 00100000 = C3 18 20
  const Bytes tank01{0x50, 0x13, 0x8B, 0xC3, 0x18, 0x20};
  EXPECT_EQ(hart::PackAscii("TANK01", 8), tank01);
  EXPECT_EQ(hart::PackAscii("tank01", 8), tank01);
  EXPECT_EQ(hart::UnpackAscii(tank01), "TANK01");
  // '~' has no packed form: A ? B blank = 000001 111111 000010 100000.
  EXPECT_EQ(hart::PackAscii("a~b", 4), (Bytes{0x07, 0xF0, 0xA0}));
  EXPECT_EQ(hart::UnpackAscii(Bytes{0x07, 0xF0, 0xA0}), "A?B");
}

TEST(PackedAscii, CutsPadsAndReplacesWhatHasNoPackedForm) {
  const struct {
    std::string text;
    std::size_t chars;
    std::string back;
  } cases[] = {
      {"ABCDEFGHIJ", 8, "ABCDEFGH"},          // cut to the length on the wire
      {"", 8, ""},                            // all blanks
      {"  AB  ", 8, "  AB"},                  // leading blanks stay
      {"AB\tC\x7F", 8, "AB?C?"},              // control characters
      {"F\xC3\xBCLLSTAND", 12, "F?LLSTAND"},  // one UTF-8 character is one '?'
      {"A\xC3", 4, "A?"},                     // a broken UTF-8 byte is a character of its own
      {"@[\\]^_ !\"#", 12, "@[\\]^_ !\"#"},   // the codes below 0x20 read back as 0x40 to 0x5F
      {"ABCDE", 6, "ABCDE"},                  // 6 characters take 8 on the wire
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto bytes = hart::PackAscii(c.text, c.chars);
    EXPECT_EQ(bytes.size(), (c.chars + 3) / 4 * 3);
    EXPECT_EQ(hart::UnpackAscii(bytes), c.back);
  }
  EXPECT_THROW(hart::UnpackAscii(Bytes{0x50, 0x13}), std::invalid_argument);
}

TEST(Dates, AreDayMonthAndYearSince1900) {
  Bytes out;
  hart::PutDate(out, {13, 12, 2026});
  EXPECT_EQ(out, (Bytes{0x0D, 0x0C, 0x7E}));
  EXPECT_EQ(hart::GetDate(out), (hart::Date{13, 12, 2026}));
  EXPECT_EQ(hart::DateText({13, 12, 2026}), "2026-12-13");
  EXPECT_EQ(hart::DateText(hart::GetDate(Bytes{0x01, 0x02, 0xFF})), "2155-02-01");

  hart::Date date;
  ASSERT_TRUE(hart::ParseDateText("1900-01-31", date));
  EXPECT_EQ(date, (hart::Date{31, 1, 1900}));
  ASSERT_TRUE(hart::ParseDateText("2155-00-00", date));  // no calendar check
  EXPECT_EQ(date, (hart::Date{0, 0, 2155}));
  for (const char* bad : {"1899-12-31", "2156-01-01", "13.12.2026", "2026-1-13", "2026-12-13 ",
                          "2026/12/13", "20a6-12-13", ""}) {
    EXPECT_FALSE(hart::ParseDateText(bad, date)) << bad;
  }
  EXPECT_THROW(hart::PutDate(out, {1, 1, 2156}), std::invalid_argument);
  EXPECT_THROW(hart::PutDate(out, {1, 1, 1899}), std::invalid_argument);
  EXPECT_THROW(hart::GetDate(Bytes{1, 2}), std::invalid_argument);
}

}  // namespace
}  // namespace gnx::testing
