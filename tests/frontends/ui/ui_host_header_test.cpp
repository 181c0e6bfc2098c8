// Which Host headers `ddhost ui` takes as naming itself (the rest is refused:
// no DNS rebinding), and its tokens.
#include <gtest/gtest.h>

#include <set>

#include "frontends/ui/ui_server.h"
#include "tests/support/ddhost_runner.h"

namespace gnx::testing {
namespace {

TEST(UiHostHeader, OnlyTheServersOwnAddressAndPort) {
  struct Case {
    const char* host;
    const char* address;
    int port;
    bool takes;
  };
  const Case cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080, true},
      {"127.0.0.1:8081", "127.0.0.1", 8080, false},
      {"127.0.0.1", "127.0.0.1", 8080, false},
      {"localhost:8080", "127.0.0.1", 8080, false},
      {"attacker.example:8080", "127.0.0.1", 8080, false},
      {"127.0.0.1:8080.attacker.example:8080", "127.0.0.1", 8080, false},
      {"x127.0.0.1:8080", "127.0.0.1", 8080, false},
      {"", "127.0.0.1", 8080, false},
      {"[::1]:8080", "::1", 8080, true},
      {"::1:8080", "::1", 8080, false},
      // A wildcard (never listened on) is no address a header names.
      {"192.168.1.20:8080", "0.0.0.0", 8080, false},
      {"[fe80::1]:8080", "::", 8080, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::HostNamesServer(c.host, c.address, c.port), c.takes)
        << c.host << " on " << c.address << ":" << c.port;
  }
}

// Nothing listens on a wildcard: one line, exit 2, before any server starts.
TEST(UiAddress, AWildcardIsRefused) {
  for (const char* address : {"0.0.0.0", "::", ""}) {
    const auto r = Ddhost({"ui", "--address", address});
    EXPECT_EQ(r.code, 2) << address;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("--address takes one address of this machine"), std::string::npos)
        << r.err;
  }
}

TEST(UiToken, Has128BitsAndDiffersEachStart) {
  std::set<std::string> tokens;
  for (int i = 0; i < 20; ++i) {
    const auto token = tools::NewToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    tokens.insert(token);
  }
  EXPECT_EQ(tokens.size(), 20u);
}

}  // namespace
}  // namespace gnx::testing
