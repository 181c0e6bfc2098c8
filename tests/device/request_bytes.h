// Request data for the simulated transmitter written as values: one-byte
// codes, 16-bit indices, floats, packed ASCII, joined in order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "hart/values.h"

namespace gnx::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes U8(int v) { return {static_cast<std::uint8_t>(v)}; }
inline Bytes U16(int v) {
  Bytes out;
  hart::PutInteger(out, v, 2);
  return out;
}
inline Bytes F32(float v) {
  Bytes out;
  hart::PutFloat(out, v);
  return out;
}
inline Bytes Ascii(const std::string& text, std::size_t chars) {
  return hart::PackAscii(text, chars);
}
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace gnx::testing
