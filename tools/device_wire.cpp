/*
 * Connects host sessions to the simulated transmitter and converts values between the device's and
 * the host's representations. Both conversions test for an integer first, then a real, and treat
 * anything else as text. SetOnDevice copies a host value onto the device only for names the device
 * already keeps.
 */
#include "tools/device_wire.h"

namespace gnx::tools {

refhost::Wire WireTo(device::Transmitter& device) {
  return [&device](std::span<const std::uint8_t> request) { return device.Handle(request); };
}

refhost::Wire NoDevice() {
  return [](std::span<const std::uint8_t>) { return std::vector<std::uint8_t>{}; };
}

host::VarValue ToHost(const hart::DataValue& value) {
  if (value.IsInteger()) return value.AsInteger();
  if (value.IsReal()) return value.AsNumber();
  return value.AsText();
}

hart::DataValue ToDevice(const host::VarValue& value) {
  if (value.IsInteger()) return value.AsInteger();
  if (value.IsReal()) return value.AsNumber();
  return value.AsText();
}

std::optional<host::VarValue> DeviceValue(const device::Transmitter& device,
                                          std::string_view name) {
  const auto value = device.Value(name);
  if (!value) return std::nullopt;
  return ToHost(*value);
}

bool SetDeviceValue(device::Transmitter& device, std::string_view name,
                    const host::VarValue& value) {
  return device.SetValue(name, ToDevice(value));
}

std::vector<std::pair<std::string, host::VarValue>> DeviceValues(
    const device::Transmitter& device) {
  std::vector<std::pair<std::string, host::VarValue>> out;
  for (auto& [name, value] : device.Values()) out.emplace_back(std::move(name), ToHost(value));
  return out;
}

bool SetOnDevice(device::Transmitter& device, refhost::RefHost& host, const std::string& name) {
  // The name is checked first, so a name the device does not keep yields false before the host's
  // value is looked up.
  if (!device.Value(name)) return false;
  return SetDeviceValue(device, name, host.kernel->Value(name));
}

}  // namespace gnx::tools
