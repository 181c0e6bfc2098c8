/*
 * Writes a pcap capture of messages as synthetic raw-IP packets, and wraps a frame wire so that
 * each exchange lands in the capture. The constructor writes the file header once. Udp and Tcp
 * both go through Packet, which holds the mutex while it builds the record header, an IPv4 or IPv6
 * header, a UDP or TCP header and the payload in one buffer, then writes and flushes it. TCP
 * numbering lives in nextSequence_, keyed by the ordered pair of endpoint keys, so each direction
 * continues from the bytes it has sent. Tap owns the wrapped wire and a per-tap sequence counter,
 * and records the request and the reply around each call.
 */
#include "net/pcap_capture.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "hart/hart_ip.h"

namespace gnx::tools {

namespace {

constexpr std::uint32_t kLinkTypeRawIp = 101;
// This is the largest record kept; Packet drops any longer packet rather than truncating it.
constexpr std::uint32_t kSnapLength = 65535;

// The pcap file and record headers go out little-endian; packet fields go out big-endian through
// Big16 and Big32.
void Little32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Little16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Big16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}
void Big32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Big16(out, v >> 16);
  Big16(out, v & 0xFFFF);
}

std::uint64_t Key(const Endpoint& e) {
  if (!e.v6) return (std::uint64_t{e.address} << 16) | e.port;
  std::uint64_t key = 0xCBF29CE484222325;  // FNV-1a over address and port
  for (const auto b : *e.v6) key = (key ^ b) * 0x100000001B3;
  return ((key ^ e.port) * 0x100000001B3) | (std::uint64_t{1} << 63);
}

// The IPv4 header checksum: the ones' complement of the ones' complement sum.
std::uint16_t HeaderChecksum(std::span<const std::uint8_t> header) {
  std::uint32_t sum = 0;
  // Sums 16-bit big-endian words while the checksum bytes are still zero. Carries are then folded
  // back in; for example, 0x12345 becomes 0x2346.
  for (std::size_t i = 0; i + 1 < header.size(); i += 2) sum += (header[i] << 8) | header[i + 1];
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

// The 20-byte IPv4 header of a packet of `total` bytes, with its checksum.
void IpV4Header(std::vector<std::uint8_t>& p, const Endpoint& from, const Endpoint& to, bool tcp,
                std::size_t total, std::uint16_t id) {
  const std::size_t ip = p.size();
  // Version 4, with a header of 5 32-bit words (20 bytes) and no options.
  p.push_back(0x45);
  p.push_back(0);
  Big16(p, static_cast<std::uint32_t>(total));
  Big16(p, id);
  Big16(p, 0x4000);  // don't fragment
  p.push_back(64);
  // Protocol numbers: 6 is TCP and 17 is UDP.
  p.push_back(tcp ? 6 : 17);
  Big16(p, 0);  // checksum, below
  Big32(p, from.address);
  Big32(p, to.address);
  // The checksum covers only these 20 bytes, located from ip because p already holds the record
  // header.
  const auto sum = HeaderChecksum(std::span(p).subspan(ip, 20));
  p[ip + 10] = static_cast<std::uint8_t>(sum >> 8);
  p[ip + 11] = static_cast<std::uint8_t>(sum & 0xFF);
}

}  // namespace

PcapWriter::PcapWriter(const std::string& path)
    : file_(path, std::ios::binary | std::ios::trunc), path_(path) {
  std::vector<std::uint8_t> header;
  Little32(header, 0xA1B2C3D4);
  Little16(header, 2);
  Little16(header, 4);
  Little32(header, 0);  // time zone
  Little32(header, 0);  // accuracy
  Little32(header, kSnapLength);
  Little32(header, kLinkTypeRawIp);
  file_.write(reinterpret_cast<const char*>(header.data()),
              static_cast<std::streamsize>(header.size()));
  // Flushed at once, so the file is a valid empty capture even before the first packet.
  file_.flush();
  if (!file_) throw std::runtime_error("cannot write the capture " + path);
}

void PcapWriter::Udp(Endpoint from, Endpoint to, std::span<const std::uint8_t> message) {
  Packet(from, to, false, message);
}

