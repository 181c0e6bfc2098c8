// The simulated transmitter at the end of a host session's wire.
#pragma once

#include <memory>
#include <string>

#include "device/transmitter.h"
#include "refhost/hart_master.h"
#include "refhost/ref_host.h"

namespace gnx::tools {

// Frames go to `device` and its reply frames come back; the device must
// outlive the wire.
refhost::Wire WireTo(device::Transmitter& device);

// Applies a --set to the device as well when NAME is a value the device
// keeps: the host's value (already set and typed) is given to the device, so
// both start from the same values. False when the device does not keep NAME.
bool SetOnDevice(device::Transmitter& device, refhost::RefHost& host, const std::string& name);

}  // namespace gnx::tools
