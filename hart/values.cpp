/*
 * Converts between values and HART command data bytes: big-endian integers of 1 to 8 bytes, floats
 * as their 4-byte bit pattern, packed ASCII (four six-bit codes in three bytes), and three-byte
 * dates with a text form. The readers check sizes and throw std::invalid_argument. PackAscii never
 * throws; it truncates, pads and maps characters it cannot pack to '?'.
 */
#include "hart/values.h"

#include <bit>
#include <cstdio>
#include <stdexcept>

namespace gnx::hart {

namespace {

void RequireWidth(std::size_t width, const char* what) {
  if (width < 1 || width > 8) {
    throw std::invalid_argument(std::string(what) + ": " + std::to_string(width) +
                                " bytes, 1 to 8 expected");
  }
}

void RequireSize(std::span<const std::uint8_t> bytes, std::size_t size, const char* what) {
  if (bytes.size() != size) {
    throw std::invalid_argument(std::string(what) + ": " + std::to_string(bytes.size()) +
                                " bytes, " + std::to_string(size) + " expected");
  }
}

// The six-bit code of one character: lower case sent as upper case, anything
// without a packed form as '?'.
std::uint8_t SixBitCode(unsigned char c) {
  // Packed ASCII covers 0x20 to 0x5F and keeps the low six bits. For example, 'a' becomes 'A'
  // (0x41), which gives code 0x01; '~' becomes '?', which gives 0x3F.
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c < 0x20 || c > 0x5F) c = '?';
  return static_cast<std::uint8_t>(c & 0x3F);
}

// How many bytes the character starting at text[i] takes: a well-formed UTF-8
// sequence is one character (it has no packed form and becomes one '?'),
// every other byte is a character of its own.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 1;
  // 0xC0, 0xC1, lead bytes from 0xF5 up and stray continuation bytes keep length 1.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // A sequence cut short, or one with a bad continuation byte, counts as one byte, and each
  // following byte is then read on its own.
  if (i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

void PutInteger(std::vector<std::uint8_t>& out, std::int64_t value, std::size_t width) {
  RequireWidth(width, "integer width");
  const auto bits = static_cast<std::uint64_t>(value);
  // Writes the low `width` bytes, most significant first, and drops the rest. For example, 0x1234
  // at width 3 gives 00 12 34, and −1 at width 2 gives FF FF.
  for (std::size_t i = width; i-- > 0;) {
    out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
}

std::uint64_t GetUnsigned(std::span<const std::uint8_t> bytes) {
  RequireWidth(bytes.size(), "integer width");
  std::uint64_t value = 0;
  for (auto b : bytes) value = (value << 8) | b;
  return value;
}

std::int64_t GetSigned(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = GetUnsigned(bytes);
  const std::size_t bits = 8 * bytes.size();
  // Sign-extends from the top bit read. For example, FF FE gives 0xFFFE; bit 15 is set, so the
  // result is −2. Eight bytes need no extension, and skipping them also avoids a shift by 64.
  if (bits < 64 && (value >> (bits - 1)) != 0) value |= ~std::uint64_t{0} << bits;
  return static_cast<std::int64_t>(value);
}

void PutFloat(std::vector<std::uint8_t>& out, float value) {
  PutInteger(out, static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value)), 4);
}

float GetFloat(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, 4, "float");
  return std::bit_cast<float>(static_cast<std::uint32_t>(GetUnsigned(bytes)));
}

