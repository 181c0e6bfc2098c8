#include "net/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace gnx::tools {

StopRequest::StopRequest() {
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe for the stop");
  }
  read_ = tools::Fd(ends[0]);
  write_ = tools::Fd(ends[1]);
}

void StopRequest::Request() noexcept {
  if (requested_.exchange(true)) return;
  const int saved = errno;
  const char byte = 1;
  // Never read back: the read end stays readable from now on.
  [[maybe_unused]] const auto n = ::write(write_.Get(), &byte, 1);
  errno = saved;
}

bool StopRequest::WaitFor(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (requested_) return true;
    const int wait = MillisecondsUntil(deadline);
    if (wait == 0) return false;
    pollfd p{read_.Get(), POLLIN, 0};
    ::poll(&p, 1, wait);
  }
}

void StopRequest::Wait() const {
  while (!requested_) {
    pollfd p{read_.Get(), POLLIN, 0};
    ::poll(&p, 1, -1);
  }
}

StopSignals::StopSignals(StopRequest& stop) : stop_(stop) {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, &before_);
  waiter_ = std::thread([this] {
    for (;;) {
      int signal = 0;
      if (sigwait(&signals_, &signal) != 0) continue;
      if (ending_) return;
      stop_.Request();  // and waits on: a second Ctrl-C ends nothing more
    }
  });
}

StopSignals::~StopSignals() {
  ending_ = true;
  pthread_kill(waiter_.native_handle(), SIGTERM);  // ends its wait
  waiter_.join();
  // What came meanwhile is taken, as a stop asked for, before the mask is
  // as before (it would end the process then).
  const timespec now{};
  while (sigtimedwait(&signals_, nullptr, &now) > 0) stop_.Request();
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace gnx::tools
