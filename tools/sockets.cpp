/*
 * Wraps the POSIX calls a TCP client needs to reach one IPv4 peer. ParseHostPort splits HOST:PORT
 * text, Resolve turns the host part into an IPv4 address carrying that port, and EndpointOf and
 * Text show such an address as numbers or as text. Fd owns one descriptor and closes it on Reset
 * or move-assignment. SendAll can only keep its deadline on a socket made non-blocking first,
 * since a blocking send waits inside the kernel.
 */
#include "tools/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace gnx::tools {

// The self check matters: without it, Reset would close the very descriptor that is being moved
// onto itself.
Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    Reset();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void Fd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

HostPort ParseHostPort(const std::string& text) {
  // The last colon splits, so "plant:80" gives host "plant" and port 80, while "plant", ":80" and
  // "plant:" are rejected.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw std::invalid_argument("'" + text + "' is no HOST:PORT");
  }
  unsigned port = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  // from_chars takes no sign, blank or trailing text: with "80x" it stops before the x, so end !=
  // last fails.
  const auto [end, error] = std::from_chars(first, last, port);
  if (error != std::errc() || end != last || port > 65535) {
    throw std::invalid_argument("'" + text + "': the port is not a number from 0 to 65535");
  }
  return {text.substr(0, colon), static_cast<std::uint16_t>(port)};
}

std::optional<sockaddr_in> Resolve(const HostPort& where) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(where.host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  freeaddrinfo(found);
  address.sin_port = htons(where.port);
  return address;
}

Endpoint EndpointOf(const sockaddr_in& address) {
  return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

std::string Text(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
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
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool SendAll(int fd, std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
    const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd p{fd, POLLOUT, 0};
    const int wait = MillisecondsUntil(deadline);
    // Every wait shares one deadline, so a slow peer fails the whole send once the total time has
    // run out.
    if (wait == 0 || ::poll(&p, 1, wait) <= 0) return false;
  }
  return true;
}

}  // namespace gnx::tools
