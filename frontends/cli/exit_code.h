// ddhost's exit code of each outcome: 0 done, 1 an error of the component,
// 2 a bad request (arguments, values, files), 3 what was asked did not all
// happen (no device, another device, a refusal, a stop, an abort, no such
// item, a data set not saved).
#pragma once

#include "session/outcome.h"

namespace gnx::tools {

int ExitCode(Outcome outcome);

}  // namespace gnx::tools
