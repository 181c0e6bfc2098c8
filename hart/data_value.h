// A value in command data as a device keeps it: the one value type.
#pragma once

#include "value/value.h"

namespace gnx::hart {

using DataValue = value::Value;

}  // namespace gnx::hart
