// The host's HART-IP client on its own: a server that closed an idle session
// is connected to again, a server that stays silent is no answer after the
// reply time, a server that is gone is no answer at once.
#include "link/hart_ip_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "hart/frame.h"
#include "tests/serve/hart_ip_peers.h"

namespace gnx::tools {
namespace {

namespace ip = hart::ip;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const std::vector<std::uint8_t> kCommand0 = hart::EncodeFrame({.command = 0});

TEST(HartIpClient, OpensTheLinkAgainAfterTheServerClosedAnIdleSession) {
  gnx::testing::ServerProcess server;
  ASSERT_NE(server.Port(), 0) << server.Log();
  HartIpClient client({"127.0.0.1", server.Port()}, nullptr, {.inactivityMs = 100});
  EXPECT_FALSE(client.Exchange(kCommand0).empty());
  // The server closes the session once it is idle for 100 ms (seen in its
  // log, however long the server takes).
  const auto deadline = Clock::now() + milliseconds(10'000);
  while (server.Log().find("session 1 end") == std::string::npos && Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  EXPECT_FALSE(client.Exchange(kCommand0).empty());
  server.Stop();
  const auto log = server.Log();
  EXPECT_NE(log.find("session 1 end (idle"), std::string::npos) << log;
  EXPECT_NE(log.find("session 2 start"), std::string::npos) << log;
}

// Accepts one connection, answers its session initiate and then stays
// silent until the client leaves (at most 5 s).
class SilentServer {
 public:
  SilentServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    auto a = gnx::testing::Loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    listen(listener_, 1);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SilentServer() {
    thread_.join();
    close(listener_);
  }
  std::uint16_t Port() const { return port_; }

 private:
  void Serve() {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return;
    const int fd = accept(listener_, nullptr, nullptr);
    hart::ip::StreamReader reader;
    const auto deadline = Clock::now() + milliseconds(5000);
    for (bool answered = false; Clock::now() < deadline;) {
      pollfd q{fd, POLLIN, 0};
      if (poll(&q, 1, 100) <= 0) continue;
      std::uint8_t buffer[512];
      const auto n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      reader.Append(std::span(buffer, static_cast<std::size_t>(n)));
      while (auto m = reader.Next()) {
        if (answered) continue;
        auto h = ip::DecodeMessage(*m).header;
        h.type = ip::MessageType::kResponse;
        const auto reply = ip::EncodeMessage(h, ip::DecodeMessage(*m).body);
        send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        answered = true;
      }
    }
    close(fd);
  }

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

TEST(HartIpClient, ASilentServerIsNoAnswerAfterTheReplyTime) {
  SilentServer server;
  const auto start = Clock::now();
  {
    HartIpClient client({"127.0.0.1", server.Port()}, nullptr, {.replyTimeout = milliseconds(300)});
    EXPECT_TRUE(client.Exchange(kCommand0).empty());
    const auto took = Clock::now() - start;
    EXPECT_GE(took, milliseconds(300));
    EXPECT_LT(took, milliseconds(3000));
  }
}

TEST(HartIpClient, AServerThatIsGoneIsNoAnswer) {
  std::uint16_t port = 0;
  {
    gnx::testing::ServerProcess gone;
    port = gone.Port();
  }
  HartIpClient client({"127.0.0.1", port}, nullptr);
  EXPECT_TRUE(client.Exchange(kCommand0).empty());
}

}  // namespace
}  // namespace gnx::tools
