/*
 * Serves HART-IP over TCP and UDP from one poll loop. The constructor binds a stream listener and
 * a datagram socket to the same address and port, then caps connections by the process's file
 * limit. Run polls the listener, the datagram socket, the stop descriptor and every TCP session,
 * reads what is ready and then sweeps. Sessions are marked gone by End and removed only by Sweep
 * (or, for a datagram that opened nothing, straight away), so Session pointers taken in one turn
 * stay usable until its sweep.
 */
#include "serve/hart_ip_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace gnx::tools {

namespace {

namespace ip = hart::ip;
using std::chrono::milliseconds;

constexpr milliseconds kSendTimeout{1000};
// Idle sessions are looked for at least this often (milliseconds).
constexpr int kSweepEvery = 100;
// Polled: the listener, the datagrams, the stop, then the connections.
constexpr std::size_t kFirstSession = 3;
// Connections accepted in one turn of the loop (the others wait for the next).
constexpr int kAcceptsPerTurn = 64;
// File descriptors kept free of connections (the listeners, captures, logs).
constexpr rlim_t kSpareFiles = 64;

Fd Bind(int type, SocketAddress& address) {
  Fd fd(::socket(address.Family(), type, 0));
  if (!fd) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  const int yes = 1;
  // Address reuse is set only for the stream listener.
  if (type == SOCK_STREAM) setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // An IPv6 address is that address alone, never IPv4 as well.
  if (address.Family() == AF_INET6)
    setsockopt(fd.Get(), IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
  if (::bind(fd.Get(), address.Get(), address.length) != 0) {
    throw std::runtime_error("cannot bind " + Text(address) + ": " + std::strerror(errno));
  }
  // getsockname writes back the port actually given, which matters when port 0 was asked for.
  getsockname(fd.Get(), address.Get(), &address.length);
  SetNonBlocking(fd.Get());
  return fd;
}

}  // namespace

HartIpServer::HartIpServer(device::Transmitter& device, const ServeOptions& options,
                           std::ostream& log)
    : device_(device), options_(options), log_(log) {
  const auto address = Resolve(options.address);
  if (!address) throw std::runtime_error("no address for '" + options.address.host + "'");
  // Port 0: the port TCP was given, for UDP too (taken meanwhile: try again).
  for (int attempt = 0;; ++attempt) {
    // bound_ is reset each try, so TCP asks for port 0 again.
    bound_ = *address;
    listener_ = Bind(SOCK_STREAM, bound_);
    try {
      SocketAddress same = bound_;
      datagrams_ = Bind(SOCK_DGRAM, same);
      break;
    } catch (const std::runtime_error&) {
      if (options.address.port != 0 || attempt == 10) throw;
    }
  }
  // Connections within the process's file limit, and more than sessions.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
    // A limit of 1024 files allows 960 connections; any limit of 128 or less allows 64.
    const rlim_t usable = files.rlim_cur > 2 * kSpareFiles ? files.rlim_cur - kSpareFiles : 64;
    options_.limits.connections = std::min<std::size_t>(options_.limits.connections, usable);
  }
  // This floor applies after the file cap and wins over it, so with 4 sessions at least 5
  // connections are allowed.
  options_.limits.connections = std::max(options_.limits.connections, options_.maxSessions + 1);
  if (::listen(listener_.Get(), SOMAXCONN) != 0) {
    throw std::runtime_error(std::string("listen: ") + std::strerror(errno));
  }
}

HartIpServer::~HartIpServer() = default;

std::string HartIpServer::Bound() const { return Text(bound_); }

std::size_t HartIpServer::OpenSessions() const {
  return static_cast<std::size_t>(std::count_if(sessions_.begin(), sessions_.end(),
                                                [](const Session& s) { return s.state.open; }));
}

