// What the HART-IP tests use: `ddhost device serve` started as a user starts
// it (its URI read from its first line, stopped with SIGTERM), and raw
// TCP and UDP peers that send whatever bytes a test wants. Every wait is
// bounded.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "serve/hart_ip_dispatch.h"
#include "tests/support/ddhost_binary.h"

namespace gnx::testing {

// ddhost device serve --hart-ip ADDRESS (127.0.0.1:0 unless given), then the
// `extra` arguments.
class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& extra = {},
                         const std::string& address = "127.0.0.1:0") {
    char dir[] = "/tmp/ddhost-serve.XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    dir_ = dir;
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addopen(&files, 2, Err().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{GNX_DDHOST_PATH, "device", "serve", "--hart-ip", address};
    all.insert(all.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, GNX_DDHOST_PATH, &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    // The first line: hart-ip://ADDRESS:PORT.
    std::string line;
    for (int i = 0; i < 100 && line.find('\n') == std::string::npos; ++i) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c[256];
      const auto n = read(out[0], c, sizeof c);
      if (n <= 0) break;
      line.append(c, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.starts_with("hart-ip://") && colon != std::string::npos) {
      uri_ = line.substr(0, line.find('\n'));
      port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
    }
  }
  ~ServerProcess() {
    Stop();
    std::remove(Err().c_str());
    rmdir(dir_.c_str());
  }

  const std::string& Uri() const { return uri_; }
  std::uint16_t Port() const { return port_; }
  // `signal` (SIGTERM or SIGINT), then up to 5 s for the exit (SIGKILL
  // after); the exit code.
  int Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return code_;
    kill(pid_, signal);
    int status = 0;
    for (int i = 0; i < 50; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return code_ = -1;
  }
  std::string Log() const { return Slurp(Err()); }

 private:
  std::string Err() const { return dir_ + "/err"; }

  std::string dir_, uri_;
  pid_t pid_ = 0;
  std::uint16_t port_ = 0;
  int code_ = -1;
};

inline sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A TCP or UDP socket to the server that sends raw bytes and reads whole
// HART-IP messages (or sees the connection close).
class Peer {
 public:
  Peer(std::uint16_t port, bool tcp) : tcp_(tcp) {
    fd_ = socket(AF_INET, tcp ? SOCK_STREAM : SOCK_DGRAM, 0);
    const auto a = Loopback(port);
    connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  }
  ~Peer() { close(fd_); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool Connected() const { return connected_; }
  void Send(const std::vector<std::uint8_t>& bytes) {
    (void)send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  // The next message within `wait`; nothing on a timeout or a closed link.
  std::optional<std::vector<std::uint8_t>> Receive(
      std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (tcp_) {
        if (auto m = reader_.Next()) return m;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;
      }
      std::vector<std::uint8_t> buffer(65536);
      const auto n = recv(fd_, buffer.data(), buffer.size(), 0);
      if (n <= 0) {
        closed_ = true;
        return std::nullopt;
      }
      buffer.resize(static_cast<std::size_t>(n));
      if (!tcp_) return buffer;
      reader_.Append(buffer);
    }
  }
  // The server closed the connection (seen within `wait`).
  bool ClosedWithin(std::chrono::milliseconds wait) {
    while (!closed_ && Receive(wait)) {
    }
    return closed_;
  }

 private:
  int fd_ = -1;
  bool tcp_;
  bool connected_ = false;
  bool closed_ = false;
  hart::ip::StreamReader reader_;
};

}  // namespace gnx::testing
