/*
 * Turns a simulated transmitter, or nothing at all, into the wire a host session sends frames
 * through.
 */
#include "link/device_wire.h"

namespace gnx::tools {

hart::Wire WireTo(device::Transmitter& device) {
  return [&device](std::span<const std::uint8_t> request) { return device.Handle(request); };
}

hart::Wire NoDevice() {
  return [](std::span<const std::uint8_t>) { return std::vector<std::uint8_t>{}; };
}

}  // namespace gnx::tools
