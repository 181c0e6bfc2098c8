// A value as the host and the device hold it: an integer, a real or a text.
// Conditions compare it numerically. Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace gnx::value {

class Value {
 public:
  Value() : v_(std::int64_t{0}) {}
  Value(std::int64_t i) : v_(i) {}              // NOLINT: implicit by design
  Value(int i) : v_(std::int64_t{i}) {}         // NOLINT
  Value(double d) : v_(d) {}                    // NOLINT
  Value(std::string s) : v_(std::move(s)) {}    // NOLINT
  Value(const char* s) : v_(std::string(s)) {}  // NOLINT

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

  // Numeric comparisons used by conditions: "v equals c" and "v greater than c".
  bool Equals(double c) const { return AsNumber() == c; }
  bool GreaterThan(double c) const { return AsNumber() > c; }

  bool operator==(const Value& o) const { return v_ == o.v_; }

 private:
  std::variant<std::int64_t, double, std::string> v_;
};

}  // namespace gnx::value
