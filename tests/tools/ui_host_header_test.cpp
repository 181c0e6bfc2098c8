// Which Host headers `ddhost ui` takes as naming itself (the rest is refused:
// no DNS rebinding), and its tokens.
#include <gtest/gtest.h>

#include <set>

#include "tools/ui_server.h"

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
      // On a wildcard address: any IP address with the port, never a name.
      {"192.168.1.20:8080", "0.0.0.0", 8080, true},
      {"[fe80::1]:8080", "::", 8080, true},
      {"attacker.example:8080", "0.0.0.0", 8080, false},
      {"deadbeef:8080", "0.0.0.0", 8080, false},
      {"bad.cafe:8080", "0.0.0.0", 8080, false},
      {"1.2.3:8080", "0.0.0.0", 8080, false},
      {"[::1]x:8080", "::", 8080, false},
      {"192.168.1.20:8081", "0.0.0.0", 8080, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::HostNamesServer(c.host, c.address, c.port), c.takes)
        << c.host << " on " << c.address << ":" << c.port;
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
