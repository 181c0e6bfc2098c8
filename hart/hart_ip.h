// HART-IP messages: the 8-byte header (version, message type, message id,
// status, sequence number, byte count; big-endian) and the bodies of the
// session messages. A token-passing PDU carries a HART frame from the
// delimiter on, without preambles. Standard library only, so the server,
// the client and the fuzz target share one decoder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace gnx::hart::ip {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::uint16_t kDefaultPort = 5094;

enum class MessageType : std::uint8_t {
  kRequest = 0,
  kResponse = 1,
  kPublish = 2,
  kError = 3,
  kNak = 15,
};

enum class MessageId : std::uint8_t {
  kSessionInitiate = 0,
  kSessionClose = 1,
  kKeepAlive = 2,
  kTokenPassingPdu = 3,
  kDiscovery = 128,
};

// The status byte of responses and error messages.
namespace status {
inline constexpr std::uint8_t kSuccess = 0;
inline constexpr std::uint8_t kInvalidSelection = 2;  // an unknown message id or master type
inline constexpr std::uint8_t kTooFewDataBytes = 5;   // a body that does not fit its message
inline constexpr std::uint8_t kSetToNearest = 8;      // the inactivity time was adjusted
inline constexpr std::uint8_t kVersionNotSupported = 14;
inline constexpr std::uint8_t kSessionsInUse = 15;
inline constexpr std::uint8_t kSessionAlreadyOpen = 16;
}  // namespace status

struct Header {
  std::uint8_t version = kVersion;
  MessageType type = MessageType::kRequest;
  MessageId id = MessageId::kTokenPassingPdu;
  std::uint8_t status = status::kSuccess;
  std::uint16_t sequence = 0;
  std::uint16_t byteCount = kHeaderSize;  // the whole message, header included

  bool operator==(const Header&) const = default;
};

// What is wrong with a message.
enum class Fault : std::uint8_t {
  kNone,
  kTruncatedHeader,    // fewer than 8 bytes
  kWrongVersion,       // a version other than 1
  kByteCountTooSmall,  // a byte count below the header's own 8 bytes
  kMissingBytes,       // fewer bytes than the byte count says
  kExtraBytes,         // more bytes than the byte count says
};

class MessageError : public std::runtime_error {
 public:
  MessageError(Fault fault, const char* what) : std::runtime_error(what), fault_(fault) {}
  Fault Which() const { return fault_; }

 private:
  Fault fault_;
};

std::array<std::uint8_t, kHeaderSize> EncodeHeader(const Header& header);
// The header at the start of `bytes`, checked on its own: at least 8 bytes,
// version 1, a byte count of at least 8 (what a stream reader needs to know
// how much follows). Throws MessageError.
Header DecodeHeader(std::span<const std::uint8_t> bytes);

struct Message {
  Header header;
  std::vector<std::uint8_t> body;
};

// The header (its byte count set from the body) and the body. Throws
// MessageError (kExtraBytes) for a body longer than a byte count can say.
std::vector<std::uint8_t> EncodeMessage(Header header, std::span<const std::uint8_t> body);
// Exactly one whole message: the header's checks, and a byte count equal to
// the bytes given. Throws MessageError.
Message DecodeMessage(std::span<const std::uint8_t> bytes);

// The body of a session initiate request and its response.
struct SessionInitiate {
  std::uint8_t masterType = 1;  // 1 primary master, 0 secondary
  std::uint32_t inactivityMs = 60000;

  bool operator==(const SessionInitiate&) const = default;
};
inline constexpr std::size_t kSessionInitiateSize = 5;

std::array<std::uint8_t, kSessionInitiateSize> EncodeSessionInitiate(const SessionInitiate& s);
// Throws MessageError (kMissingBytes) for a body shorter than 5 bytes.
SessionInitiate DecodeSessionInitiate(std::span<const std::uint8_t> body);

// A HART frame as a PDU carries it (the leading preambles dropped), and back
// with `preambles` preambles in front.
std::vector<std::uint8_t> PduOf(std::span<const std::uint8_t> frame);
std::vector<std::uint8_t> FrameOf(std::span<const std::uint8_t> pdu, std::size_t preambles = 5);

// Cuts a byte stream into messages by their byte counts.
class StreamReader {
 public:
  void Append(std::span<const std::uint8_t> bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  // The next whole message when it has arrived. Throws MessageError
  // for a header that cannot delimit a message (wrong version, a byte count
  // below 8): the stream cannot be read on after it.
  std::optional<std::vector<std::uint8_t>> Next();
  // Bytes of a message not yet whole.
  bool Partial() const { return !buffer_.empty(); }
  // The bytes kept (the start of a faulty header, for its error reply).
  std::span<const std::uint8_t> Pending() const { return buffer_; }

 private:
  std::vector<std::uint8_t> buffer_;
};

}  // namespace gnx::hart::ip
