// The one error type of the host layer: a failing host call (or a missing host
// object that an operation needs) throws it. The component never catches it;
// the boundary (COM layer, ddhost) turns it into the failed result.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace gnx::host {

class HostError : public std::runtime_error {
 public:
  HostError(std::int32_t number, const std::string& text)
      : std::runtime_error(text), number_(number), text_(text) {}

  std::int32_t Number() const noexcept { return number_; }
  const std::string& Text() const noexcept { return text_; }

 private:
  std::int32_t number_;
  std::string text_;
};

// Error numbers used by the host layer and the reference host. They follow the
// HRESULT values a COM host would report for the same failure.
namespace error {
inline constexpr std::int32_t kNullObject = static_cast<std::int32_t>(0x80004003);  // E_POINTER
inline constexpr std::int32_t kNotFound = static_cast<std::int32_t>(0x80070490);    // not found
inline constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x80070057);
inline constexpr std::int32_t kRecursion = static_cast<std::int32_t>(0x800703E9);  // stack overflow
}  // namespace error

// Returns the object behind `p`, or throws the host error for a missing object
// named `what` (for example "Kernel"): a null host object must end the
// operation with an error, never with a crash.
template <class T>
T& Need(const std::shared_ptr<T>& p, const char* what) {
  if (!p) throw HostError(error::kNullObject, std::string(what) + " is Nothing");
  return *p;
}

}  // namespace gnx::host
