// The local web server of `ddhost ui`: serves the embedded page and the JSON
// API of a UiSession. Every request must carry the per-start token (the
// X-Token header, or for GET the `token` parameter) and a Host header that
// names the server; changes are POST only, with the token in X-Token; no
// cross-origin access is granted; a request with more than one Host header
// is refused. Connections are held as HttpGate holds them (whole requests
// within deadlines and size limits, bodies only with their Content-Length);
// a request for several ranges gets the whole answer.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "frontends/ui/ui_session.h"

namespace gnx::tools {

struct UiOptions {
  std::string address = "127.0.0.1";  // numeric, never a wildcard (ParseListenAddress)
  int port = 0;                       // 0: a free one
  std::string language = "en";        // the page's first language (--lang)
};

// A fresh random token: 128 bits from the system's random source, as 32
// hexadecimal digits.
std::string NewToken();

// Whether a request's Host header names the server listening on `address`
// and `port`: exactly "ADDRESS:PORT" (IPv6 in brackets). The server listens
// on one address (never a wildcard), so the header can always name it.
bool HostNamesServer(std::string_view host, std::string_view address, int port);

// Listens, prints the address to open (with the token and the address as
// the system writes it) as one line on `out` and serves `ui` until SIGINT or
// SIGTERM comes: then returns 0. Returns 1 with a message on `err` when it
// cannot listen.
int ServeUi(UiSession& ui, const UiOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gnx::tools
