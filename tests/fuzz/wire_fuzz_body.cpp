#include "tests/fuzz/wire_fuzz_body.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "hart/frame.h"
#include "hart/values.h"

namespace gnx::fuzz {

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// A frame that decodes must encode again to the bytes it came from, and that
// encoding must decode to the same frame.
void FuzzFrame(std::span<const std::uint8_t> bytes) {
  hart::Frame frame;
  try {
    frame = hart::DecodeFrame(bytes);
  } catch (const hart::FrameError&) {
    return;
  }
  std::size_t preambles = 0;
  while (bytes[preambles] == 0xFF) ++preambles;
  const auto again = hart::EncodeFrame(frame, preambles);
  const std::vector<std::uint8_t> original(bytes.begin(), bytes.end());
  Require(again == original);
  Require(hart::DecodeFrame(again) == frame);
}

// A frame built from the input's bytes, with every field in its wire range,
// encodes and decodes back to itself. This reaches well-formed frames of every
// shape, which raw input rarely does past the parity byte.
void FuzzBuiltFrame(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 10) return;
  hart::Frame frame;
  constexpr hart::FrameKind kKinds[] = {hart::FrameKind::kRequest, hart::FrameKind::kReply,
                                        hart::FrameKind::kBurst};
  frame.kind = kKinds[bytes[0] % 3];
  frame.longAddress = (bytes[1] & 0x01) != 0;
  frame.primaryMaster = (bytes[1] & 0x02) != 0;
  frame.burstMode = (bytes[1] & 0x04) != 0;
  if (frame.longAddress) {
    frame.manufacturerId = bytes[2] & 0x3F;
    frame.deviceType = bytes[3];
    frame.deviceId = {bytes[4], bytes[5], bytes[6]};
  } else {
    frame.pollingAddress = bytes[2] & 0x3F;
  }
  frame.command = bytes[7];
  if (frame.kind != hart::FrameKind::kRequest) {
    frame.responseCode = bytes[8];
    frame.deviceStatus = bytes[9];
  }
  const std::size_t room = frame.kind == hart::FrameKind::kRequest ? 255 : 253;
  frame.data.assign(bytes.begin() + 10, bytes.begin() + 10 + std::min(room, bytes.size() - 10));
  Require(hart::DecodeFrame(hart::EncodeFrame(frame, 2 + bytes[1] % 4)) == frame);
}

// Integers: the signed reading is the unsigned one sign-extended, and either
// goes back to the same bytes.
void FuzzIntegers(std::span<const std::uint8_t> bytes) {
  for (std::size_t width = 1; width <= std::min<std::size_t>(8, bytes.size()); ++width) {
    const auto slice = bytes.first(width);
    const std::uint64_t u = hart::GetUnsigned(slice);
    const std::int64_t s = hart::GetSigned(slice);
    std::vector<std::uint8_t> out;
    hart::PutInteger(out, s, width);
    Require(std::equal(out.begin(), out.end(), slice.begin(), slice.end()));
    out.clear();
    hart::PutInteger(out, static_cast<std::int64_t>(u), width);
    Require(std::equal(out.begin(), out.end(), slice.begin(), slice.end()));
    Require((s < 0) ==
            (width < 8 ? (u >> (8 * width - 1)) != 0 : static_cast<std::int64_t>(u) < 0));
  }
}

// Floats pass through bit for bit, NaN payloads included.
void FuzzFloat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) return;
  std::vector<std::uint8_t> out;
  hart::PutFloat(out, hart::GetFloat(bytes.first(4)));
  Require(std::equal(out.begin(), out.end(), bytes.begin(), bytes.begin() + 4));
}

// Every packed code unpacks to a character that packs to the same code, so
// unpacking and packing again gives the bytes back.
void FuzzPackedAscii(std::span<const std::uint8_t> bytes) {
  const std::size_t size = std::min<std::size_t>(bytes.size() / 3 * 3, 96);
  const auto slice = bytes.first(size);
  const auto text = hart::UnpackAscii(slice);
  Require(text.size() <= size / 3 * 4);
  const auto packed = hart::PackAscii(text, size / 3 * 4);
  Require(std::equal(packed.begin(), packed.end(), slice.begin(), slice.end()));
}

// A date's text reads back as the same date, whatever bytes it has.
void FuzzDate(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3) return;
  const auto date = hart::GetDate(bytes.first(3));
  hart::Date parsed;
  const bool read = hart::ParseDateText(hart::DateText(date), parsed);
  Require(read && parsed == date);
  std::vector<std::uint8_t> out;
  hart::PutDate(out, date);
  Require(std::equal(out.begin(), out.end(), bytes.begin(), bytes.begin() + 3));
}

}  // namespace

void FuzzWire(std::span<const std::uint8_t> bytes) {
  FuzzFrame(bytes);
  FuzzBuiltFrame(bytes);
  FuzzIntegers(bytes);
  FuzzFloat(bytes);
  FuzzPackedAscii(bytes);
  FuzzDate(bytes);
}

}  // namespace gnx::fuzz
