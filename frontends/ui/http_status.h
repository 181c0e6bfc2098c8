// The HTTP status of each outcome of an API request: 404 a name that is no
// item, 422 a request that cannot be carried out (a value that does not
// fit, no such variable, job or method), 500 an error of the component,
// else 200 (what the device did is in the answer).
#pragma once

#include "session/outcome.h"

namespace gnx::tools {

int HttpStatus(Outcome outcome);

}  // namespace gnx::tools
