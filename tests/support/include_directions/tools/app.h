// tools/ may include what it likes.
#include "device/transmitter.h"
#include "refhost/ref_host.h"
