// The warning before a table write: the points in use must rise steadily.
#include "session/table_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace gnx::tools {
namespace {

// Points are (level, volume) pairs. The expected value is the index of the first point in use that
// does not rise, or nullopt when all of them rise.
TEST(TableShape, FirstPointInUseThatDoesNotRise) {
  // A NaN level is reported at its own index, 1, before point 2 is checked.
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::vector<TablePoint> points;
    std::optional<std::size_t> expected;
  } cases[] = {
      {"all zero: nothing in use", std::vector<TablePoint>(32), std::nullopt},
      {"rising, then unused points", {{0, 0}, {1, 10}, {2, 30}, {0, 0}, {0, 0}}, std::nullopt},
      {"equal volumes are allowed", {{0, 0}, {1, 10}, {2, 10}}, std::nullopt},
      {"a level that does not rise", {{0, 0}, {1, 10}, {1, 20}}, 2},
      {"a level that falls", {{0, 0}, {2, 10}, {1, 20}}, 2},
      {"a volume that falls", {{0, 0}, {1, 10}, {2, 5}}, 2},
      {"a gap of (0, 0) inside the points in use", {{0, 0}, {1, 10}, {0, 0}, {3, 30}}, 2},
      {"a first point above the next", {{5, 50}, {1, 60}}, 1},
      {"not a number", {{0, 0}, {nan, 10}, {2, 20}}, 1},
  };
  for (const auto& c : cases) {
    // Trailing (0, 0) points count as unused, but a (0, 0) between points in use is reported: in
    // the gap case index 2 is expected.
    EXPECT_EQ(FirstNotRising(c.points), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace gnx::tools
