// Fuzz target: the HART-IP server's decoding and dispatch, sockets left out.
// The first byte chooses how the rest arrives: as one TCP stream (cut into
// reads of a size the byte also gives) or as UDP datagrams (each a length
// byte and that many bytes), all to one session on one transmitter.
//
// The checks: every reply is one whole HART-IP message of version 1, a
// response or an error, with the request's sequence number; a request that
// gets an error or no reply leaves the transmitter's values as they were; a
// stream the reader gives up on ends the connection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "device/transmitter.h"
#include "hart/hart_ip.h"
#include "serve/hart_ip_dispatch.h"

namespace {

using namespace gnx;
namespace ip = hart::ip;

void Require(bool holds) {
  if (!holds) std::abort();
}

void Answer(device::Transmitter& device, tools::hartip::SessionState& session,
            std::span<const std::uint8_t> message) {
  // Only a token-passing PDU reaches the transmitter: its values are compared.
  const bool pdu = message.size() > 2 && message[2] == 3;
  const auto before = pdu ? device.Values() : decltype(device.Values()){};
  const auto reply =
      tools::hartip::Dispatch(device, session, message, tools::hartip::Clock::time_point{}, true);
  if (reply.empty()) {
    if (pdu) Require(device.Values() == before);
    return;
  }
  const auto m = ip::DecodeMessage(reply);  // throws (and fails) if it is no message
  Require(m.header.version == ip::kVersion);
  Require(m.header.type == ip::MessageType::kResponse || m.header.type == ip::MessageType::kError);
  Require(message.size() >= ip::kHeaderSize);
  Require(m.header.sequence == ((message[4] << 8) | message[5]));
  if (pdu && m.header.type == ip::MessageType::kError) Require(device.Values() == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const device::Transmitter factory;
  device::Transmitter device = factory;  // fresh for each input: runs repeat
  tools::hartip::SessionState session;
  const std::uint8_t mode = data[0];
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  if ((mode & 1) == 0) {
    hart::ip::StreamReader reader;
    const std::size_t chunk = (mode >> 1) + 1u;
    while (!rest.empty()) {
      const auto part = rest.first(std::min(chunk, rest.size()));
      rest = rest.subspan(part.size());
      reader.Append(part);
      try {
        while (auto message = reader.Next()) Answer(device, session, *message);
      } catch (const ip::MessageError&) {
        Require(reader.Pending().size() >= ip::kHeaderSize);
        return 0;  // the connection ends here
      }
    }
  } else {
    while (!rest.empty()) {
      const std::size_t length = std::min<std::size_t>(rest[0], rest.size() - 1);
      Answer(device, session, rest.subspan(1, length));
      rest = rest.subspan(1 + length);
    }
  }
  return 0;
}
