// The transmitter's commands: each a row of its number, the fields of its
// reply and the action that checks its request and changes the device state
// before the reply (none for a plain read). The status byte is added by the
// caller.
#pragma once

#include <cstdint>
#include <optional>

#include "device/data_fields.h"
#include "device/device_state.h"

namespace gnx::device {

// Response codes the actions give.
namespace rc {
inline constexpr std::uint8_t kSuccess = 0;
inline constexpr std::uint8_t kInvalidSelection = 2;
inline constexpr std::uint8_t kTooHigh = 3;
inline constexpr std::uint8_t kTooLow = 4;
inline constexpr std::uint8_t kTooFewBytes = 5;
inline constexpr std::uint8_t kWriteProtected = 7;
inline constexpr std::uint8_t kInvalidValue = 9;
inline constexpr std::uint8_t kMultidrop = 11;
inline constexpr std::uint8_t kAccessRestricted = 16;
inline constexpr std::uint8_t kNotImplemented = 64;
}  // namespace rc

// What an action decides: the response code (kSuccess: the reply's fields
// follow; any other code comes without data), or nothing when the device
// stays silent.
using Code = std::optional<std::uint8_t>;
using Action = Code (*)(DeviceState&, Request);

struct Command {
  std::uint8_t number;
  Fields reply;
  Action action = nullptr;
};

// The row of a command; nothing for a command the device does not have.
const Command* CommandOf(std::uint8_t number);

// Writes of universal and common-practice data need the user unlock and no
// WHG mode.
inline bool WriteLocked(const DeviceState& s) { return !s.UserUnlocked() || s.Whg(); }

// Universal commands.
Code WritePollingAddress(DeviceState& s, Request r);  // 6
Code MatchTag(DeviceState& s, Request r);             // 11: silent for another tag
// Stores the universal values the request carries for `fields`, in order
// (17, 18, 19).
Code StoreFields(DeviceState& s, Request r, Fields fields);

// Common-practice commands.
Code WriteDamping(DeviceState& s, Request r);               // 34
Code ResetConfigurationChanged(DeviceState& s, Request r);  // 38
Code FixedCurrentMode(DeviceState& s, Request r);           // 40
Code MasterReset(DeviceState& s, Request r);                // 42
Code WritePvUnits(DeviceState& s, Request r);               // 44
Code WriteResponsePreambles(DeviceState& s, Request r);     // 59
Code WriteBurstCommand(DeviceState& s, Request r);          // 108
Code BurstModeControl(DeviceState& s, Request r);           // 109

// Device-specific commands.
Code SelectDisplayFormat(DeviceState& s, Request r);   // 142
Code SelectIndexParameter(DeviceState& s, Request r);  // 174
Code WriteIndexParameter(DeviceState& s, Request r);   // 175

// The reason a value cannot be stored in a parameter (response code 2 for
// a real that is no number, 3 too high, 4 too low, 9 not an allowed code);
// nothing when it fits.
std::optional<std::uint8_t> RefusedValue(const DeviceState& s, const ParameterRow& row,
                                         const hart::DataValue& shown);

}  // namespace gnx::device
