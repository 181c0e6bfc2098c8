// The host's end of a HART-IP link over TCP: it connects and initiates a
// session on the first frame (and again after the link broke, sending the
// request once more), sends each request frame as a token-passing PDU with
// the next sequence number and waits for the response with that number. A
// link that is down, a timeout or an error response is no answer, never
// data; the frame check itself (check byte, address) is the HART master's.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hart/hart_ip.h"
#include "net/pcap_capture.h"
#include "net/sockets.h"

namespace gnx::tools {

struct HartIpClientOptions {
  std::chrono::milliseconds connectTimeout{2000};
  std::chrono::milliseconds replyTimeout{3000};
  std::uint32_t inactivityMs = 60'000;  // what the session asks the server for
};

class HartIpClient {
 public:
  HartIpClient(HostPort server, PcapWriter* capture, HartIpClientOptions options = {});
  // Closes the session when one is open.
  ~HartIpClient();
  HartIpClient(const HartIpClient&) = delete;
  HartIpClient& operator=(const HartIpClient&) = delete;

  // A request frame (preambles included) in; the reply frame with five
  // preambles out, empty when none came.
  std::vector<std::uint8_t> Exchange(std::span<const std::uint8_t> frame);
  // The status the server refused the last session initiate with
  // (hart::ip::status::kSessionsInUse: it is busy); none once a session
  // opened or when no server answered.
  std::optional<std::uint8_t> SessionRefused() const { return refused_; }

 private:
  bool Open();
  // Sends a request with `id` and `body`; the response (or error message)
  // with its sequence number, when one came within the reply time.
  std::optional<hart::ip::Message> Transact(hart::ip::MessageId id,
                                            std::span<const std::uint8_t> body);
  void Record(bool sent, std::span<const std::uint8_t> bytes);

  HostPort server_;
  PcapWriter* capture_;
  HartIpClientOptions options_;
  Fd socket_;
  SocketAddress local_{}, remote_{};
  std::optional<std::uint8_t> refused_;
  hart::ip::StreamReader reader_;
  std::uint16_t sequence_ = 0;
};

}  // namespace gnx::tools
