// clang-format off
// The allowed includes, then one indented on purpose after a blank line.
#include <vector>
#include "hart/values.h"

  #  include "host/var_value.h"
