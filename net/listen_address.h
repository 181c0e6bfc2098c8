// The address a server listens on, decided on the address the system parses
// from the user's text (so "0", "0.0", "::0" and "::ffff:0.0.0.0" are all the
// wildcard they mean), never on the text itself.
#pragma once

#include <sys/socket.h>

#include <string>

#include "net/sockets.h"

namespace gnx::tools {

struct ListenAddress {
  sockaddr_storage address{};  // the port is 0
  socklen_t size = 0;
  std::string text;  // the address as the system writes it ("127.0.0.1", "::1")
  bool v6 = false;
};

// One numeric address of this machine to listen on: IPv4 in any form the
// system takes ("127.1" is 127.0.0.1) or IPv6. Throws std::invalid_argument
// for no numeric address or for a wildcard (every address of the machine).
ListenAddress ParseListenAddress(const std::string& text);

// A non-blocking TCP socket listening on `address` and `port` (0: a free
// one, written to `bound`); an empty Fd when the system refuses (errno says
// why).
Fd ListenTcp(const ListenAddress& address, int port, int& bound);

// Whether `host` (a name or an address in any spelling) resolves to a
// wildcard in any of its addresses.
bool NamesWildcard(const std::string& host);

}  // namespace gnx::tools
