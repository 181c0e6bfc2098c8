/*
 * Implements the shared socket helpers. Fd owns a descriptor and closes it on Reset, on
 * move-assignment and on destruction. ParseHostPort and the Text overloads turn HOST:PORT text
 * into a HostPort and back. Resolve turns a HostPort into a SocketAddress with its port set, and
 * SamePeer, EndpointOf and Text read such an address. SendAll pairs non-blocking send with poll
 * against a single deadline measured by MillisecondsUntil.
 */
#include "net/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace gnx::tools {

Fd& Fd::operator=(Fd&& other) noexcept {
  // Without this check, a self-move would close the descriptor it then keeps.
  if (this != &other) {
    Reset();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void Fd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  // -1 marks no descriptor, so a second Reset or the destructor closes nothing.
  fd_ = -1;
}

HostPort ParseHostPort(const std::string& text) {
  std::string host;
  std::size_t colon = 0;
  if (text.starts_with("[")) {
    // An IPv6 address in brackets; nothing but ":PORT" after them.
    const auto close = text.find(']');
    if (close == std::string::npos) throw std::invalid_argument("'" + text + "': no ']' after '['");
    host = text.substr(1, close - 1);
    in6_addr unused{};
    // Brackets may hold only a numeric IPv6 address; a name in brackets is refused here.
    if (inet_pton(AF_INET6, host.c_str(), &unused) != 1) {
      throw std::invalid_argument("'" + text + "': '" + host + "' is no IPv6 address");
    }
    colon = close + 1;
    // After ']' there must be ':' and at least one more character. For example, '[::1]:5094' gives
    // host ::1 and port 5094, while '[::1]' and '[::1]:' are refused.
    if (colon >= text.size() || text[colon] != ':' || colon + 1 == text.size()) {
      throw std::invalid_argument("'" + text + "' is no [ADDRESS]:PORT");
    }
  } else {
    // The last colon splits host from port. An unbracketed host that still contains a colon is an
    // IPv6 address without brackets and is refused below.
    colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
      throw std::invalid_argument("'" + text + "' is no HOST:PORT");
    }
    host = text.substr(0, colon);
    if (host.find(':') != std::string::npos) {
      throw std::invalid_argument("'" + text + "': an IPv6 address goes in brackets, [" + host +
                                  "]:PORT");
    }
  }
  unsigned port = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, port);
  // from_chars takes digits only, so signs, spaces and trailing text fail; '80x' leaves end short
  // of last. Values over 65535 fail before the narrowing cast.
  if (error != std::errc() || end != last || port > 65535) {
    throw std::invalid_argument("'" + text + "': the port is not a number from 0 to 65535");
  }
  return {host, static_cast<std::uint16_t>(port)};
}

std::string Text(const HostPort& where) {
  // Any colon in the host marks it as IPv6, the form ParseHostPort stores without brackets.
  const bool v6 = where.host.find(':') != std::string::npos;
  return (v6 ? "[" + where.host + "]" : where.host) + ":" + std::to_string(where.port);
}

std::optional<SocketAddress> Resolve(const HostPort& where) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // A failed lookup and an empty list both give no address.
  if (getaddrinfo(where.host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  // A name with both kinds of address: its IPv4 one.
  const addrinfo* chosen = found;
  // The first IPv4 entry wins; with none, the first entry of any family stays chosen.
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    if (a->ai_family == AF_INET) {
      chosen = a;
      break;
    }
  }
  std::optional<SocketAddress> address;
  // Other families leave the result empty, and the list is freed on both paths.
  if (chosen->ai_family == AF_INET || chosen->ai_family == AF_INET6) {
    address.emplace();
    std::memcpy(&address->storage, chosen->ai_addr, chosen->ai_addrlen);
    address->length = chosen->ai_addrlen;
    if (chosen->ai_family == AF_INET) {
      reinterpret_cast<sockaddr_in*>(&address->storage)->sin_port = htons(where.port);
    } else {
      reinterpret_cast<sockaddr_in6*>(&address->storage)->sin6_port = htons(where.port);
    }
  }
  freeaddrinfo(found);
  return address;
}

namespace {

const sockaddr_in& V4(const SocketAddress& a) {
  return *reinterpret_cast<const sockaddr_in*>(&a.storage);
}
const sockaddr_in6& V6(const SocketAddress& a) {
  return *reinterpret_cast<const sockaddr_in6*>(&a.storage);
}

}  // namespace

bool SamePeer(const SocketAddress& a, const SocketAddress& b) {
  // Compares only family, address and port; IPv6 flow info and scope id play no part.
  if (a.Family() != b.Family()) return false;
  if (a.Family() == AF_INET6) {
    return std::memcmp(&V6(a).sin6_addr, &V6(b).sin6_addr, sizeof(in6_addr)) == 0 &&
           V6(a).sin6_port == V6(b).sin6_port;
  }
  return V4(a).sin_addr.s_addr == V4(b).sin_addr.s_addr && V4(a).sin_port == V4(b).sin_port;
}

Endpoint EndpointOf(const SocketAddress& address) {
  if (address.Family() == AF_INET6) {
    // The IPv6 address is copied byte for byte in network order, and address stays 0. The IPv4
    // form below converts the address to host order.
    Endpoint e{.address = 0, .port = ntohs(V6(address).sin6_port), .v6 = {}};
    e.v6.emplace();
    std::memcpy(e.v6->data(), &V6(address).sin6_addr, e.v6->size());
    return e;
  }
  return {.address = ntohl(V4(address).sin_addr.s_addr),
          .port = ntohs(V4(address).sin_port),
          .v6 = std::nullopt};
}

std::string Text(const SocketAddress& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.Family() == AF_INET6) {
    inet_ntop(AF_INET6, &V6(address).sin6_addr, text, sizeof text);
    return "[" + std::string(text) + "]:" + std::to_string(ntohs(V6(address).sin6_port));
  }
  inet_ntop(AF_INET, &V4(address).sin_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(V4(address).sin_port));
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

void SetNoDelay(int fd) {
  const int yes = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  // Rounded up: a wait never ends before the deadline.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // For example, 0.3 ms left gives 1, and a deadline already passed gives 0.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool SendAll(int fd, std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  // One deadline covers the whole send; each poll waits only for the time still left.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE.
    const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(sent));
      continue;
    }
    // An interrupted send is retried at once without waiting.
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd p{fd, POLLOUT, 0};
    const int wait = MillisecondsUntil(deadline);
    // A full buffer (EAGAIN, or a zero return) waits for POLLOUT. A timeout or a poll error
    // returns false, possibly after part of the bytes were sent.
    if (wait == 0 || ::poll(&p, 1, wait) <= 0) return false;
  }
  return true;
}

}  // namespace gnx::tools
