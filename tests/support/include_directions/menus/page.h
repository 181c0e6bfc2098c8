#include "common/build_context.h"
#include "tools/readable.h"
