// Settings of the data model, given when it is constructed.
#pragma once

#include <cstdint>

#include "common/unlock_codes.h"

namespace gnx::common {

struct DataModelSettings {
  // The user unlock code that a download writes to unlock the device.
  std::int32_t downloadUnlockCode = unlock_code::kUser;
};

}  // namespace gnx::common
