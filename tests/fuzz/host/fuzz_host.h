// What the host-side fuzz targets share: the reference host (built once per
// process, reset for every input), a reader of the input's bytes and the
// check that ends a run with a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "refhost/ref_host.h"

namespace gnx::fuzz {

// Prints `what` and aborts when `holds` is false, so libFuzzer keeps the
// input and the message says which property failed.
void Require(bool holds, const std::string& what);

// The process's reference host, reset to the state it had when built: no
// current value set, no definition replaced, empty error logs and trace; the
// trace records only when `trace` is true. Building one costs far more than a
// run; resetting costs next to nothing.
refhost::RefHost& FreshHost(bool trace = false);

// The input, read front to back; past its end every byte reads 0.
class InputBytes {
 public:
  explicit InputBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Empty() const { return at_ >= bytes_.size(); }
  std::uint8_t Next() { return Empty() ? 0 : bytes_[at_++]; }
  // A number from the next `width` bytes, most significant first.
  std::uint64_t Number(std::size_t width);
  // Up to `most` of the next bytes.
  std::span<const std::uint8_t> Take(std::size_t most);

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace gnx::fuzz
