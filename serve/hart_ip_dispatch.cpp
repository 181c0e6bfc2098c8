/*
 * Answers one HART-IP message for one session. Dispatch decodes the header and drops anything that
 * is not a request. A session initiate goes to Initiate whatever the session's state; any other
 * request is handled only while a session is open, and each one refreshes lastHeard. ErrorReply
 * builds its reply from the raw header bytes, so it works even when decoding failed.
 */
#include "serve/hart_ip_dispatch.h"

#include <algorithm>

#include "hart/frame.h"

namespace gnx::tools::hartip {

namespace ip = hart::ip;

namespace {

std::vector<std::uint8_t> Response(const ip::Header& request, std::uint8_t status,
                                   std::span<const std::uint8_t> body) {
  // Copying the request header keeps its message id and sequence number in the response.
  ip::Header h = request;
  h.type = ip::MessageType::kResponse;
  h.status = status;
  return ip::EncodeMessage(h, body);
}

std::vector<std::uint8_t> Initiate(SessionState& s, const ip::Message& m, Clock::time_point now,
                                   bool room, std::span<const std::uint8_t> raw) {
  // An initiate on a session that is already open is refused rather than restarting it.
  if (s.open) return ErrorReply(raw, ip::status::kSessionAlreadyOpen);
  if (!room) return ErrorReply(raw, ip::status::kSessionsInUse);
  ip::SessionInitiate asked;
  try {
    asked = ip::DecodeSessionInitiate(m.body);
  } catch (const ip::MessageError&) {
    return ErrorReply(raw, ip::status::kTooFewDataBytes);
  }
  if (asked.masterType > 1) return ErrorReply(raw, ip::status::kInvalidSelection);
  ip::SessionInitiate given = asked;
  // An asked value of 50 ms becomes 100 and one of 600000 becomes 300000; either change makes the
  // reply kSetToNearest.
  given.inactivityMs = std::clamp(asked.inactivityMs, kMinInactivityMs, kMaxInactivityMs);
  s.open = true;
  s.primary = given.masterType == 1;
  s.inactivityMs = given.inactivityMs;
  s.lastHeard = now;
  const auto body = ip::EncodeSessionInitiate(given);
  return Response(m.header, given == asked ? ip::status::kSuccess : ip::status::kSetToNearest,
                  body);
}

std::vector<std::uint8_t> Pdu(device::Transmitter& device, SessionState& s, const ip::Message& m,
                              std::span<const std::uint8_t> raw) {
  const auto frame = ip::FrameOf(m.body);
  try {
    // Only a decodable request frame reaches the transmitter.
    if (hart::DecodeFrame(frame).kind != hart::FrameKind::kRequest) {
      return ErrorReply(raw, ip::status::kInvalidSelection);
    }
  } catch (const hart::FrameError&) {
    return ErrorReply(raw, ip::status::kTooFewDataBytes);
  }
  const auto reply = device.Handle(frame);
  // No reply means no message and no counted request.
  if (reply.empty()) return {};  // no answer from the transmitter (another address): none here
  ++s.requests;
  return Response(m.header, ip::status::kSuccess, ip::PduOf(reply));
}

}  // namespace

bool MayTakeOver(const SessionState& s, Clock::time_point now, const HoldLimits& limits) {
  // Before any request follows the initiate, the shorter quiet limit applies. For example, a
  // session initiated 1500 ms ago and silent since may be taken over under the default 1000 ms.
  return s.open && now - s.lastHeard > (s.heard ? limits.idle : limits.quiet);
}

std::uint8_t StatusOf(ip::Fault fault) {
  return fault == ip::Fault::kWrongVersion ? ip::status::kVersionNotSupported
                                           : ip::status::kTooFewDataBytes;
}

std::vector<std::uint8_t> ErrorReply(std::span<const std::uint8_t> message, std::uint8_t status) {
  // Error replies are built from raw offsets, so a message shorter than a header gets none.
  if (message.size() < ip::kHeaderSize) return {};
  ip::Header h;
  h.type = ip::MessageType::kError;
  h.id = static_cast<ip::MessageId>(message[2]);
  h.status = status;
  // The sequence number is read big-endian from bytes 4 and 5.
  h.sequence = static_cast<std::uint16_t>((message[4] << 8) | message[5]);
  return ip::EncodeMessage(h, {});
}

std::vector<std::uint8_t> Dispatch(device::Transmitter& device, SessionState& s,
                                   std::span<const std::uint8_t> message, Clock::time_point now,
                                   bool room) {
  ip::Message m;
  try {
    m = ip::DecodeMessage(message);
  } catch (const ip::MessageError& e) {
    return ErrorReply(message, StatusOf(e.Which()));
  }
  if (m.header.type != ip::MessageType::kRequest) return {};
  if (m.header.id == ip::MessageId::kSessionInitiate) return Initiate(s, m, now, room, message);
  // Requests other than an initiate, sent without an open session, are dropped silently.
  if (!s.open) return {};
  // Every request on an open session refreshes lastHeard, even one answered with
  // kInvalidSelection.
  s.lastHeard = now;
  s.heard = true;
  switch (m.header.id) {
    case ip::MessageId::kSessionClose:
      s.open = false;
      // ended tells the caller to drop the session once the reply has gone out.
      s.ended = true;
      return Response(m.header, ip::status::kSuccess, {});
    case ip::MessageId::kKeepAlive:
      return Response(m.header, ip::status::kSuccess, {});
    case ip::MessageId::kTokenPassingPdu:
      return Pdu(device, s, m, message);
    default:
      return ErrorReply(message, ip::status::kInvalidSelection);
  }
}

}  // namespace gnx::tools::hartip
