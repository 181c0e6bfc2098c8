// The encodings of HART data values: integers most significant byte first,
// IEEE 754 single floats, packed ASCII and dates. Standard library only.
// A width or byte count outside what a function states throws
// std::invalid_argument; nothing is read or written beyond the given bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gnx::hart {

// Appends the low `width` bytes (1 to 8) of `value`, most significant first:
// a negative value goes in two's complement, higher bytes are dropped.
void PutInteger(std::vector<std::uint8_t>& out, std::int64_t value, std::size_t width);
// Reads `bytes` (1 to 8 of them, most significant first) as an unsigned or a
// two's-complement signed number.
std::uint64_t GetUnsigned(std::span<const std::uint8_t> bytes);
std::int64_t GetSigned(std::span<const std::uint8_t> bytes);

// IEEE 754 single precision, most significant byte first. NaN and the
// infinities pass through unchanged (the NaN's payload included).
void PutFloat(std::vector<std::uint8_t>& out, float value);
float GetFloat(std::span<const std::uint8_t> bytes);  // exactly 4 bytes

// Packed ASCII: six bits per character, four characters in three bytes.
// `chars` characters go on the wire (a multiple of 4): the text is cut or
// padded with blanks to that length, lower-case letters are sent as upper
// case and every other character outside 0x20 to 0x5F is sent as '?'. A
// `chars` that is no multiple of 4 is rounded up to one; a well-formed UTF-8
// sequence counts as one character (one '?').
std::vector<std::uint8_t> PackAscii(std::string_view text, std::size_t chars);
// The characters of `bytes` (a multiple of 3 bytes), trailing blanks removed.
std::string UnpackAscii(std::span<const std::uint8_t> bytes);

// A HART date: day, month and year - 1900, one byte each. PutDate throws for
// a year outside 1900 to 2155 rather than sending another year.
struct Date {
  std::uint8_t day = 1;
  std::uint8_t month = 1;
  std::int32_t year = 1900;  // 1900 to 2155 on the wire

  bool operator==(const Date&) const = default;
};
void PutDate(std::vector<std::uint8_t>& out, const Date& date);
Date GetDate(std::span<const std::uint8_t> bytes);  // exactly 3 bytes
// "YYYY-MM-DD", the form a host shows and keeps a date in; and back. A month
// or day byte of 100 or more shows as three digits, so whatever a device
// sent goes back unchanged. Parsing returns false for anything else or a
// year outside 1900 to 2155 (day and month are not checked against a
// calendar: the wire carries any byte).
std::string DateText(const Date& date);
bool ParseDateText(std::string_view text, Date& date);
// The date is one of the calendar.
bool IsCalendarDate(const Date& date);

}  // namespace gnx::hart
