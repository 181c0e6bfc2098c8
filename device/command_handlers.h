// The handlers of the transmitter's commands: request data in, response code
// and reply data out (nothing when the device stays silent). They read and
// change the device state; the status byte is added by the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/device_state.h"

namespace gnx::device {

// Response codes the handlers give.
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

struct Outcome {
  std::uint8_t code = rc::kSuccess;
  std::vector<std::uint8_t> data;
};

using Request = std::span<const std::uint8_t>;
using Handler = std::optional<Outcome> (*)(DeviceState&, Request);

// The handler of a command; nothing for a command the device does not have.
Handler HandlerOf(std::uint8_t command);

// Universal commands.
std::optional<Outcome> ReadUniqueIdentifier(DeviceState& s, Request r);         // 0
std::optional<Outcome> ReadPrimaryVariable(DeviceState& s, Request r);          // 1
std::optional<Outcome> ReadCurrentAndPercent(DeviceState& s, Request r);        // 2
std::optional<Outcome> ReadDynamicVariables(DeviceState& s, Request r);         // 3
std::optional<Outcome> WritePollingAddress(DeviceState& s, Request r);          // 6
std::optional<Outcome> ReadUniqueIdentifierWithTag(DeviceState& s, Request r);  // 11
std::optional<Outcome> ReadMessage(DeviceState& s, Request r);                  // 12
std::optional<Outcome> ReadTagDescriptorDate(DeviceState& s, Request r);        // 13
std::optional<Outcome> ReadSensorInfo(DeviceState& s, Request r);               // 14
std::optional<Outcome> ReadOutputInfo(DeviceState& s, Request r);               // 15
std::optional<Outcome> ReadFinalAssemblyNumber(DeviceState& s, Request r);      // 16
std::optional<Outcome> WriteMessage(DeviceState& s, Request r);                 // 17
std::optional<Outcome> WriteTagDescriptorDate(DeviceState& s, Request r);       // 18
std::optional<Outcome> WriteFinalAssemblyNumber(DeviceState& s, Request r);     // 19

// Common-practice commands.
std::optional<Outcome> WriteDamping(DeviceState& s, Request r);               // 34
std::optional<Outcome> ResetConfigurationChanged(DeviceState& s, Request r);  // 38
std::optional<Outcome> FixedCurrentMode(DeviceState& s, Request r);           // 40
std::optional<Outcome> MasterReset(DeviceState& s, Request r);                // 42
std::optional<Outcome> WritePvUnits(DeviceState& s, Request r);               // 44
std::optional<Outcome> ReadAdditionalStatus(DeviceState& s, Request r);       // 48
std::optional<Outcome> WriteResponsePreambles(DeviceState& s, Request r);     // 59
std::optional<Outcome> WriteBurstCommand(DeviceState& s, Request r);          // 108
std::optional<Outcome> BurstModeControl(DeviceState& s, Request r);           // 109

// Device-specific commands.
std::optional<Outcome> ReadDisplayFormat(DeviceState& s, Request r);    // 142
std::optional<Outcome> ReadIndexParameter(DeviceState& s, Request r);   // 174
std::optional<Outcome> WriteIndexParameter(DeviceState& s, Request r);  // 175

// The reason a value cannot be stored in a parameter (response code 2 for
// a real that is no number, 3 too high, 4 too low, 9 not an allowed code);
// nothing when it fits.
std::optional<std::uint8_t> RefusedValue(const DeviceState& s, const ParameterRow& row,
                                         const hart::DataValue& shown);

}  // namespace gnx::device
