/*
 * Runs the host side of a HART-IP session over a non-blocking TCP socket. Exchange opens the link
 * when no socket is held, wraps the frame as a token-passing PDU and passes it to Transact.
 * Transact numbers the message, sends it and reads the stream until the matching reply arrives or
 * the reply time runs out. A failed send, a closed stream or an unreadable message drops the
 * socket, so the next Exchange reconnects; a timeout keeps it. When a capture is given, every
 * message sent or read is recorded with the local and remote endpoints.
 */
#include "link/hart_ip_client.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace gnx::tools {

namespace ip = hart::ip;

HartIpClient::HartIpClient(HostPort server, PcapWriter* capture, HartIpClientOptions options)
    : server_(std::move(server)), capture_(capture), options_(options) {}

HartIpClient::~HartIpClient() {
  // Transact waits up to the reply time for the close's answer, so destruction can block that
  // long.
  if (socket_) Transact(ip::MessageId::kSessionClose, {});
}

bool HartIpClient::Open() {
  const auto address = Resolve(server_);
  if (!address) return false;
  Fd fd(::socket(address->Family(), SOCK_STREAM, 0));
  if (!fd || !SetNonBlocking(fd.Get())) return false;
  if (::connect(fd.Get(), address->Get(), address->length) != 0) {
    if (errno != EINPROGRESS) return false;
    pollfd p{fd.Get(), POLLOUT, 0};
    // A connect still in progress must turn writable within the connect timeout; a timeout (0) or
    // a poll error gives up.
    if (::poll(&p, 1, static_cast<int>(options_.connectTimeout.count())) <= 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    // Once the socket is writable, SO_ERROR holds the outcome of the connect.
    getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) return false;
  }
  SetNoDelay(fd.Get());
  remote_ = *address;
  local_.length = sizeof local_.storage;
  // The local address is kept only to label captured packets.
  getsockname(fd.Get(), local_.Get(), &local_.length);
  socket_ = std::move(fd);
  // A fresh reader, so bytes left over from a broken earlier connection are not parsed as part of
  // this stream.
  reader_ = {};
  const auto body =
      ip::EncodeSessionInitiate({.masterType = 1, .inactivityMs = options_.inactivityMs});
  const auto answer = Transact(ip::MessageId::kSessionInitiate, body);
  const bool opened = answer && answer->header.type == ip::MessageType::kResponse &&
                      (answer->header.status == ip::status::kSuccess ||
                       answer->header.status == ip::status::kSetToNearest);
  refused_.reset();
  if (!opened) {
    // refused_ is set only when the server answered; a silent server leaves it empty, and
    // Link::Trouble then reports nothing.
    if (answer) refused_ = answer->header.status;  // the server said why
    socket_.Reset();
  }
  return opened;
}

std::optional<ip::Message> HartIpClient::Transact(ip::MessageId id,
                                                  std::span<const std::uint8_t> body) {
  // sequence_ is 16 bits and wraps from 65535 to 0.
  const ip::Header header{.id = id, .sequence = ++sequence_};
  const auto request = ip::EncodeMessage(header, body);
  Record(true, request);
  if (!SendAll(socket_.Get(), request, options_.replyTimeout)) {
    socket_.Reset();
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + options_.replyTimeout;
  try {
    for (;;) {
      while (auto bytes = reader_.Next()) {
        Record(false, *bytes);
        const auto m = ip::DecodeMessage(*bytes);
        // A late reply to an earlier request (sequence 4 while waiting for 5, say) is skipped, not
        // taken as this answer.
        if (m.header.sequence != header.sequence || m.header.id != id) continue;  // stale
        if (m.header.type == ip::MessageType::kResponse ||
            m.header.type == ip::MessageType::kError || m.header.type == ip::MessageType::kNak) {
          return m;
        }
      }
      pollfd p{socket_.Get(), POLLIN, 0};
      const int wait = MillisecondsUntil(deadline);
      // A timeout returns without dropping the socket, so Exchange sends nothing again.
      if (wait == 0 || ::poll(&p, 1, wait) <= 0) return std::nullopt;  // the link stays
      std::array<std::uint8_t, 4096> buffer;
      const auto got = ::recv(socket_.Get(), buffer.data(), buffer.size(), 0);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      // A recv of 0 means the peer closed the stream; that, or a hard error, drops the socket
      // below.
      if (got <= 0) break;
      reader_.Append(std::span(buffer.data(), static_cast<std::size_t>(got)));
    }
  } catch (const ip::MessageError&) {
    // A stream that cannot be read on: the link is broken.
  }
  socket_.Reset();
  return std::nullopt;
}

std::vector<std::uint8_t> HartIpClient::Exchange(std::span<const std::uint8_t> frame) {
  // A link that broke (the server closed an idle session, say) is opened
  // once more and the request sent again, as a master repeats a request
  // that got no answer; a timeout is no answer at once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!socket_ && !Open()) return {};
    const auto answer = Transact(ip::MessageId::kTokenPassingPdu, ip::PduOf(frame));
    if (answer) {
      // An error or NAK message, a non-success status or an empty body all count as no answer.
      if (answer->header.type != ip::MessageType::kResponse ||
          answer->header.status != ip::status::kSuccess || answer->body.empty()) {
        return {};
      }
      return ip::FrameOf(answer->body);
    }
    // The socket is still held only after a timeout, which is not retried; a broken link is
    // reopened once on the second pass.
    if (socket_) return {};
  }
  return {};
}

void HartIpClient::Record(bool sent, std::span<const std::uint8_t> bytes) {
  if (capture_ == nullptr) return;
  // The endpoints swap with the direction: a sent message goes from us to them.
  const Endpoint us = EndpointOf(local_), them = EndpointOf(remote_);
  capture_->Tcp(sent ? us : them, sent ? them : us, bytes);
}

}  // namespace gnx::tools
