// Whether the host may write a variable, as the description's handling of it
// says.
#pragma once

#include "refhost/ref_variable.h"

namespace gnx::refhost {

// True unless the description cleared the variable's WRITE handling bit: a
// variable whose handling was never set is writable. Reads the bit quietly
// (no call in the trace).
bool WriteHandled(const RefVariableDef& def);

}  // namespace gnx::refhost
