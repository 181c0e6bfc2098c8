// Settings of the data model, given when it is constructed.
#pragma once

#include <cstdint>

namespace gnx::common {

struct DataModelSettings {
  // The user unlock code that a download writes to unlock the device.
  std::int32_t downloadUnlockCode = 658;
};

}  // namespace gnx::common
