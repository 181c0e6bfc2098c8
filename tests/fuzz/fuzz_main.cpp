// The libFuzzer entry: every fuzz body gets every input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tests/fuzz/device_fuzz_body.h"
#include "tests/fuzz/wire_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  gnx::fuzz::FuzzWire(bytes);
  gnx::fuzz::FuzzDevice(bytes);
  return 0;
}
