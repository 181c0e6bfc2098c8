#include "tests/fuzz/device_fuzz_body.h"

#include "device/transmitter.h"

namespace gnx::fuzz {

void FuzzDevice(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  {
    device::Transmitter t;
    t.Execute(bytes[0], bytes.subspan(1));
  }
  {
    device::Transmitter t;
    t.Handle(bytes);
  }
  // A session: each command is a number, a length and that many data bytes
  // (fewer at the end). Unlocking first lets the writes reach their checks.
  device::Transmitter t;
  const std::uint8_t unlock[] = {0x00, 0x00, 0x01, 0xD9};  // index 0, code 473
  t.Execute(175, unlock);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::uint8_t command = bytes[at++];
    const std::size_t length = at < bytes.size() ? bytes[at++] : 0;
    const std::size_t n = std::min(length, bytes.size() - at);
    t.Execute(command, bytes.subspan(at, n));
    at += n;
  }
  t.Values();
}

}  // namespace gnx::fuzz
