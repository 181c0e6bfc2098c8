// The connections of `ddhost ui`'s web server, held by one thread that polls
// them all. A request goes to a worker only when its head and its body have
// come whole, each within its deadline and its size limit, so slow or silent
// clients hold no worker, shut no one out and never delay a stop. The HTTP
// itself (parsing, routing, answers) is cpp-httplib's, run on the bytes of
// that one request and nothing more.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/sockets.h"

namespace gnx::tools {

struct GateLimits {
  std::size_t mostHead = 16 * 1024;  // request line and headers
  std::size_t mostBody = 64 * 1024;  // a body comes with its Content-Length, or not at all
  // The whole head, from the connection's start or from its last answer
  // (so also how long an idle connection is kept).
  std::chrono::milliseconds headTime{5000};
  std::chrono::milliseconds bodyTime{10000};   // the whole body, after the head
  std::chrono::milliseconds writeTime{10000};  // the whole answer
  std::size_t mostConnections = 512;           // the oldest waiting one goes for a new one
  std::size_t workers = 4;
  std::size_t mostRequests = 100;  // on one connection
};

// Answers the one whole request `stream` holds; `close` ends the connection
// after it; sets `closed` when the answer ends the connection. False when the
// connection cannot go on.
using ServeRequest = std::function<bool(httplib::Stream& stream, bool close, bool& closed)>;

class HttpGate {
 public:
  HttpGate(Fd listener, const GateLimits& limits, ServeRequest serve);
  ~HttpGate();
  HttpGate(const HttpGate&) = delete;
  HttpGate& operator=(const HttpGate&) = delete;

  // Accepts and serves until Stop; then ends every connection and returns
  // when the workers have answered what they hold.
  void Run();
  // From any thread: Run returns soon.
  void Stop();

  struct Connection;

 private:
  void Accept();
  void Read(Connection& c);
  // Dispatches `c` when its request has come whole; false when it must end.
  bool Advance(std::unique_ptr<Connection>& c);
  void Refuse(Connection& c, int status, const char* why);
  void MakeRoom();
  void Work();
  void Wake();
  int PollTimeout() const;

  Fd listener_;
  GateLimits limits_;
  ServeRequest serve_;
  Fd wake_;  // an eventfd: written to end a poll
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> open_{0};
  std::vector<std::unique_ptr<Connection>> waiting_;  // the poll thread's

  std::mutex mutex_;  // guards what follows
  std::condition_variable ready_cv_;
  std::deque<std::unique_ptr<Connection>> ready_;     // whole requests for the workers
  std::deque<std::unique_ptr<Connection>> returned_;  // kept open after an answer
  bool ending_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace gnx::tools
