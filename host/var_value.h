// The current value of a variable as the host holds it: an integer, a real or
// a text. Conditions compare it numerically.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace gnx::host {

class VarValue {
 public:
  VarValue() : v_(std::int64_t{0}) {}
  VarValue(std::int64_t i) : v_(i) {}              // NOLINT: implicit by design
  VarValue(int i) : v_(std::int64_t{i}) {}         // NOLINT
  VarValue(double d) : v_(d) {}                    // NOLINT
  VarValue(std::string s) : v_(std::move(s)) {}    // NOLINT
  VarValue(const char* s) : v_(std::string(s)) {}  // NOLINT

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

  bool operator==(const VarValue& o) const { return v_ == o.v_; }

 private:
  std::variant<std::int64_t, double, std::string> v_;
};

}  // namespace gnx::host
