/*
 * Turns a Frame into wire bytes and wire bytes back into a Frame, with small helpers for the
 * delimiter and the first address byte. EncodeFrame writes the fields in wire order. DecodeFrame
 * reads them in the same order, checks each length before reading, and throws FrameError with a
 * readable text at the first fault it meets. Both compute the parity from the delimiter on, so the
 * number of preambles never changes it.
 */
#include "hart/frame.h"

#include <cstdio>
#include <string>

namespace gnx::hart {

namespace {

constexpr std::uint8_t kPreamble = 0xFF;
constexpr std::uint8_t kLongAddressBit = 0x80;
constexpr std::uint8_t kKindBits = 0x07;
constexpr std::uint8_t kMasterBit = 0x80;
constexpr std::uint8_t kBurstBit = 0x40;
constexpr std::size_t kStatusBytes = 2;
constexpr std::size_t kMaxByteCount = 255;

std::string Hex(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
  return text;
}

// Only requests lack the two status bytes. Bursts and replies both carry them, inside the byte
// count.
bool CarriesStatus(FrameKind kind) { return kind != FrameKind::kRequest; }

const char* KindName(FrameKind kind) {
  switch (kind) {
    case FrameKind::kBurst:
      return "burst";
    case FrameKind::kRequest:
      return "request";
    case FrameKind::kReply:
      return "reply";
  }
  return "frame";
}

// `kind` is set only when true is returned. For example, 0x82 gives a long-address request and
// 0x06 a short-address reply. 0x03 fails on its kind bits, and 0x42 fails the first check.
bool KindOf(std::uint8_t delimiter, FrameKind& kind) {
  // Only bit 7 (the address form) and the kind bits may be set: the other
  // bits announce expansion bytes or another physical layer.
  if ((delimiter & ~(kLongAddressBit | kKindBits)) != 0) return false;
  switch (delimiter & kKindBits) {
    case static_cast<std::uint8_t>(FrameKind::kBurst):
      kind = FrameKind::kBurst;
      return true;
    case static_cast<std::uint8_t>(FrameKind::kRequest):
      kind = FrameKind::kRequest;
      return true;
    case static_cast<std::uint8_t>(FrameKind::kReply):
      kind = FrameKind::kReply;
      return true;
    default:
      return false;
  }
}

// The two flags share the first address byte with the six address bits, which is why callers mask
// the address with 0x3F.
std::uint8_t AddressFlags(const Frame& frame) {
  return static_cast<std::uint8_t>((frame.primaryMaster ? kMasterBit : 0) |
                                   (frame.burstMode ? kBurstBit : 0));
}

}  // namespace

std::vector<std::uint8_t> EncodeFrame(const Frame& frame, std::size_t preambles) {
  // For example, a reply with 10 data bytes counts 12. A request with 255 data bytes counts 255
  // and fits, while a reply with 254 data bytes counts 256 and throws.
  const std::size_t count = frame.data.size() + (CarriesStatus(frame.kind) ? kStatusBytes : 0);
  if (count > kMaxByteCount) {
    throw FrameError(std::string(KindName(frame.kind)) + " of command " +
                     std::to_string(frame.command) + " carries " + std::to_string(count) +
                     " counted bytes, at most 255 fit the byte count");
  }
  std::vector<std::uint8_t> out(preambles, kPreamble);
  out.reserve(preambles + 9 + count + 1);
  // Marks the delimiter, so the parity loop below skips the preambles.
  const std::size_t start = out.size();
  out.push_back(static_cast<std::uint8_t>((frame.longAddress ? kLongAddressBit : 0) |
                                          static_cast<std::uint8_t>(frame.kind)));
  if (frame.longAddress) {
    // Bits of manufacturerId above the low six are dropped, and so are those of pollingAddress
    // below.
    out.push_back(static_cast<std::uint8_t>(AddressFlags(frame) | (frame.manufacturerId & 0x3F)));
    out.push_back(frame.deviceType);
    out.insert(out.end(), frame.deviceId.begin(), frame.deviceId.end());
  } else {
    out.push_back(static_cast<std::uint8_t>(AddressFlags(frame) | (frame.pollingAddress & 0x3F)));
  }
  out.push_back(frame.command);
  out.push_back(static_cast<std::uint8_t>(count));
  if (CarriesStatus(frame.kind)) {
    out.push_back(frame.responseCode);
    out.push_back(frame.deviceStatus);
  }
  out.insert(out.end(), frame.data.begin(), frame.data.end());
  std::uint8_t parity = 0;
  for (std::size_t i = start; i < out.size(); ++i) parity ^= out[i];
  out.push_back(parity);
  return out;
}

Frame DecodeFrame(std::span<const std::uint8_t> bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size() && bytes[pos] == kPreamble) ++pos;
  // For example, "FF 02 ..." throws with 1 preamble, and a first byte that is not 0xFF gives 0.
  if (pos < 2) {
    throw FrameError("frame has " + std::to_string(pos) + " preamble byte" + (pos == 1 ? "" : "s") +
                     " (0xFF), at least 2 needed");
  }
  if (pos == bytes.size()) throw FrameError("frame truncated: no delimiter after the preambles");

