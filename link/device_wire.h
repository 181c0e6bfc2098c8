// The simulated transmitter at the end of a host session's wire.
#pragma once

#include "device/transmitter.h"
#include "hart/wire.h"

namespace gnx::tools {

// Frames go to `device` and its reply frames come back; the device must
// outlive the wire.
hart::Wire WireTo(device::Transmitter& device);
// A wire with nothing at its end (offline): no request gets an answer.
hart::Wire NoDevice();

}  // namespace gnx::tools