void PcapWriter::Tcp(Endpoint from, Endpoint to, std::span<const std::uint8_t> message) {
  Packet(from, to, true, message);
}

void PcapWriter::Packet(Endpoint from, Endpoint to, bool tcp,
                        std::span<const std::uint8_t> message) {
  const std::lock_guard lock(mutex_);
  const std::size_t transport = tcp ? 20 : 8;
  // Only two IPv6 endpoints give an IPv6 packet; a mixed pair is written as IPv4 using the address
  // fields.
  const bool v6 = from.v6 && to.v6;
  const std::size_t total = (v6 ? 40 : 20) + transport + message.size();
  // Packets over the snap length are dropped whole, so no record is ever truncated.
  if (total > kSnapLength) return;
  std::vector<std::uint8_t> p;
  p.reserve(16 + total);
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
  // The record header holds seconds, microseconds, then the captured and the original length,
  // which are equal since nothing is cut.
  Little32(p, static_cast<std::uint32_t>(micros / 1'000'000));
  Little32(p, static_cast<std::uint32_t>(micros % 1'000'000));
  Little32(p, static_cast<std::uint32_t>(total));
  Little32(p, static_cast<std::uint32_t>(total));
  if (v6) {
    Big32(p, 0x60000000);  // version 6
    // The IPv6 payload length leaves out the 40-byte fixed header, unlike the IPv4 total length.
    Big16(p, static_cast<std::uint32_t>(transport + message.size()));
    p.push_back(tcp ? 6 : 17);
    p.push_back(64);  // hop limit
    p.insert(p.end(), from.v6->begin(), from.v6->end());
    p.insert(p.end(), to.v6->begin(), to.v6->end());
  } else {
    // ipId_ counts per writer and wraps after 65535; the first packet gets id 1.
    IpV4Header(p, from, to, tcp, total, ++ipId_);
  }
  Big16(p, from.port);
  Big16(p, to.port);
  if (tcp) {
    // sequence is what this direction sends next, and acknowledged is what the other direction
    // will send next; both start at 1. For example, a 10-byte request goes out with seq 1 and ack
    // 1 and moves its direction to 11, so the reply then carries ack 11.
    auto& sequence = nextSequence_[{Key(from), Key(to)}];
    auto& acknowledged = nextSequence_[{Key(to), Key(from)}];
    if (sequence == 0) sequence = 1;
    if (acknowledged == 0) acknowledged = 1;
    Big32(p, sequence);
    Big32(p, acknowledged);
    p.push_back(5 << 4);  // 20-byte header
    p.push_back(0x18);    // PSH, ACK
    Big16(p, 65535);      // window
    Big16(p, 0);          // checksum (left out)
    Big16(p, 0);          // urgent pointer
    // Advanced only after writing, so the header carries the number of the message's first byte.
    sequence += static_cast<std::uint32_t>(message.size());
  } else {
    Big16(p, static_cast<std::uint32_t>(8 + message.size()));
    Big16(p, 0);  // checksum (left out)
  }
  p.insert(p.end(), message.begin(), message.end());
  file_.write(reinterpret_cast<const char*>(p.data()), static_cast<std::streamsize>(p.size()));
  file_.flush();
}

hart::Wire Tap(hart::Wire wire, PcapWriter& capture) {
  return [wire = std::move(wire), &capture,
          sequence = std::uint16_t{0}](std::span<const std::uint8_t> request) mutable {
    // Fixed loopback endpoints represent host and device, since the frames carry no addresses of
    // their own.
    const Endpoint host{0x7F000001, 49152}, device{0x7F000001, hart::ip::kDefaultPort};
    // The per-tap sequence starts at 1 and wraps after 65535 to 0. The reply reuses this header
    // with its type turned to a response.
    hart::ip::Header h{.sequence = ++sequence};
    capture.Udp(host, device, hart::ip::EncodeMessage(h, hart::ip::PduOf(request)));
    auto reply = wire(request);
    // An empty reply records only the request.
    if (!reply.empty()) {
      h.type = hart::ip::MessageType::kResponse;
      capture.Udp(device, host, hart::ip::EncodeMessage(h, hart::ip::PduOf(reply)));
    }
    return reply;
  };
}

}  // namespace gnx::tools
