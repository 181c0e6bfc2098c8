// The simulated transmitter's memory in a file, so that one device lives
// across several ddhost calls (--device-state FILE): every slot as the
// device keeps it, with its name, and the device's flags.
//
//   {"format": "ddhost device state", "formatVersion": 1,
//    "device": {"manufacturer": 93, "deviceType": 74, "deviceRevision": 5},
//    "flags": {"configChanged": false, "coldStartReplies": 0,
//              "fixedCurrent": false, "fixedCurrentMa": 4.0},
//    "memory": [{"slot": "parDistanceUnit", "value": 45}, ...]}
#pragma once

#include <string>

#include "device/transmitter.h"

namespace gnx::tools {

// Loads `path` into `device`; a file that does not exist leaves the device as
// it left the factory. Throws FileError (the device unchanged) for a file
// that cannot be read or is not a state of this device.
void LoadDeviceState(const std::string& path, device::Transmitter& device);
// Writes the device's state to `path` whole (see WriteWholeFile).
void SaveDeviceState(const std::string& path, const device::Transmitter& device);

}  // namespace gnx::tools
