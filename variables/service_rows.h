// The rows of the output, display, diagnostics and service parameters, and the
// shorthands their tables are written with.
#pragma once

#include <span>
#include <string_view>

#include "host/variable_def.h"
#include "variables/device_parameter.h"

namespace gnx::variables::service {

namespace tc = host::type_code;

constexpr Limit Num(double n) { return {.kind = Limit::Kind::kNumber, .number = n}; }
// Millimetres, shown in inches while the distance unit is ft or inch.
constexpr Limit Inch(double mm) { return {.kind = Limit::Kind::kInch, .number = mm}; }
// Millimetres, converted to the distance unit.
constexpr Limit Dist(double mm) { return {.kind = Limit::Kind::kDistance, .number = mm}; }
// Millimetres, converted by the customer unit.
constexpr Limit Cust(double mm) { return {.kind = Limit::Kind::kCustomer, .number = mm}; }
// The current value of another variable.
constexpr Limit ValueOf(std::string_view var) { return {.kind = Limit::Kind::kValue, .var = var}; }
constexpr Limit Computed(double (*compute)(const common::BuildContext&)) {
  return {.kind = Limit::Kind::kComputed, .compute = compute};
}

constexpr Unit Text(std::string_view text) { return {.kind = Unit::Kind::kText, .text = text}; }
inline constexpr Unit kMmOrInch{.kind = Unit::Kind::kMmOrInch};
inline constexpr Unit kMmPerSecOrInPerSec{.kind = Unit::Kind::kSpeed};
inline constexpr Unit kLevelSpeedUnit{.kind = Unit::Kind::kLevelSpeed};
inline constexpr Unit kDecibel = Text("|en|dB");
inline constexpr Unit kMilliampere = Text("|en|mA");
inline constexpr Unit kSecondsTagged = Text("|en|s");
inline constexpr Unit kSeconds = Text("s");

constexpr Rule OneOf(std::string_view var, std::span<const double> values) {
  return {.kind = Rule::Kind::kOneOf, .var = var, .values = values};
}
// Valid while a service code is entered or printing is active.
inline constexpr Rule kServiceRule{.kind = Rule::Kind::kService};

// Texts several tables share.
inline constexpr std::string_view kOff =
    "|en|off|de|aus|fr|désactivé|es|desactivado|it|disattivato|nl|uit";
inline constexpr std::string_view kOn = "|en|on|de|ein|fr|activé|es|activado|it|attivato|nl|aan";
inline constexpr std::string_view kReset =
    "|en|reset|de|zurücksetzen|fr|réinitialiser|es|restablecer|it|reimposta|nl|resetten";
inline constexpr std::string_view kStandard =
    "|en|standard|de|Standard|fr|standard|es|estándar|it|standard|nl|standaard";
inline constexpr std::string_view kGermanWhg =
    "|en|german WHG|de|deutsches WHG|fr|WHG allemand|es|WHG alemán|it|WHG tedesco|nl|Duitse WHG";

inline constexpr Entry kOffOn[] = {{0, kOff}, {1, kOn}};
inline constexpr Entry kOffOnReset[] = {{0, kOff}, {1, kOn}, {2, kReset}};
inline constexpr Entry kOperationModes[] = {{0, kStandard}, {1, kGermanWhg}};

// The rows of each table, in table order.
std::span<const DeviceParam> OutputParams();
std::span<const DeviceParam> DisplayParams();
std::span<const DeviceParam> DiagnosticsParams();
// Service parameters of the echo processing: info, distance, envelope,
// mapping, edge, first echo, tank bottom.
std::span<const DeviceParam> EchoServiceParams();
// Service parameters of the hardware and system: module, antenna table,
// algorithm, system, debug, those outside the menus, and the maximum distance
// in small units.
std::span<const DeviceParam> SystemServiceParams();

}  // namespace gnx::variables::service
