// The server side of HART-IP without sockets: what one session does with
// one whole message (session initiate, close, keep-alive, token-passing PDUs
// to the transmitter), and how a TCP stream is cut into messages. Only a
// whole, valid request frame reaches the transmitter.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/transmitter.h"
#include "hart/hart_ip.h"

namespace gnx::tools::hartip {

using Clock = std::chrono::steady_clock;

// The inactivity times a client may ask for; others are set to the nearest
// (at most 5 minutes: a keep-alive now and then holds a session longer).
inline constexpr std::uint32_t kMinInactivityMs = 100;
inline constexpr std::uint32_t kMaxInactivityMs = 300'000;

// How long a peer that sends nothing may hold what it holds.
struct HoldLimits {
  // When every session is in use, a new initiate takes over the session idle
  // the longest, once it has heard nothing since its initiate for longer
  // than `quiet`, or nothing at all for longer than `idle`.
  std::chrono::milliseconds quiet{1000};
  std::chrono::milliseconds idle{10'000};
  // A TCP connection that has not initiated a session by then is closed.
  std::chrono::milliseconds initiate{3000};
  // TCP connections held at once; beyond it a new connection closes the
  // oldest one without a session.
  std::size_t connections = 512;
};

struct SessionState {
  bool open = false;    // initiated and not closed
  bool ended = false;   // closed by the client: the server drops the session
  bool primary = true;  // the master type the client gave
  bool heard = false;   // a request came after the initiate
  std::uint32_t inactivityMs = 0;
  Clock::time_point lastHeard{};
  std::uint32_t requests = 0;  // token-passing PDUs answered

  // Idle longer than the client asked for.
  bool IdleAt(Clock::time_point now) const {
    return open && now - lastHeard > std::chrono::milliseconds(inactivityMs);
  }
};

// Whether a new session may take over `session` at `now` (see HoldLimits).
bool MayTakeOver(const SessionState& session, Clock::time_point now, const HoldLimits& limits);

// Answers one message that arrived whole (one UDP datagram, or one message
// cut from a TCP stream): the reply, or nothing when it is dropped (too
// short for a header, not a request, or no session open) or when the
// transmitter does not answer the frame (addressed to another device, as on
// a line). `room`: whether another session may open now.
std::vector<std::uint8_t> Dispatch(device::Transmitter& device, SessionState& session,
                                   std::span<const std::uint8_t> message, Clock::time_point now,
                                   bool room);

// The error message answering `message` (its message id and sequence number
// kept) with `status`; nothing when it has no whole header.
std::vector<std::uint8_t> ErrorReply(std::span<const std::uint8_t> message, std::uint8_t status);
// The status of an error message for what is wrong with a message.
std::uint8_t StatusOf(hart::ip::Fault fault);

}  // namespace gnx::tools::hartip
