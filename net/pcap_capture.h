// A capture of HART-IP messages in a pcap file (link type 101, raw IP):
// each message goes out as one IPv4 (or, between IPv6 endpoints, IPv6)
// packet with a UDP or TCP header around
// it, stamped with the time it was recorded, so that tshark and Wireshark
// decode it. Every record is flushed as it is written: the file is whole
// after each message.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "hart/wire.h"

namespace gnx::tools {

// An IPv4 address and port, in host byte order, or an IPv6 address (in
// network byte order) and port.
struct Endpoint {
  std::uint32_t address = 0x7F000001;
  std::uint16_t port = 0;
  std::optional<std::array<std::uint8_t, 16>> v6;
};

class PcapWriter {
 public:
  // Creates (or empties) `path` and writes the file header. Throws
  // std::runtime_error when the file cannot be written.
  explicit PcapWriter(const std::string& path);

  void Udp(Endpoint from, Endpoint to, std::span<const std::uint8_t> message);
  // TCP sequence and acknowledgement numbers follow each direction's bytes.
  void Tcp(Endpoint from, Endpoint to, std::span<const std::uint8_t> message);

 private:
  void Packet(Endpoint from, Endpoint to, bool tcp, std::span<const std::uint8_t> message);

  std::mutex mutex_;
  std::ofstream file_;
  std::string path_;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t> nextSequence_;
  std::uint16_t ipId_ = 0;
};

// A tap on a frame wire (the in-process transmitter, a serial line): every
// request and reply goes into `capture` as a token-passing PDU between a
// client port and the HART-IP port 5094, over UDP.
hart::Wire Tap(hart::Wire wire, PcapWriter& capture);

}  // namespace gnx::tools
