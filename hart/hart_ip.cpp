/*
 * Builds and parses HART-IP messages: the 8-byte big-endian header, whole messages, the
 * session-initiate body, and the PDU form of a HART frame. DecodeHeader checks a header on its
 * own. DecodeMessage adds that the byte count must equal the bytes given. StreamReader uses
 * DecodeHeader to find message boundaries in a stream of bytes.
 */
#include "hart/hart_ip.h"

#include <algorithm>

namespace gnx::hart::ip {

namespace {

// Big-endian 16 bits from b[at] and b[at + 1]; the caller ensures both exist.
std::uint16_t Word(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

}  // namespace

std::array<std::uint8_t, kHeaderSize> EncodeHeader(const Header& h) {
  return {h.version,
          static_cast<std::uint8_t>(h.type),
          static_cast<std::uint8_t>(h.id),
          h.status,
          static_cast<std::uint8_t>(h.sequence >> 8),
          static_cast<std::uint8_t>(h.sequence & 0xFF),
          static_cast<std::uint8_t>(h.byteCount >> 8),
          static_cast<std::uint8_t>(h.byteCount & 0xFF)};
}

Header DecodeHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) {
    throw MessageError(Fault::kTruncatedHeader, "HART-IP header shorter than 8 bytes");
  }
  Header h;
  h.version = bytes[0];
  // A type or id outside the enumerators is kept as its raw byte, not rejected here.
  h.type = static_cast<MessageType>(bytes[1]);
  h.id = static_cast<MessageId>(bytes[2]);
  h.status = bytes[3];
  h.sequence = Word(bytes, 4);
  h.byteCount = Word(bytes, 6);
  // The version is checked before the byte count, so a header with both faults reports
  // kWrongVersion.
  if (h.version != kVersion) throw MessageError(Fault::kWrongVersion, "HART-IP version is not 1");
  if (h.byteCount < kHeaderSize) {
    throw MessageError(Fault::kByteCountTooSmall, "HART-IP byte count below 8");
  }
  return h;
}

std::vector<std::uint8_t> EncodeMessage(Header header, std::span<const std::uint8_t> body) {
  // At most 0xFFFF − 8 = 65527 body bytes, because the byte count includes the header.
  if (body.size() > 0xFFFF - kHeaderSize) {
    throw MessageError(Fault::kExtraBytes, "HART-IP body longer than a byte count can say");
  }
  header.byteCount = static_cast<std::uint16_t>(kHeaderSize + body.size());
  const auto head = EncodeHeader(header);
  std::vector<std::uint8_t> out(head.begin(), head.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Message DecodeMessage(std::span<const std::uint8_t> bytes) {
  Message m{DecodeHeader(bytes), {}};
  if (bytes.size() < m.header.byteCount) {
    throw MessageError(Fault::kMissingBytes, "HART-IP message shorter than its byte count");
  }
  if (bytes.size() > m.header.byteCount) {
    throw MessageError(Fault::kExtraBytes, "HART-IP message longer than its byte count");
  }
  // DecodeHeader has guaranteed byteCount ≥ 8 and the size checks made it equal to bytes.size(),
  // so the body starts at byte 8 and may be empty.
  m.body.assign(bytes.begin() + kHeaderSize, bytes.end());
  return m;
}

std::array<std::uint8_t, kSessionInitiateSize> EncodeSessionInitiate(const SessionInitiate& s) {
  return {s.masterType, static_cast<std::uint8_t>(s.inactivityMs >> 24),
          static_cast<std::uint8_t>(s.inactivityMs >> 16),
          static_cast<std::uint8_t>(s.inactivityMs >> 8),
          static_cast<std::uint8_t>(s.inactivityMs & 0xFF)};
}

SessionInitiate DecodeSessionInitiate(std::span<const std::uint8_t> body) {
  if (body.size() < kSessionInitiateSize) {
    throw MessageError(Fault::kMissingBytes, "session initiate body shorter than 5 bytes");
  }
  // The inactivity time is a big-endian 32-bit value in bytes 1 to 4; any bytes past the fifth are
  // ignored.
  return {body[0], (std::uint32_t{body[1]} << 24) | (std::uint32_t{body[2]} << 16) |
                       (std::uint32_t{body[3]} << 8) | body[4]};
}

std::vector<std::uint8_t> PduOf(std::span<const std::uint8_t> frame) {
  // Drops every leading 0xFF without counting them; a span made only of 0xFF gives an empty PDU.
  const auto start = std::find_if(frame.begin(), frame.end(), [](auto b) { return b != 0xFF; });
  return {start, frame.end()};
}

std::vector<std::uint8_t> FrameOf(std::span<const std::uint8_t> pdu, std::size_t preambles) {
  std::vector<std::uint8_t> out(preambles, 0xFF);
  out.insert(out.end(), pdu.begin(), pdu.end());
  return out;
}

std::optional<std::vector<std::uint8_t>> StreamReader::Next() {
  // Waits first for a whole header, then for byteCount bytes. For example, with 10 bytes buffered
  // and a byte count of 13, it returns nullopt; after 3 more bytes it returns the 13 and removes
  // them. If DecodeHeader throws, the buffer is left as it was, so Pending still shows the faulty
  // header.
  if (buffer_.size() < kHeaderSize) return std::nullopt;
  const auto header = DecodeHeader(buffer_);
  if (buffer_.size() < header.byteCount) return std::nullopt;
  std::vector<std::uint8_t> message(buffer_.begin(), buffer_.begin() + header.byteCount);
  // Bytes past this message stay buffered for the next call.
  buffer_.erase(buffer_.begin(), buffer_.begin() + header.byteCount);
  return message;
}

}  // namespace gnx::hart::ip
