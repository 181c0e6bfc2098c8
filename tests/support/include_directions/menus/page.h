#include "common/build_context.h"
#include "tools/readable.h"
#include "variables/var_steps.h"
