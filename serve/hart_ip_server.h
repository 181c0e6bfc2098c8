// The simulated transmitter behind a HART-IP endpoint: UDP and TCP on one
// address and port, one session per TCP connection or per UDP peer, every
// session talking to the one transmitter it is given. One thread: a poll
// loop that also closes idle sessions. A peer that sends nothing holds a
// session or a connection only as long as the HoldLimits allow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <ostream>
#include <string>

#include "device/transmitter.h"
#include "net/pcap_capture.h"
#include "net/sockets.h"
#include "net/stop_signals.h"
#include "serve/hart_ip_dispatch.h"

namespace gnx::tools {

struct ServeOptions {
  HostPort address{"127.0.0.1", hart::ip::kDefaultPort};
  std::size_t maxSessions = 8;
  hartip::HoldLimits limits;      // how long a silent peer holds a session or connection
  PcapWriter* capture = nullptr;  // every message received and sent, when given
  // Called after each request reached the transmitter, before its reply
  // goes out (to keep the transmitter's memory); nothing when empty.
  std::function<void()> afterRequest;
};

class HartIpServer {
 public:
  // Binds TCP and UDP on the address (port 0: a free port, the same for
  // both). The transmitter must outlive the server. Throws
  // std::runtime_error when the address cannot be bound.
  HartIpServer(device::Transmitter& device, const ServeOptions& options, std::ostream& log);
  ~HartIpServer();
  HartIpServer(const HartIpServer&) = delete;
  HartIpServer& operator=(const HartIpServer&) = delete;

  // The address bound, as HOST:PORT.
  std::string Bound() const;
  // Serves until `stop` is asked for, then ends every session.
  void Run(const StopRequest& stop);

  std::size_t SessionsServed() const { return served_; }
  std::size_t RequestsServed() const { return requests_; }

 private:
  struct Session {
    std::size_t id = 0;
    bool tcp = false;
    Fd socket;  // TCP only
    SocketAddress peer;
    hartip::SessionState state;
    hart::ip::StreamReader reader;
    hartip::Clock::time_point accepted{};
    bool gone = false;  // ended: removed at the next sweep
  };

  void Accept();
  // Room for one more TCP connection: the oldest without a session closed
  // when the connections are all taken; false when there is none.
  bool RoomForConnection();
  // The session idle the longest that a new one may take over now.
  Session* TakeOverCandidate(hartip::Clock::time_point now);
  void ReadDatagram();
  void ReadStream(Session& s);
  // The reply to one whole message of `s` (which may end it), sent back.
  void Answer(Session& s, std::span<const std::uint8_t> message);
  void Send(Session& s, std::span<const std::uint8_t> bytes);
  void Record(const Session& s, bool from_peer, std::span<const std::uint8_t> bytes);
  void End(Session& s, const char* why);
  std::size_t OpenSessions() const;
  void Sweep(hartip::Clock::time_point now);

  device::Transmitter& device_;
  ServeOptions options_;
  std::ostream& log_;
  Fd listener_, datagrams_;
  SocketAddress bound_;
  std::list<Session> sessions_;
  std::size_t nextId_ = 1;
  std::size_t served_ = 0;
  std::size_t requests_ = 0;
};

}  // namespace gnx::tools
