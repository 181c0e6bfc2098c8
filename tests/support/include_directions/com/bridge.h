// The COM server stands on the component alone.
#include "refhost/ref_host.h"
#include "server/dd_data_model.h"
