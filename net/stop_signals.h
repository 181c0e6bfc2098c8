// How a server is told to stop: a StopRequest, asked for once from any
// thread, and StopSignals, which turns SIGINT and SIGTERM into that request
// while it lives.
#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/sockets.h"

namespace gnx::tools {

// A stop asked for from any thread: seen by asking, by waiting, or by
// polling its file descriptor (readable from the request on).
class StopRequest {
 public:
  // Throws std::system_error when the system gives no pipe.
  StopRequest();
  StopRequest(const StopRequest&) = delete;
  StopRequest& operator=(const StopRequest&) = delete;

  // Asks for the stop (again: nothing more). Safe in a signal handler.
  void Request() noexcept;
  bool Requested() const noexcept { return requested_; }
  // Readable once the stop was asked for, and from then on (for poll).
  int Fd() const { return read_.Get(); }
  // Waits until the stop is asked for, at most `timeout`; whether it was.
  bool WaitFor(std::chrono::milliseconds timeout) const;
  // Waits until the stop is asked for.
  void Wait() const;

 private:
  tools::Fd read_, write_;
  std::atomic<bool> requested_{false};
};

// While it lives, SIGINT and SIGTERM ask for `stop` instead of ending the
// process: they are blocked in the thread that makes it and in every thread
// started from there on (so no other call is cut short by them), and a
// thread of its own waits for them. When it goes, signals that came since
// its thread ended are taken as asked for already and the thread's signal
// mask is as before. One at a time in a process; the thread that made it
// ends it.
class StopSignals {
 public:
  explicit StopSignals(StopRequest& stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  StopRequest& stop_;
  sigset_t signals_{};
  sigset_t before_{};  // the thread's mask before
  std::atomic<bool> ending_{false};
  std::thread waiter_;
};

}  // namespace gnx::tools
