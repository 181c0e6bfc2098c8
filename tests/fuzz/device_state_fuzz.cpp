// The device-state reader: any bytes as the text of a device-state file.
// The oracle: the reader refuses with FileError and leaves the device as it
// was, or takes the state, which then writes back to a text that reads to
// the same memory and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/device_state_file.h"
#include "session/whole_file.h"
#include "tests/fuzz/host/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gnx::tools;
  if (size > kDeviceStateLimit) return 0;
  static const std::string factory = DeviceStateText(gnx::device::Transmitter());
  gnx::device::Transmitter device;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    TakeDeviceState(text, "state.json", device);
  } catch (const FileError& e) {
    gnx::fuzz::Require(DeviceStateText(device) == factory, "a refused state leaves the device");
    return 0;
  }
  const std::string written = DeviceStateText(device);
  gnx::device::Transmitter again;
  TakeDeviceState(written, "again.json", again);
  gnx::fuzz::Require(DeviceStateText(again) == written, "a taken state writes back the same");
  return 0;
}
