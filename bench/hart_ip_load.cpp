// How many HART-IP sessions and requests per second `ddhost device serve`
// holds on this machine: the server (the same class the command runs) on a
// loopback port in one thread, clients (the host's own HART-IP client) in
// others. Bounded: a fixed number of sessions and requests, then the figures.
//
//   hart_ip_load [SESSIONS [REQUESTS [CLIENTS]]]   (defaults 2000 20000 2)
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "device/transmitter.h"
#include "hart/frame.h"
#include "tools/hart_ip_client.h"
#include "tools/hart_ip_server.h"

namespace {

using namespace gnx;
using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t stop = 0;

// Runs `work(client_index)` on `clients` threads; the seconds it took.
template <class Work>
double Timed(int clients, Work work) {
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) threads.emplace_back(work, c);
  for (auto& t : threads) t.join();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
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
  stop = 1;
  serving.join();
  std::printf("%d sessions (initiate, one request, close) on %d clients: %.0f sessions/s\n",
              sessions, clients, sessions / session_seconds);
  std::printf("%d requests in %d sessions: %.0f requests/s\n", requests, clients,
              requests / request_seconds);
  std::printf("served %zu sessions, %zu requests; %d without an answer\n", server.SessionsServed(),
              server.RequestsServed(), failed.load());
  return failed.load() == 0 ? 0 : 1;
}
