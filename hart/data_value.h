// A value in command data as a device keeps it: an integer, a real or a text.
// Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace gnx::hart {

class DataValue {
 public:
  DataValue() : v_(std::int64_t{0}) {}
  DataValue(std::int64_t i) : v_(i) {}              // NOLINT: implicit by design
  DataValue(int i) : v_(std::int64_t{i}) {}         // NOLINT
  DataValue(double d) : v_(d) {}                    // NOLINT
  DataValue(std::string s) : v_(std::move(s)) {}    // NOLINT
  DataValue(const char* s) : v_(std::string(s)) {}  // NOLINT

  bool IsInteger() const { return std::holds_alternative<std::int64_t>(v_); }
  bool IsReal() const { return std::holds_alternative<double>(v_); }
  bool IsText() const { return std::holds_alternative<std::string>(v_); }

  // The value as a number; a text converts as a number would be read from it
  // (leading blanks skipped), and 0 when it holds none.
  double AsNumber() const;
  // The value as an integer; reals are truncated toward zero, and saturate
  // outside the 64-bit range (0 for NaN and infinities).
  std::int64_t AsInteger() const;
  // The value as text; numbers in their shortest exact decimal form.
  std::string AsText() const;

  bool operator==(const DataValue& o) const { return v_ == o.v_; }

 private:
  std::variant<std::int64_t, double, std::string> v_;
};

}  // namespace gnx::hart
