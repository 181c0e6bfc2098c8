// How many HART-IP sessions and requests per second `ddhost device serve`
// holds on this machine: the server (the same class the command runs) on a
// loopback port in one thread, clients (the host's own HART-IP client) in
// others. Bounded: a fixed number of sessions and requests, then the figures.
// With --hold: how long a normal client takes to complete a session while
// silent peers hold what they can (silent TCP connections and UDP sessions
// initiated for the longest inactivity time), with the server's own limits.
//
//   hart_ip_load [SESSIONS [REQUESTS [CLIENTS]]]   (defaults 2000 20000 2)
//   hart_ip_load --hold [SILENT_TCP [LONG_UDP [ROUNDS]]]   (defaults 200 200 5)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "device/transmitter.h"
#include "hart/frame.h"
#include "hart/hart_ip.h"
#include "link/hart_ip_client.h"
#include "serve/hart_ip_server.h"

namespace {

using namespace gnx;
using Clock = std::chrono::steady_clock;

// Runs `work(client_index)` on `clients` threads; the seconds it took.
template <class Work>
double Timed(int clients, Work work) {
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) threads.emplace_back(work, c);
  for (auto& t : threads) t.join();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A socket of `type` connected to the server (a TCP connection made).
tools::Fd Connected(int type, std::uint16_t port) {
  tools::Fd fd(::socket(AF_INET, type, 0));
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd && ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) fd.Reset();
  return fd;
}

// Open among `fds`: nothing to read and no end of the connection seen.
int StillOpen(const std::vector<tools::Fd>& fds) {
  int open = 0;
  for (const auto& fd : fds) {
    pollfd p{fd.Get(), POLLIN, 0};
    if (fd && ::poll(&p, 1, 0) == 0) ++open;
  }
  return open;
}

struct HoldRound {
  int silentOpen = 0;   // silent TCP connections still open when the client got in
  int held = 0;         // UDP initiates given a session
  int refused = 0;      // UDP initiates answered "all sessions in use"
  int unanswered = 0;   // UDP initiates without an answer within 2 s
  int attempts = 0;     // sessions the client tried
  double seconds = -1;  // from its first try to a completed session; -1: none in 10 s
};

// One round on a fresh server: SILENT TCP connections, LONG_UDP initiates
// asking for the longest inactivity time, `wait` seconds, then a normal
// client tries a session (initiate, command 0, close) every 50 ms.
HoldRound Hold(int silent, int long_udp, std::chrono::milliseconds wait) {
  device::Transmitter device;
  std::ostringstream log;
  tools::HartIpServer server(device, {.address = {"127.0.0.1", 0}}, log);
  const auto where = tools::ParseHostPort(server.Bound());
  tools::StopRequest done;
  std::thread serving([&] { server.Run(done); });
  HoldRound r;
  std::vector<tools::Fd> tcp, udp;
  for (int i = 0; i < silent; ++i) tcp.push_back(Connected(SOCK_STREAM, where.port));
  const auto body = hart::ip::EncodeSessionInitiate({1, 0xFFFFFFFF});
  const auto initiate =
      hart::ip::EncodeMessage({.id = hart::ip::MessageId::kSessionInitiate}, body);
  for (int i = 0; i < long_udp; ++i) {
    udp.push_back(Connected(SOCK_DGRAM, where.port));
    (void)::send(udp.back().Get(), initiate.data(), initiate.size(), 0);
  }
  for (const auto& fd : udp) {
    pollfd p{fd.Get(), POLLIN, 0};
    std::uint8_t reply[64];
    if (::poll(&p, 1, 2000) <= 0 || ::recv(fd.Get(), reply, sizeof reply, 0) < 8) {
      ++r.unanswered;
    } else if (reply[3] == hart::ip::status::kSessionsInUse) {
      ++r.refused;
    } else {
      ++r.held;
    }
  }
  std::this_thread::sleep_for(wait);
  const auto frame = hart::EncodeFrame({.command = 0});
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(10)) {
    ++r.attempts;
    tools::HartIpClient client(where, nullptr);
    if (!client.Exchange(frame).empty()) {
      r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  r.silentOpen = StillOpen(tcp);
  done.Request();
  serving.join();
  return r;
}

int RunHold(int silent, int long_udp, int rounds) {
  int failed = 0;
  for (const auto wait : {std::chrono::milliseconds(0), std::chrono::milliseconds(1500)}) {
    double worst = 0;
    for (int i = 0; i < rounds; ++i) {
      const auto r = Hold(silent, long_udp, wait);
      std::printf(
          "wait %4lld ms: %d of %d silent TCP open, UDP %d held %d refused %d unanswered; "
          "client in after %d tries, %.3f s\n",
          static_cast<long long>(wait.count()), r.silentOpen, silent, r.held, r.refused,
          r.unanswered, r.attempts, r.seconds);
      if (r.seconds < 0 || r.unanswered > 0) ++failed;
      worst = std::max(worst, r.seconds);
    }
    std::printf("client arriving %lld ms after the peers: worst %.3f s to a whole session\n",
                static_cast<long long>(wait.count()), worst);
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--hold") == 0) {
    const int silent = argc > 2 ? std::atoi(argv[2]) : 200;
    const int long_udp = argc > 3 ? std::atoi(argv[3]) : 200;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 5;
    if (silent < 0 || long_udp < 0 || rounds <= 0) {
      std::fprintf(stderr, "usage: hart_ip_load --hold [SILENT_TCP [LONG_UDP [ROUNDS]]]\n");
      return 2;
    }
    return RunHold(silent, long_udp, rounds);
  }
  const int sessions = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int requests = argc > 2 ? std::atoi(argv[2]) : 20000;
  const int clients = argc > 3 ? std::atoi(argv[3]) : 2;
  if (sessions <= 0 || requests <= 0 || clients <= 0) {
    std::fprintf(stderr, "usage: hart_ip_load [SESSIONS [REQUESTS [CLIENTS]]]\n");
    return 2;
  }
  device::Transmitter device;
  std::ostringstream log;  // one line per session start and end: kept, not shown
  tools::ServeOptions options{.address = {"127.0.0.1", 0},
                              .maxSessions = static_cast<std::size_t>(clients)};
  tools::HartIpServer server(device, options, log);
  const auto where = tools::ParseHostPort(server.Bound());
  tools::StopRequest stop;
  std::thread serving([&] { server.Run(stop); });

  // Command 0 on polling address 0, the request every host session starts with.
  const auto frame = hart::EncodeFrame({.command = 0});
  std::atomic<int> failed = 0;
  const double session_seconds = Timed(clients, [&](int c) {
    for (int i = c; i < sessions; i += clients) {
      tools::HartIpClient client(where, nullptr);  // initiate, one request, close
      if (client.Exchange(frame).empty()) ++failed;
    }
  });
  const double request_seconds = Timed(clients, [&](int c) {
    tools::HartIpClient client(where, nullptr);
    for (int i = c; i < requests; i += clients) {
      if (client.Exchange(frame).empty()) ++failed;
    }
  });
  stop.Request();
  serving.join();
  std::printf("%d sessions (initiate, one request, close) on %d clients: %.0f sessions/s\n",
              sessions, clients, sessions / session_seconds);
  std::printf("%d requests in %d sessions: %.0f requests/s\n", requests, clients,
              requests / request_seconds);
  std::printf("served %zu sessions, %zu requests; %d without an answer\n", server.SessionsServed(),
              server.RequestsServed(), failed.load());
  return failed.load() == 0 ? 0 : 1;
}
