/*
 * Turns user text into a listening address by what getaddrinfo parses from it, refuses wildcards,
 * and opens non-blocking TCP listeners on such addresses. Lookup wraps getaddrinfo so that its
 * list is freed with freeaddrinfo when the holder goes. IsWildcard judges a parsed sockaddr, so
 * every spelling of the any-address is caught, the IPv4-mapped form included. ParseListenAddress
 * keeps the first parsed address together with the system's own text for it. ListenTcp sets the
 * port on a copy of that address and reports the port actually bound.
 */
#include "net/listen_address.h"

#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace gnx::tools {

namespace {

using AddrInfo = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// The addresses getaddrinfo gives for `host` with `flags`; none when it
// gives none.
AddrInfo Lookup(const std::string& host, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* found = nullptr;
  // A failed lookup leaves no list, so the holder is empty and callers see no addresses rather
  // than an error code.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) found = nullptr;
  return AddrInfo(found, &freeaddrinfo);
}

// INADDR_ANY, in6addr_any or the IPv4-mapped form of INADDR_ANY.
bool IsWildcard(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr == htonl(INADDR_ANY);
  }
  if (address->sa_family != AF_INET6) return false;
  const auto& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  if (IN6_IS_ADDR_UNSPECIFIED(&a)) return true;
  // Bytes 12 to 15 of an IPv4-mapped address hold its IPv4 part; all four zero means
  // ::ffff:0.0.0.0.
  return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 0 && a.s6_addr[13] == 0 &&
         a.s6_addr[14] == 0 && a.s6_addr[15] == 0;
}

}  // namespace

ListenAddress ParseListenAddress(const std::string& text) {
  const auto found = Lookup(text, AI_NUMERICHOST | AI_PASSIVE);
  // Empty text is refused even when the lookup gives a result for it.
  if (!found || text.empty()) throw std::invalid_argument("'" + text + "' is no numeric address");
  const addrinfo& first = *found;
  if (IsWildcard(first.ai_addr)) {
    throw std::invalid_argument("'" + text + "' is a wildcard (every address of this machine)");
  }
  ListenAddress out;
  // sockaddr_storage holds any address family; only ai_addrlen bytes are copied, and size keeps
  // that count for bind.
  std::memcpy(&out.address, first.ai_addr, first.ai_addrlen);
  out.size = first.ai_addrlen;
  out.v6 = first.ai_family == AF_INET6;
  char name[NI_MAXHOST] = {};
  if (getnameinfo(first.ai_addr, first.ai_addrlen, name, sizeof name, nullptr, 0, NI_NUMERICHOST) !=
      0) {
    throw std::invalid_argument("'" + text + "' is no numeric address");
  }
  out.text = name;
  return out;
}

Fd ListenTcp(const ListenAddress& address, int port, int& bound) {
  const int family = address.v6 ? AF_INET6 : AF_INET;
  Fd fd(socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) return fd;
  const int yes = 1;
  setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // IPV6_V6ONLY keeps an IPv6 listener from also taking IPv4-mapped connections.
  if (address.v6) setsockopt(fd.Get(), IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
  // The port goes into a copy, so the parsed address keeps port 0 for later calls.
  sockaddr_storage at = address.address;
  const auto port16 = htons(static_cast<std::uint16_t>(port));
  if (address.v6) {
    reinterpret_cast<sockaddr_in6*>(&at)->sin6_port = port16;
  } else {
    reinterpret_cast<sockaddr_in*>(&at)->sin_port = port16;
  }
  if (bind(fd.Get(), reinterpret_cast<const sockaddr*>(&at), address.size) != 0 ||
      listen(fd.Get(), SOMAXCONN) != 0) {
    return Fd();
  }
  socklen_t size = sizeof at;
  // With port 0 the system picks a free port, and getsockname reads it back; for example, 0 in
  // gives something like 41233 in bound.
  if (getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&at), &size) != 0) return Fd();
  bound = ntohs(address.v6 ? reinterpret_cast<const sockaddr_in6*>(&at)->sin6_port
                           : reinterpret_cast<const sockaddr_in*>(&at)->sin_port);
  return fd;
}

bool NamesWildcard(const std::string& host) {
  const auto found = Lookup(host, 0);
  for (const addrinfo* a = found.get(); a != nullptr; a = a->ai_next) {
    if (IsWildcard(a->ai_addr)) return true;
  }
  return false;
}

}  // namespace gnx::tools
