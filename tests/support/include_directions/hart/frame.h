// Allowed: the standard library and hart/.
#include <vector>
#include "hart/values.h"

  #  include "host/var_value.h"
