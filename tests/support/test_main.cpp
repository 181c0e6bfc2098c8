// The main of every test program. ctest runs one test suite per process
// (cmake/TestSuites.cmake); a run in which nothing failed but a test was
// skipped (it cannot run on this machine, and says why) ends with 77, which
// ctest reports as skipped, never as passed.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (RUN_ALL_TESTS() != 0) return 1;
  constexpr int kSkipped = 77;
  return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? kSkipped : 0;
}
