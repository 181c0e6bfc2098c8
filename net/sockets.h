// What the HART-IP client and server share on POSIX sockets: addresses as
// text, file descriptors that close themselves, sends with a deadline.
#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "net/pcap_capture.h"

namespace gnx::tools {

// A file descriptor, closed when it goes.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(); }
  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Reset();

 private:
  int fd_ = -1;
};

struct HostPort {
  std::string host;  // an IPv6 address without its brackets
  std::uint16_t port = 0;
};

// "HOST:PORT" or "[IPV6-ADDRESS]:PORT", PORT from 0 to 65535. Throws
// std::invalid_argument naming what is wrong.
HostPort ParseHostPort(const std::string& text);
// HOST:PORT again, an IPv6 address in brackets.
std::string Text(const HostPort& where);

// An IPv4 or IPv6 socket address.
struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  int Family() const { return storage.ss_family; }
  sockaddr* Get() { return reinterpret_cast<sockaddr*>(&storage); }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

// The address of `where` (an IPv4 or IPv6 address, or a name: its IPv4
// address when it has one); nothing when it has none.
std::optional<SocketAddress> Resolve(const HostPort& where);
bool SamePeer(const SocketAddress& a, const SocketAddress& b);

Endpoint EndpointOf(const SocketAddress& address);
// "ADDRESS:PORT", an IPv6 address in brackets.
std::string Text(const SocketAddress& address);

bool SetNonBlocking(int fd);
// A TCP socket that sends each message at once (requests and replies are
// small and wait for each other).
void SetNoDelay(int fd);
// Sends all of `bytes` on a non-blocking stream socket within `timeout`.
bool SendAll(int fd, std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout);
// Milliseconds left until `deadline` (0 when it has passed), for poll.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace gnx::tools