  const std::size_t start = pos;
  const std::uint8_t delimiter = bytes[pos++];
  Frame frame;
  if (!KindOf(delimiter, frame.kind)) throw FrameError("unknown delimiter " + Hex(delimiter));
  frame.longAddress = (delimiter & kLongAddressBit) != 0;

  // Address, command and byte count.
  const std::size_t header = (frame.longAddress ? 5 : 1) + 2;
  // pos never exceeds bytes.size() here, so the subtraction cannot wrap.
  if (bytes.size() - pos < header) {
    throw FrameError(std::string("frame truncated: ") + (frame.longAddress ? "long" : "short") +
                     " address, command and byte count need " + std::to_string(header) +
                     " bytes after the delimiter, " + std::to_string(bytes.size() - pos) +
                     " received");
  }
  const std::uint8_t first = bytes[pos++];
  frame.primaryMaster = (first & kMasterBit) != 0;
  frame.burstMode = (first & kBurstBit) != 0;
  if (frame.longAddress) {
    frame.manufacturerId = first & 0x3F;
    frame.deviceType = bytes[pos++];
    // The header check above guarantees that these bytes are present.
    for (auto& b : frame.deviceId) b = bytes[pos++];
  } else {
    frame.pollingAddress = first & 0x3F;
  }
  frame.command = bytes[pos++];
  const std::size_t count = bytes[pos++];

  // For example, a reply with byte count 1 is rejected here, before any data is read.
  if (CarriesStatus(frame.kind) && count < kStatusBytes) {
    throw FrameError(std::string(KindName(frame.kind)) + " byte count " + std::to_string(count) +
                     " leaves no room for the 2 status bytes");
  }
  // Exactly count + 1 bytes must remain: the counted bytes and the parity. With count 4, receiving
  // 5 passes, 3 is truncated data, 4 lacks parity, and 7 has 2 extra bytes.
  const std::size_t received = bytes.size() - pos;
  if (received < count) {
    throw FrameError("frame truncated: byte count says " + std::to_string(count) + " data bytes, " +
                     std::to_string(received) + " received");
  }
  if (received == count) {
    throw FrameError("frame truncated: parity byte missing after " + std::to_string(count) +
                     " data bytes");
  }
  if (received > count + 1) {
    throw FrameError("wrong byte count: it says " + std::to_string(count) + " data bytes, but " +
                     std::to_string(received - count - 1) + " more bytes follow the parity byte");
  }

  std::uint8_t parity = 0;
  // Recomputed over the delimiter through the last counted byte, as EncodeFrame built it.
  for (std::size_t i = start; i < pos + count; ++i) parity ^= bytes[i];
  if (parity != bytes[pos + count]) {
    throw FrameError("parity " + Hex(parity) + " expected, " + Hex(bytes[pos + count]) +
                     " received");
  }

  // In replies and bursts the status bytes come out first, so `data` holds count − 2 bytes.
  std::size_t data = pos;
  if (CarriesStatus(frame.kind)) {
    frame.responseCode = bytes[data++];
    frame.deviceStatus = bytes[data++];
  }
  frame.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                    bytes.begin() + static_cast<std::ptrdiff_t>(pos + count));
  return frame;
}

}  // namespace gnx::hart
