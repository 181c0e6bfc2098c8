// What `ddhost ui` holds on this machine, measured on the real binary over
// loopback. Run by hand; bounded: a fixed number of requests and seconds.
//
//   ui_load DDHOST memory [REQUESTS]          (default 100000)
//     the server's resident memory after a warm-up and after REQUESTS mixed
//     requests (views, a page, edits refused and applied, refusals)
//   ui_load DDHOST slow [CONNECTIONS [SECONDS]]  (defaults 200 60)
//     CONNECTIONS clients without the token that send a header line every
//     3 s (one reconnects when the server ends it) for SECONDS, a request
//     with the token every second meanwhile (its slowest answer), then
//     SIGTERM (how long the server takes to end)
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "net/listen_address.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Server {
  pid_t pid = -1;
  std::string host;
  int port = 0;
  std::string token;
};

// Starts `ddhost ui --port 0` and reads the address it prints.
Server Start(const char* ddhost) {
  int out[2];
  if (pipe(out) != 0) std::exit(1);
  Server s;
  s.pid = fork();
  if (s.pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(ddhost, ddhost, "ui", "--port", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  // http://127.0.0.1:PORT/?token=TOKEN
  const auto colon = line.rfind(':');
  const auto slash = line.find('/', colon);
  const auto equals = line.find('=');
  if (line.rfind("http://", 0) != 0 || colon == std::string::npos || equals == std::string::npos) {
    std::fprintf(stderr, "ui_load: ddhost ui printed no address: %s\n", line.c_str());
    std::exit(1);
  }
  s.host = line.substr(7, colon - 7);
  s.port = std::atoi(line.substr(colon + 1, slash - colon - 1).c_str());
  s.token = line.substr(equals + 1);
  return s;
}

// "VmRSS" or "VmHWM" of `pid`, in kB.
long Memory(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// Sends SIGTERM: the seconds until the server has ended, and its exit code.
double Stop(const Server& s, int& code) {
  const auto start = Clock::now();
  kill(s.pid, SIGTERM);
  int status = 0;
  waitpid(s.pid, &status, 0);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One mixed request: its path (with the token where it needs one), a POST
// body or none, and the status it must answer.
struct Ask {
  std::string path;
  const char* body;  // nullptr: a GET
  int status;
};

bool Mixed(httplib::Client& client, const Server& s, long i) {
  const std::string t = "token=" + s.token;
  const std::string tag = R"({"name":"tag","value":"T)" + std::to_string(i % 1000) + "\"}";
  const Ask asks[] = {
      {"/api/page?menu=CALIBRATION&" + t, nullptr, 200},
      {"/api/page?menu=root_menu&" + t, nullptr, 200},
      {"/api/state?" + t, nullptr, 200},
      {"/api/table?" + t, nullptr, 200},
      {"/api/diagnostics?" + t, nullptr, 200},
      {"/api/diagnostics", "{}", 200},
      {"/api/edit", R"({"name":"parEmptyCalibration","value":"1e9"})", 422},
      {"/api/edit", tag.c_str(), 200},
      {"/?" + t, nullptr, 200},
      {"/api/state", nullptr, 403},  // no token
  };
  const Ask& ask = asks[i % std::size(asks)];
  const auto r = ask.body
                     ? client.Post(ask.path, {{"X-Token", s.token}}, ask.body, "application/json")
                     : client.Get(ask.path);
  return r && r->status == ask.status;
}

int MemoryRun(const char* ddhost, long requests) {
  const Server s = Start(ddhost);
  httplib::Client client(s.host, s.port);
  client.set_keep_alive(true);
  long failed = 0;
  for (long i = 0; i < 1000; ++i) failed += Mixed(client, s, i) ? 0 : 1;
  const long before = Memory(s.pid, "VmRSS");
  const auto start = Clock::now();
  for (long i = 0; i < requests; ++i) failed += Mixed(client, s, i) ? 0 : 1;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long after = Memory(s.pid, "VmRSS");
  const long peak = Memory(s.pid, "VmHWM");
  int code = 0;
  Stop(s, code);
  std::printf("%ld mixed requests in %.1f s (%ld unexpected answers)\n", requests, seconds, failed);
  std::printf(
      "resident memory after 1000 warm-up requests: %.1f MB, after: %.1f MB "
      "(%+.1f MB), peak %.1f MB; exit %d\n",
      before / 1024.0, after / 1024.0, (after - before) / 1024.0, peak / 1024.0, code);
  return failed == 0 && after - before <= 5 * 1024 ? 0 : 1;
}

// A client that never finishes its head.
struct Slow {
  int fd = -1;
  Clock::time_point next;
};

void Open(Slow& slow, const Server& s, const sockaddr_storage& at, socklen_t size) {
  slow.fd = socket(at.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connect(slow.fd, reinterpret_cast<const sockaddr*>(&at), size) != 0) {
    close(slow.fd);
    slow.fd = -1;
    return;
  }
  const std::string head =
      "GET / HTTP/1.1\r\nHost: " + s.host + ":" + std::to_string(s.port) + "\r\n";
  send(slow.fd, head.data(), head.size(), MSG_NOSIGNAL);
  slow.next = Clock::now() + std::chrono::seconds(3);
}

int SlowRun(const char* ddhost, int connections, int seconds) {
  const Server s = Start(ddhost);
  auto at = gnx::tools::ParseListenAddress(s.host);
  reinterpret_cast<sockaddr_in*>(&at.address)->sin_port = htons(static_cast<uint16_t>(s.port));
  std::vector<Slow> slow(static_cast<std::size_t>(connections));
  for (auto& c : slow) Open(c, s, at.address, at.size);
  long reopened = 0, answered = 0, failed = 0;
  double slowest = 0;
  const auto start = Clock::now();
  auto next_request = start;
  while (Clock::now() - start < std::chrono::seconds(seconds)) {
    std::vector<pollfd> polled;
    for (const auto& c : slow) polled.push_back({c.fd, POLLIN, 0});
    poll(polled.data(), polled.size(), 100);
    const auto now = Clock::now();
    for (std::size_t i = 0; i < slow.size(); ++i) {
      auto& c = slow[i];
      char buffer[256];
      if (c.fd < 0 || (polled[i].revents != 0 && recv(c.fd, buffer, sizeof buffer, 0) <= 0)) {
        if (c.fd >= 0) close(c.fd);
        Open(c, s, at.address, at.size);  // the server ended it: another comes
        ++reopened;
      } else if (now >= c.next) {
        send(c.fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
        c.next = now + std::chrono::seconds(3);
      }
    }
    if (now >= next_request) {
      next_request = now + std::chrono::seconds(1);
      httplib::Client client(s.host, s.port);
      client.set_connection_timeout(10);
      client.set_read_timeout(10);
      const auto asked = Clock::now();
      const auto r = client.Get("/api/state?token=" + s.token);
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - asked).count());
      (r && r->status == 200 ? answered : failed) += 1;
    }
  }
  int code = 0;
  const double stop_seconds = Stop(s, code);
  for (auto& c : slow) {
    if (c.fd >= 0) close(c.fd);
  }
  std::printf("%d slow connections for %d s (%ld ended by the server and opened again)\n",
              connections, seconds, reopened);
  std::printf("requests with the token: %ld answered, %ld failed, slowest %.3f s\n", answered,
              failed, slowest);
  std::printf("SIGTERM with the slow connections open: ended in %.3f s, exit %d\n", stop_seconds,
              code);
  return failed == 0 && slowest < 1 && stop_seconds < 2 && code == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  const std::string mode = argc > 2 ? argv[2] : "";
  if (mode == "memory") return MemoryRun(argv[1], argc > 3 ? std::atol(argv[3]) : 100000);
  if (mode == "slow") {
    return SlowRun(argv[1], argc > 3 ? std::atoi(argv[3]) : 200,
                   argc > 4 ? std::atoi(argv[4]) : 60);
  }
  std::fprintf(stderr,
               "usage: ui_load DDHOST memory [REQUESTS]\n"
               "       ui_load DDHOST slow [CONNECTIONS [SECONDS]]\n");
  return 2;
}
