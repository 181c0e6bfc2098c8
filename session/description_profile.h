// The device this description is for, as its identification (command 0)
// gives it: a host talks through this description only to such a device.
#pragma once

#include <cstdint>

namespace gnx::refhost {

struct DeviceProfile {
  std::int64_t manufacturer = 0;
  std::int64_t deviceType = 0;
  std::int64_t deviceRevision = 0;
  std::int64_t universalRevision = 0;  // the HART revision the description speaks

  bool operator==(const DeviceProfile&) const = default;
};

inline constexpr DeviceProfile kDescribedDevice{
    .manufacturer = 93, .deviceType = 74, .deviceRevision = 5, .universalRevision = 5};

}  // namespace gnx::refhost
