// Cleanups bound to a scope: ScopeExit on every way out, ScopeFail only on an
// exception, also when it is made while another exception unwinds.
#include "session/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gnx {
namespace {

// Leaves a scope holding both guards, by an exception when `fail`; the
// cleanups that ran.
std::pair<int, int> Leave(bool fail) {
  int exits = 0, fails = 0;
  try {
    const ScopeExit exit([&exits] { ++exits; });
    const ScopeFail failed([&fails] { ++fails; });
    if (fail) throw std::runtime_error("out");
  } catch (const std::runtime_error&) {
  }
  return {exits, fails};
}

TEST(ScopeGuards, RunOnTheirWayOut) {
  EXPECT_EQ(Leave(false), std::make_pair(1, 0));
  EXPECT_EQ(Leave(true), std::make_pair(1, 1));
}

// Leaves a scope normally from a destructor that runs while an exception
// unwinds: a ScopeFail made there does not run.
struct LeavesNormally {
  int& fails;
  ~LeavesNormally() {
    const ScopeFail failed([this] { ++fails; });
  }
};

TEST(ScopeGuards, AFailMadeDuringUnwindingRunsOnlyForItsOwnException) {
  int fails = 0;
  try {
    const LeavesNormally normally{fails};
    throw std::runtime_error("unwinding");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(fails, 0);
}

}  // namespace
}  // namespace gnx
