#include "device/parameter_table.h"
#include "hart/frame.h"
#include "refhost/hart_master.h"
