#include "common/build_context.h"
#include "variables/var_steps.h"
#include "views/readable.h"
