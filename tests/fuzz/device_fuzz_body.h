// The body of the simulated transmitter's fuzz target: arbitrary bytes as one
// command, as one frame and as a sequence of commands.
#pragma once

#include <cstdint>
#include <span>

namespace gnx::fuzz {

void FuzzDevice(std::span<const std::uint8_t> bytes);

}  // namespace gnx::fuzz
