// The transmitter's parameters as data: one row per parameter index, with the
// wire form, the factory value, the limits, the allowed values of an
// enumeration, how a length is kept and shown, and who may write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gnx::device {

// How a value travels in command data.
enum class WireKind : std::uint8_t {
  kUnsigned,     // unsigned integer of `size` bytes
  kSigned,       // two's-complement integer of `size` bytes
  kEnumerated,   // unsigned code of `size` bytes, one of the allowed values
  kFloat,        // IEEE 754 single, 4 bytes
  kPackedAscii,  // `size` characters, 3 bytes per 4
  kDate,         // day, month, year - 1900
};

struct WireType {
  WireKind kind = WireKind::kUnsigned;
  std::uint8_t size = 1;  // bytes for integers, characters for packed ASCII
};

constexpr WireType Unsigned(std::uint8_t size) { return {WireKind::kUnsigned, size}; }
constexpr WireType Signed(std::uint8_t size) { return {WireKind::kSigned, size}; }
constexpr WireType Enumerated(std::uint8_t size) { return {WireKind::kEnumerated, size}; }
constexpr WireType Float() { return {WireKind::kFloat, 4}; }
constexpr WireType PackedAscii(std::uint8_t chars) { return {WireKind::kPackedAscii, chars}; }
constexpr WireType Date() { return {WireKind::kDate, 3}; }

// Bytes a value of this type takes on the wire.
std::size_t WireWidth(WireType type);

// How a length is kept inside the device and shown outside it.
enum class Length : std::uint8_t {
  kNone,
  // Kept in metres; shown in the distance unit (m, ft, mm, inch).
  kDistance,
  // Kept in millimetres (or mm/s); shown in mm while the distance unit is m or
  // mm and in inches (in/s) while it is ft or inch.
  kShort,
};

// Who may write a parameter with command 175.
enum class WriteLevel : std::uint8_t {
  kReadOnly,
  kFree,     // any unlock code, a locked device included
  kMode,     // any unlock code but the protected-mode code 58214
  kUser,     // the user code 658 or a service code
  kService,  // the service codes 586 and 473
  kDebug,    // the debug code 473 only
};

// Where a limit comes from. Limit values in millimetres are converted into
// the unit the value is shown in, exactly as a host converts them.
enum class LimitKind : std::uint8_t {
  kNone,
  kPlain,                // `value` as it stands
  kMillimetresShort,     // mm; divided by 25.4 while the distance unit is ft or inch
  kMillimetresDistance,  // mm; converted into the distance unit
  kMillimetresCustomer,  // mm; converted by the customer unit when that is a length
  kParameter,            // `value` (+1 or -1) times parameter `index` as it is shown
  kParameterShort,       // parameter `index` (a distance) shown in the short unit
};

struct Limit {
  LimitKind kind = LimitKind::kNone;
  double value = 0;
  std::uint16_t index = 0;
};

// A factory value: a number (integers, codes, reals) or a text. Lengths in
// the unit they are kept in (metres, millimetres).
struct Factory {
  double number = 0;
  std::string_view text;
  bool isText = false;
};
constexpr Factory Number(double n) { return {n, {}, false}; }
constexpr Factory Text(std::string_view t) { return {0, t, true}; }

struct ParameterRow {
  std::uint16_t index;
  std::string_view name;
  WireType wire;
  Factory factory;
  Limit min, max;
  std::span<const std::int64_t> allowed;  // enumerations: the codes it accepts
  Length length;
  WriteLevel level;
};

// All parameters, in the order of the description's parameter array.
std::span<const ParameterRow> ParameterRows();
// The position of a parameter in ParameterRows(), by index or by name.
std::optional<std::size_t> RowOfIndex(std::uint16_t index);
std::optional<std::size_t> RowOfName(std::string_view name);

// Parameter indices the device's own logic refers to.
namespace param {
inline constexpr std::uint16_t kOperationCode = 0;
inline constexpr std::uint16_t kActualError = 2;
inline constexpr std::uint16_t kLastError = 3;
inline constexpr std::uint16_t kCommAddress = 13;
inline constexpr std::uint16_t kPreambles = 14;
inline constexpr std::uint16_t kDistanceUnit = 25;
inline constexpr std::uint16_t kCustomerUnit = 26;
inline constexpr std::uint16_t kOutputOnAlarm = 34;
inline constexpr std::uint16_t kOutputDamping = 42;
inline constexpr std::uint16_t kMeasuredDistance = 44;
inline constexpr std::uint16_t kEmptyCalibration = 45;
inline constexpr std::uint16_t kOperationMode = 46;
inline constexpr std::uint16_t kMeasuredLevel = 48;
inline constexpr std::uint16_t kCurrentOutput = 54;
inline constexpr std::uint16_t kLinearisation = 55;
inline constexpr std::uint16_t kMaxVolume = 56;
inline constexpr std::uint16_t kMeasuredValue = 59;
inline constexpr std::uint16_t kFullCalibration = 62;
inline constexpr std::uint16_t kAbsMaxMessDist = 85;
inline constexpr std::uint16_t kClearLastError = 111;
inline constexpr std::uint16_t kCurrentOutputMode = 450;
inline constexpr std::uint16_t kFixedCurrentValue = 207;
// The 32 points of the linearisation table: X (level) and Y (volume) of
// point n at kFirstTablePoint + n.
inline constexpr std::uint16_t kFirstTablePoint = 212;
inline constexpr std::uint16_t kLastTablePoint = 243;
}  // namespace param

constexpr bool IsTablePoint(std::uint16_t index) {
  return index >= param::kFirstTablePoint && index <= param::kLastTablePoint;
}

// Codes the device's logic tests.
namespace code {
inline constexpr std::int64_t kUserUnlock = 658;
inline constexpr std::int64_t kServiceUnlock = 586;
inline constexpr std::int64_t kDebugUnlock = 473;
inline constexpr std::int64_t kProtectedMode = 58214;
inline constexpr std::int64_t kWhgMode = 1;  // parOperationMode
// parOperationCode's highest value, and the higher one while in WHG mode.
inline constexpr std::int64_t kHighestCode = 45210;
inline constexpr std::int64_t kHighestCodeWhg = 46071;
// parLinearisation
inline constexpr std::int64_t kLinearisationManual = 241;
inline constexpr std::int64_t kLinearisationTableOn = 4;
inline constexpr std::int64_t kLinearisationClearTable = 243;
// parCurrentOutputMode: the output held at parFixedCurrentValue.
inline constexpr std::int64_t kCurrentOutputFixed = 2;
// HART unit codes of parDistanceUnit and parCustomerUnit.
inline constexpr std::int64_t kFeet = 44;
inline constexpr std::int64_t kMetres = 45;
inline constexpr std::int64_t kInches = 47;
inline constexpr std::int64_t kMillimetres = 49;
inline constexpr std::int64_t kPercent = 57;
}  // namespace code

}  // namespace gnx::device
