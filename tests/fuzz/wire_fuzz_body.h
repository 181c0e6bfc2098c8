// Fuzz body of the HART wire: frames and value encodings fed with arbitrary
// bytes. It aborts when a property that must hold for every input fails; the
// sanitizers of the fuzz build catch out-of-bounds reads and undefined
// behaviour.
#pragma once

#include <cstdint>
#include <span>

namespace gnx::fuzz {

void FuzzWire(std::span<const std::uint8_t> bytes);

}  // namespace gnx::fuzz
