/*
 * Converts a Value between its three held kinds, either reading the variant directly or going
 * through AsNumber.
 */
#include "value/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gnx::value {

double Value::AsNumber() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  const std::string& s = std::get<std::string>(v_);
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // strtod takes the longest numeric prefix, so "12abc" gives 12. An end pointer left at the start
  // means no digits were read, so "abc" gives 0.
  return end == s.c_str() ? 0.0 : d;
}

std::int64_t Value::AsInteger() const {
  if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  double d = AsNumber();
  if (!std::isfinite(d)) return 0;
  // Reals beyond the 64-bit range saturate instead of overflowing the cast.
  constexpr double kBound = 9223372036854775808.0;  // 2^63
  // 2^63 is exact as a double while the int64 maximum is not, so >= catches every value the cast
  // cannot hold; -2^63 itself still converts.
  if (d >= kBound) return std::numeric_limits<std::int64_t>::max();
  if (d < -kBound) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(d));
}

std::string Value::AsText() const {
  if (const auto* s = std::get_if<std::string>(&v_)) return *s;
  char buf[64];
  if (const auto* i = std::get_if<std::int64_t>(&v_)) {
    auto r = std::to_chars(buf, buf + sizeof buf, *i);
    return std::string(buf, r.ptr);
  }
  // to_chars without a precision writes the shortest text that reads back to the same double, so
  // 0.1 comes out as "0.1".
  auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
  return std::string(buf, r.ptr);
}

}  // namespace gnx::value
