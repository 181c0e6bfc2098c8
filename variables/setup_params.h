// The tables of the setup and calibration parameters, one per area of the
// setup, and the short forms their rows are written with.
#pragma once

#include <span>
#include <string_view>

#include "host/variable_def.h"
#include "variables/device_parameter.h"

namespace gnx::variables::setup {

std::span<const DeviceParam> BasicSetupParams();
std::span<const DeviceParam> SafetyParams();
std::span<const DeviceParam> LinearisationSettingParams();
std::span<const DeviceParam> ExtendedCalibrationParams();
std::span<const DeviceParam> SystemParams();
std::span<const DeviceParam> SetupStepFlags();

// Short forms of the row columns.
namespace tc = host::type_code;

constexpr Limit Number(double n) { return {.kind = Limit::Kind::kNumber, .number = n}; }
// Millimetres, in inches while the distance unit is ft or inch.
constexpr Limit InchMm(double mm) { return {.kind = Limit::Kind::kInch, .number = mm}; }
// Millimetres converted to the distance unit.
constexpr Limit DistanceMm(double mm) { return {.kind = Limit::Kind::kDistance, .number = mm}; }
// Millimetres converted by the customer unit.
constexpr Limit CustomerMm(double mm) { return {.kind = Limit::Kind::kCustomer, .number = mm}; }
constexpr Limit ValueOf(std::string_view var) { return {.kind = Limit::Kind::kValue, .var = var}; }
constexpr Limit NegValueOf(std::string_view var) {
  return {.kind = Limit::Kind::kNegValue, .var = var};
}
constexpr Limit Computed(double (*compute)(const common::BuildContext&)) {
  return {.kind = Limit::Kind::kComputed, .compute = compute};
}

constexpr Unit UnitText(std::string_view text) { return {.kind = Unit::Kind::kText, .text = text}; }
inline constexpr Unit kMmOrInch = {.kind = Unit::Kind::kMmOrInch};

constexpr Rule OneOf(std::string_view var, std::span<const double> values) {
  return {.kind = Rule::Kind::kOneOf, .var = var, .values = values};
}
constexpr Rule NotOneOf(std::string_view var, std::span<const double> values) {
  return {.kind = Rule::Kind::kNotOneOf, .var = var, .values = values};
}
inline constexpr Rule kAlwaysValid = {.kind = Rule::Kind::kAlways};
inline constexpr Rule kServiceRule = {.kind = Rule::Kind::kService};

}  // namespace gnx::variables::setup
