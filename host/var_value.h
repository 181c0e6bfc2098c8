// The current value of a variable as the host holds it: the one value type.
#pragma once

#include "value/value.h"

namespace gnx::host {

using VarValue = value::Value;

}  // namespace gnx::host
