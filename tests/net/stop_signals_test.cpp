// A stop asked for from another thread or by SIGINT and SIGTERM, and the
// process's signal handling as before once StopSignals is gone.
#include "net/stop_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace gnx::tools {
namespace {

using std::chrono::milliseconds;

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

TEST(StopRequest, SeenByWaitingAskingAndPolling) {
  StopRequest stop;
  EXPECT_FALSE(stop.Requested());
  EXPECT_FALSE(stop.WaitFor(milliseconds(1)));
  EXPECT_FALSE(Readable(stop.Fd()));
  std::thread other([&stop] { stop.Request(); });
  stop.Wait();
  other.join();
  EXPECT_TRUE(stop.Requested());
  EXPECT_TRUE(stop.WaitFor(milliseconds(0)));
  stop.Request();  // again: nothing more
  EXPECT_TRUE(Readable(stop.Fd()));
  EXPECT_TRUE(Readable(stop.Fd())) << "stays readable for every poll";
}

std::atomic<int> interrupts{0};
extern "C" void CountInterrupt(int) { ++interrupts; }

sigset_t Mask() {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return mask;
}

TEST(StopSignals, AsksForTheStopAndLeavesTheHandlingAsBefore) {
  struct sigaction counting {};
  counting.sa_handler = CountInterrupt;
  sigemptyset(&counting.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGINT, &counting, &before), 0);
  const sigset_t mask = Mask();
  for (const int signal : {SIGINT, SIGTERM}) {
    StopRequest stop;
    {
      StopSignals signals(stop);
      ASSERT_EQ(kill(getpid(), signal), 0);  // the process ends here without it
      EXPECT_TRUE(stop.WaitFor(milliseconds(10000))) << signal;
      ASSERT_EQ(kill(getpid(), signal), 0);  // a second one ends nothing either
    }
    EXPECT_TRUE(stop.Requested());
    const sigset_t after = Mask();
    EXPECT_EQ(sigismember(&after, SIGINT), sigismember(&mask, SIGINT));
    EXPECT_EQ(sigismember(&after, SIGTERM), sigismember(&mask, SIGTERM));
  }
  EXPECT_EQ(interrupts, 0) << "the handler before saw a signal meant for the stop";
  ASSERT_EQ(kill(getpid(), SIGINT), 0);  // the handler before is back
  for (int i = 0; i < 1000 && interrupts == 0; ++i) std::this_thread::sleep_for(milliseconds(10));
  EXPECT_EQ(interrupts, 1);
  sigaction(SIGINT, &before, nullptr);
}

}  // namespace
}  // namespace gnx::tools
