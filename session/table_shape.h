// The shape of a linearisation table: its points in use rise steadily.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace gnx::tools {

struct TablePoint {
  double level = 0;
  double volume = 0;
};

// The points in use are the first up to the last one that is not (0, 0);
// each of them after the first must lie higher than the one before it (a
// greater level) with no less volume. Returns the first point in use that
// does not; none when every one does.
std::optional<std::size_t> FirstNotRising(const std::vector<TablePoint>& points);

}  // namespace gnx::tools
