// The codes that parOperationCode holds to unlock the transmitter or open its
// service views, each named once.
#pragma once

#include <cstdint>

namespace gnx::common::unlock_code {

// Unlocks the user parameters.
inline constexpr std::int32_t kUser = 658;
// Unlocks the user and the service parameters.
inline constexpr std::int32_t kService = 586;
// Unlocks the user, the service and the debug parameters.
inline constexpr std::int32_t kDebug = 473;
// Open the service views without unlocking any write.
inline constexpr std::int32_t kServiceView = 847;
inline constexpr std::int32_t kExtendedServiceView = 46071;
// Opens the service views too, and counts as locked (protected mode).
inline constexpr std::int32_t kProtectedMode = 58214;

}  // namespace gnx::common::unlock_code
