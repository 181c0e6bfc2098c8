#include "session/table_shape.h"

namespace gnx::tools {

std::optional<std::size_t> FirstNotRising(const std::vector<TablePoint>& points) {
  std::size_t used = 0;  // the points in use: [0, used)
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].level != 0 || points[i].volume != 0) used = i + 1;
  }
  for (std::size_t i = 1; i < used; ++i) {
    const auto& before = points[i - 1];
    const auto& here = points[i];
    // Written so that a NaN anywhere counts as not rising.
    if (!(here.level > before.level) || !(here.volume >= before.volume)) return i;
  }
  return std::nullopt;
}

}  // namespace gnx::tools