void HartIpServer::Run(const StopRequest& stop) {
  std::vector<pollfd> polled;
  std::vector<Session*> polledSessions;
  while (!stop.Requested()) {
    // The order must match kFirstSession: listener at 0, datagrams at 1, stop at 2.
    polled = {{listener_.Get(), POLLIN, 0}, {datagrams_.Get(), POLLIN, 0}, {stop.Fd(), POLLIN, 0}};
    polledSessions.clear();
    for (auto& s : sessions_) {
      if (!s.tcp) continue;
      polled.push_back({s.socket.Get(), POLLIN, 0});
      polledSessions.push_back(&s);
    }
    // The timeout bounds the wait, so Sweep runs at least every kSweepEvery ms.
    const int ready = ::poll(polled.data(), polled.size(), kSweepEvery);
    // An interrupted poll falls through to the sweep and the next turn.
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    if (ready > 0) {
      for (std::size_t i = 0; i < polledSessions.size(); ++i) {
        Session& s = *polledSessions[i];
        // A session may already have been ended earlier in this turn, for example taken over by
        // another one's initiate.
        if (polled[i + kFirstSession].revents != 0 && !s.gone) ReadStream(s);
      }
      if (polled[1].revents != 0) ReadDatagram();
      // Accepting last appends sessions after polledSessions was built, so the indices above stay
      // aligned.
      if (polled[0].revents != 0) Accept();
    }
    Sweep(hartip::Clock::now());
  }
  // Everything is marked gone first and then removed by the final sweep.
  for (auto& s : sessions_) End(s, "the server stops");
  Sweep(hartip::Clock::now());
}

void HartIpServer::Accept() {
  for (int i = 0; i < kAcceptsPerTurn; ++i) {
    SocketAddress peer;
    Fd fd(::accept(listener_.Get(), peer.Get(), &peer.length));
    // The listener does not block, so a failed accept ends this turn's accepting.
    if (!fd) return;
    if (!RoomForConnection()) {
      log_ << "hart-ip: connection from " << Text(peer) << " refused: too many connections"
           << std::endl;
      continue;
    }
    SetNonBlocking(fd.Get());
    SetNoDelay(fd.Get());
    Session& s = sessions_.emplace_back();
    s.id = nextId_++;
    s.tcp = true;
    s.socket = std::move(fd);
    s.peer = peer;
    s.accepted = hartip::Clock::now();
  }
}

bool HartIpServer::RoomForConnection() {
  std::size_t connections = 0;
  // Sessions are appended as they come, so the first one found was accepted the earliest.
  Session* oldest = nullptr;  // the first in the list: accepted the earliest
  for (auto& s : sessions_) {
    if (!s.tcp || s.gone) continue;
    ++connections;
    if (!s.state.open && oldest == nullptr) oldest = &s;
  }
  if (connections < options_.limits.connections) return true;
  // At the limit, the oldest connection without a session makes room; when every connection holds
  // a session, the new one is refused.
  if (oldest == nullptr) return false;
  End(*oldest, "no session initiated");
  return true;
}

HartIpServer::Session* HartIpServer::TakeOverCandidate(hartip::Clock::time_point now) {
  Session* longest = nullptr;
  for (auto& s : sessions_) {
    if (s.gone || !hartip::MayTakeOver(s.state, now, options_.limits)) continue;
    // The earliest lastHeard is the session that has been idle the longest.
    if (longest == nullptr || s.state.lastHeard < longest->state.lastHeard) longest = &s;
  }
  return longest;
}

void HartIpServer::ReadDatagram() {
  // 65536 bytes holds any UDP datagram.
  std::vector<std::uint8_t> buffer(65536);
  SocketAddress peer;
  const auto got =
      ::recvfrom(datagrams_.Get(), buffer.data(), buffer.size(), 0, peer.Get(), &peer.length);
  if (got < 0) return;
  buffer.resize(static_cast<std::size_t>(got));
  // A UDP session is identified only by its peer address.
  auto known = std::find_if(sessions_.begin(), sessions_.end(), [&](const Session& s) {
    return !s.tcp && !s.gone && SamePeer(s.peer, peer);
  });
  if (known != sessions_.end()) return Answer(*known, buffer);
  // A message from a peer without a session: it may open one.
  Session& s = sessions_.emplace_back();
  s.id = nextId_++;
  s.peer = peer;
  Answer(s, buffer);
  // A datagram that opens no session leaves no entry, though any reply to it has already been
  // sent.
  if (!s.state.open) sessions_.pop_back();
}

