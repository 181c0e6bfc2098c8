#include "tools/device_wire.h"

namespace gnx::tools {

refhost::Wire WireTo(device::Transmitter& device) {
  return [&device](std::span<const std::uint8_t> request) { return device.Handle(request); };
}

bool SetOnDevice(device::Transmitter& device, refhost::RefHost& host, const std::string& name) {
  if (!device.Value(name)) return false;
  return device.SetValue(name, host.kernel->Value(name));
}

}  // namespace gnx::tools
