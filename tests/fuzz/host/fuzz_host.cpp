/*
 * Shared fuzz helpers: a failed check prints its message and aborts, one process-wide reference
 * host is reset before each input, and InputBytes hands out the input front to back.
 */
#include "tests/fuzz/host/fuzz_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gnx::fuzz {

void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

refhost::RefHost& FreshHost(bool trace) {
  // Built on the first call and never freed, so each later call only resets it.
  static refhost::RefHost* host = new refhost::RefHost();  // lives as long as the process
  host->trace->SetOn(trace);
  host->kernel->Reset();
  host->componentModel->errorLog->texts.clear();
  host->trace->Clear();
  return *host;
}

std::uint64_t InputBytes::Number(std::size_t width) {
  std::uint64_t n = 0;
  // Most significant byte first: bytes 0x01, 0x02 with width 2 give 258; bytes past the end add 0.
  for (std::size_t i = 0; i < width; ++i) n = (n << 8) | Next();
  return n;
}

std::span<const std::uint8_t> InputBytes::Take(std::size_t most) {
  // Both uses of at_ are clamped to the input's size, so at the end n is 0 and the span is empty.
  const std::size_t n = std::min(most, bytes_.size() - std::min(at_, bytes_.size()));
  const auto out = bytes_.subspan(std::min(at_, bytes_.size()), n);
  at_ += n;
  return out;
}

}  // namespace gnx::fuzz