void HartIpServer::ReadStream(Session& s) {
  std::array<std::uint8_t, 4096> buffer;
  const auto got = ::recv(s.socket.Get(), buffer.data(), buffer.size(), 0);
  // Nothing to read yet is no error; 0 or any other failure ends the session.
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (got <= 0) {
    return End(s, s.reader.Partial() ? "the client left in the middle of a message"
                                     : "the client disconnected");
  }
  s.reader.Append(std::span(buffer.data(), static_cast<std::size_t>(got)));
  try {
    // Answer may end the session and reset its socket, which stops further messages from this
    // read.
    while (s.socket) {
      const auto message = s.reader.Next();
      if (!message) break;
      Answer(s, *message);
    }
  } catch (const ip::MessageError& e) {
    // A header that cannot say where the next message starts.
    const std::vector<std::uint8_t> start(s.reader.Pending().begin(),
                                          s.reader.Pending().begin() + ip::kHeaderSize);
    Record(s, true, start);
    Send(s, hartip::ErrorReply(start, hartip::StatusOf(e.Which())));
    End(s, e.what());
  }
}

void HartIpServer::Answer(Session& s, std::span<const std::uint8_t> message) {
  Record(s, true, message);
  // These snapshots show whether this message opened the session and how many PDUs it answered.
  const bool was_open = s.state.open;
  const auto requests = s.state.requests;
  const auto now = hartip::Clock::now();
  // Room for a session this message may open: a free one, or one idle too
  // long while all are in use.
  bool room = true;
  Session* idle = nullptr;
  // Room matters only to a session that is not open yet; a takeover candidate is looked for only
  // when every session is in use.
  if (!was_open) {
    room = OpenSessions() < options_.maxSessions;
    if (!room) idle = TakeOverCandidate(now);
    room = room || idle != nullptr;
  }
  const auto reply = hartip::Dispatch(device_, s.state, message, now, room);
  requests_ += s.state.requests - requests;
  if (options_.afterRequest && s.state.requests != requests) options_.afterRequest();
  // The idle session is ended only once the new one has actually opened, so a failed initiate
  // takes nothing away.
  if (!was_open && s.state.open && idle != nullptr) {
    End(*idle, "taken over: idle while every session was in use");
  }
  Send(s, reply);
  if (!was_open && s.state.open) {
    ++served_;
    log_ << "hart-ip: session " << s.id << " start " << (s.tcp ? "tcp " : "udp ") << Text(s.peer)
         << " (" << (s.state.primary ? "primary" : "secondary") << " master, inactivity "
         << s.state.inactivityMs << " ms)" << std::endl;
  }
  // The close reply has already been sent when the session is ended.
  if (s.state.ended) End(s, "closed by the client");
}

void HartIpServer::Send(Session& s, std::span<const std::uint8_t> bytes) {
  // An empty reply sends and records nothing.
  if (bytes.empty()) return;
  Record(s, false, bytes);
  if (!s.tcp) {
    ::sendto(datagrams_.Get(), bytes.data(), bytes.size(), 0, s.peer.Get(), s.peer.length);
  } else if (s.socket && !SendAll(s.socket.Get(), bytes, kSendTimeout)) {
    End(s, "the client does not take its replies");
  }
}

void HartIpServer::Record(const Session& s, bool from_peer, std::span<const std::uint8_t> bytes) {
  if (options_.capture == nullptr || bytes.empty()) return;
  const Endpoint peer = EndpointOf(s.peer), us = EndpointOf(bound_);
  const Endpoint from = from_peer ? peer : us, to = from_peer ? us : peer;
  if (s.tcp) {
    options_.capture->Tcp(from, to, bytes);
  } else {
    options_.capture->Udp(from, to, bytes);
  }
}

void HartIpServer::End(Session& s, const char* why) {
  // End is idempotent, and only sessions that were opened are logged.
  if (s.gone) return;
  s.gone = true;
  if (s.state.open || s.state.ended) {
    log_ << "hart-ip: session " << s.id << " end (" << why << "; " << s.state.requests
         << " requests)" << std::endl;
  }
  // Setting ended keeps a later Answer or Sweep from treating the session as live.
  s.state.open = false;
  s.state.ended = true;
  s.socket.Reset();
}

void HartIpServer::Sweep(hartip::Clock::time_point now) {
  for (auto& s : sessions_) {
    // IdleAt checks open, so sessions that are already ended are not ended twice.
    if (s.state.IdleAt(now)) End(s, "idle longer than the client asked");
    // A TCP connection still without a session after the initiate limit is closed.
    if (s.tcp && !s.state.open && now - s.accepted > options_.limits.initiate) {
      End(s, "no session initiated");
    }
  }
  // Removal happens only here, after every use in the turn.
  sessions_.remove_if([](const Session& s) { return s.gone; });
}

}  // namespace gnx::tools
