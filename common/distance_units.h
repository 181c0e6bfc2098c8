// The HART unit codes of the transmitter's distance units, each named once,
// and how they convert from millimetres.
#pragma once

#include <cstdint>

namespace gnx::common::distance_unit {

inline constexpr std::int32_t kFeet = 44;
inline constexpr std::int32_t kMetres = 45;
inline constexpr std::int32_t kInches = 47;
inline constexpr std::int32_t kMillimetres = 49;

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kMillimetresPerFoot = 304.8;
inline constexpr double kMillimetresPerMetre = 1000;

// Feet and inches; lengths under them are held in inches.
constexpr bool IsImperial(std::int32_t unit) { return unit == kFeet || unit == kInches; }
// Metres and millimetres; lengths under them are held in millimetres.
constexpr bool IsMetric(std::int32_t unit) { return unit == kMetres || unit == kMillimetres; }

}  // namespace gnx::common::distance_unit
