// The simulated radar level transmitter: the device every tool talks to when
// no real one is at hand. It keeps its parameters by parameter index, its
// universal data (identity, tag, message, descriptor, date, addresses), the
// 32-point linearisation table and its status, honours its lock and its
// overspill protection (WHG) mode, and answers every command of its command
// set with the response codes that command lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/device_state.h"
#include "hart/data_value.h"

namespace gnx::device {

// The answer to one command: the two status bytes and the data after them.
struct Answer {
  std::uint8_t responseCode = 0;
  std::uint8_t deviceStatus = 0;
  std::vector<std::uint8_t> data;

  bool operator==(const Answer&) const = default;
};

// Bits of the device status byte.
namespace status_bit {
inline constexpr std::uint8_t kMoreStatus = 0x10;
inline constexpr std::uint8_t kColdStart = 0x20;
inline constexpr std::uint8_t kConfigChanged = 0x40;
}  // namespace status_bit

class Transmitter {
 public:
  // A transmitter as it leaves the factory (see the parameter table).
  Transmitter();

  // One request frame in, one reply frame out. Empty when the device stays
  // silent: a frame it cannot read, a frame that is not a request, one
  // addressed to another device, or command 11 with another tag.
  std::vector<std::uint8_t> Handle(std::span<const std::uint8_t> request);

  // The command handler behind Handle: the request data of `command` in, the
  // answer out; nothing when the device does not answer at all.
  std::optional<Answer> Execute(std::uint8_t command, std::span<const std::uint8_t> data);

  // The parameters and universal data by the names of the variables that
  // describe them (parameters by parameter index, "tag", "message" and the
  // like). Values are integers, reals or texts as the host holds them.
  std::optional<hart::DataValue> Value(std::string_view name) const;
  // Sets a value directly, as at the factory: no lock, no range check, no
  // status change. False for a name the device does not know or a value of
  // the wrong kind.
  bool SetValue(std::string_view name, const hart::DataValue& value);
  // Every named value, in parameter-index order and then the universal data.
  std::vector<std::pair<std::string, hart::DataValue>> Values() const;

  // Identity as command 0 reports it.
  std::uint8_t ManufacturerId() const;
  std::uint8_t DeviceType() const;
  std::array<std::uint8_t, 3> DeviceId() const;
  std::uint8_t PollingAddress() const;
  std::uint8_t DeviceStatus() const;

  // The whole state, as a copy of the device's memory would keep it.
  const DeviceState& State() const { return state_; }
  DeviceState& State() { return state_; }

 private:
  DeviceState state_;
};

}  // namespace gnx::device
