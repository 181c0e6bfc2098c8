// The simulated transmitter at the end of a host session's wire, and its
// values as the host holds them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/transmitter.h"
#include "hart/data_value.h"
#include "host/var_value.h"
#include "refhost/hart_master.h"
#include "refhost/ref_host.h"

namespace gnx::tools {

// Frames go to `device` and its reply frames come back; the device must
// outlive the wire.
refhost::Wire WireTo(device::Transmitter& device);
// A wire with nothing at its end (offline): no request gets an answer.
refhost::Wire NoDevice();

// The device keeps its values as command data carries them, the host as its
// variables hold them: an integer, a real or a text on either side, each
// converted into the same kind.
host::VarValue ToHost(const hart::DataValue& value);
hart::DataValue ToDevice(const host::VarValue& value);

// Transmitter::Value, SetValue and Values in the host's values.
std::optional<host::VarValue> DeviceValue(const device::Transmitter& device, std::string_view name);
bool SetDeviceValue(device::Transmitter& device, std::string_view name,
                    const host::VarValue& value);
std::vector<std::pair<std::string, host::VarValue>> DeviceValues(const device::Transmitter& device);

// Applies a --set to the device as well when NAME is a value the device
// keeps: the host's value (already set and typed) is given to the device, so
// both start from the same values. False when the device does not keep NAME.
bool SetOnDevice(device::Transmitter& device, refhost::RefHost& host, const std::string& name);

}  // namespace gnx::tools
