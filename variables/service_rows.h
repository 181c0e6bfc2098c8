// The rows of the output, display, diagnostics and service parameters, and the
// shorthands their tables are written with.
#pragma once

#include <span>
#include <string_view>

#include "host/variable_def.h"
#include "variables/var_row.h"

namespace gnx::variables::service {

// Units several tables share.
inline constexpr Unit kDecibel = Text("|en|dB");
inline constexpr Unit kMilliampere = Text("|en|mA");
inline constexpr Unit kSecondsTagged = Text("|en|s");
inline constexpr Unit kSeconds = Text("s");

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
std::span<const VarRow> OutputParams();
std::span<const VarRow> DisplayParams();
std::span<const VarRow> DiagnosticsParams();
// Service parameters of the echo processing: info, distance, envelope,
// mapping, edge, first echo, tank bottom.
std::span<const VarRow> EchoServiceParams();
// Service parameters of the hardware and system: module, antenna table,
// algorithm, system, debug, those outside the menus, and the maximum distance
// in small units.
std::span<const VarRow> SystemServiceParams();

}  // namespace gnx::variables::service