std::vector<std::uint8_t> PackAscii(std::string_view text, std::size_t chars) {
  // Rounds `chars` up to whole groups of four. For example, 8 gives 2 groups (6 bytes) and 10
  // gives 3 groups (9 bytes).
  const std::size_t groups = (chars + 3) / 4;
  std::vector<std::uint8_t> codes;
  codes.reserve(groups * 4);
  // Longer text is cut at the group limit. A multibyte character passes 0x80, which SixBitCode
  // turns into '?'.
  for (std::size_t i = 0; i < text.size() && codes.size() < groups * 4;) {
    const std::size_t length = CharacterLength(text, i);
    codes.push_back(SixBitCode(length == 1 ? static_cast<unsigned char>(text[i]) : 0x80));
    i += length;
  }
  // Shorter text is padded with spaces.
  codes.resize(groups * 4, SixBitCode(' '));

  std::vector<std::uint8_t> out;
  out.reserve(groups * 3);
  for (std::size_t g = 0; g < groups; ++g) {
    // Four six-bit codes fill 24 bits, the first code highest, then split into three bytes.
    const std::uint32_t packed = static_cast<std::uint32_t>(codes[4 * g]) << 18 |
                                 static_cast<std::uint32_t>(codes[4 * g + 1]) << 12 |
                                 static_cast<std::uint32_t>(codes[4 * g + 2]) << 6 |
                                 codes[4 * g + 3];
    out.push_back(static_cast<std::uint8_t>(packed >> 16));
    out.push_back(static_cast<std::uint8_t>(packed >> 8));
    out.push_back(static_cast<std::uint8_t>(packed));
  }
  return out;
}

std::string UnpackAscii(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 3 != 0) {
    throw std::invalid_argument("packed ASCII: " + std::to_string(bytes.size()) +
                                " bytes, a multiple of 3 expected");
  }
  std::string text;
  text.reserve(bytes.size() / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t packed = static_cast<std::uint32_t>(bytes[i]) << 16 |
                                 static_cast<std::uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) {
      const auto code = static_cast<char>((packed >> shift) & 0x3F);
      // Codes 0x00 to 0x1F stand for '@' to '_' and codes 0x20 to 0x3F for themselves. For
      // example, code 0x01 becomes 'A'.
      text.push_back(code < 0x20 ? static_cast<char>(code + 0x40) : code);
    }
  }
  // Trailing spaces (the padding) are cut. For all-space text, npos + 1 wraps to 0 and the result
  // is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void PutDate(std::vector<std::uint8_t>& out, const Date& date) {
  // The year goes on the wire as one byte counted from 1900, which is why the range is 1900 to
  // 2155.
  if (date.year < 1900 || date.year > 2155) {
    throw std::invalid_argument("date: year " + std::to_string(date.year) +
                                " outside 1900 to 2155");
  }
  // The wire order is day, month, year offset; day and month are not checked against the calendar.
  out.push_back(date.day);
  out.push_back(date.month);
  out.push_back(static_cast<std::uint8_t>(date.year - 1900));
}

Date GetDate(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, 3, "date");
  return Date{bytes[0], bytes[1], 1900 + bytes[2]};
}

std::string DateText(const Date& date) {
  char text[32];
  // Month and day print as the raw byte, so 185 shows as "185", which ParseDateText accepts back.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year),
                static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
  return text;
}

bool ParseDateText(std::string_view text, Date& date) {
  // "YYYY-MM-DD"; a month or day outside the calendar that a device sent
  // comes back as the byte it was ("2024-01-185"), so it can go back as such.
  const auto first = text.find('-');
  const auto second = first == std::string_view::npos ? first : text.find('-', first + 1);
  // The first dash must be at index 4, after exactly four year digits.
  if (first != 4 || second == std::string_view::npos) return false;
  auto number = [](std::string_view part, int most_digits, int& out) {
    // Each part needs 2 to `most_digits` digits. For example, "1" for January is rejected, and
    // "01" or "185" pass.
    if (part.size() < 2 || part.size() > static_cast<std::size_t>(most_digits)) return false;
    out = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0;
  // The month is the text between the dashes and the day is the text after the second one. For
  // example, "2024-01-185" gives month 1 and day 185.
  if (!number(text.substr(0, 4), 4, year) || !number(text.substr(5, second - 5), 3, month) ||
      !number(text.substr(second + 1), 3, day)) {
    return false;
  }
  if (year < 1900 || year > 2155 || month > 255 || day > 255) return false;
  date.year = year;
  date.month = static_cast<std::uint8_t>(month);
  date.day = static_cast<std::uint8_t>(day);
  return true;
}

bool IsCalendarDate(const Date& date) {
  // February holds 29 here and is cut to 28 below in non-leap years.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  // Under the Gregorian rule 2000 is a leap year and 1900 is not.
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  const int most = date.month == 2 && !leap ? 28 : kDays[date.month - 1];
  return date.day <= most;
}

}  // namespace gnx::hart
