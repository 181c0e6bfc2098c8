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

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "device/transmitter.h"
#include "session/state_lock.h"

namespace gnx::tools {

// The largest device-state file read (one takes some tens of kB).
inline constexpr std::size_t kDeviceStateLimit = 1024 * 1024;

// Puts the state `text` (the contents of the file `source`) into `device`.
// Throws FileError (the device unchanged) for a text that is not a state of
// this device.
void TakeDeviceState(const std::string& text, const std::string& source,
                     device::Transmitter& device);
// The device's state as its file keeps it.
std::string DeviceStateText(const device::Transmitter& device);

// The device's memory kept in its file while one ddhost call uses it: the
// file is locked for the call (see StateLock), the device loaded from it
// when it exists, and the memory written whenever it changed, so that a
// process killed at any moment loses no change the device acknowledged.
class KeptDevice {
 public:
  // Locks `path` (waiting up to `wait`; `who` says what this call runs) and
  // loads `device` from it. Throws FileError. A write that fails is told on
  // `log` (once, until one succeeds again). `device` and `log` must outlive
  // this.
  KeptDevice(const std::string& path, device::Transmitter& device, std::chrono::milliseconds wait,
             const std::string& who, std::ostream& log);

  const std::string& Path() const { return path_; }
  // Writes the device's memory when it differs from what the file holds.
  // A write that fails is kept as Error() and tried again at the next Keep.
  // Safe from any thread.
  void Keep();
  // Why the file does not hold the device's memory as it was at the last
  // Keep; nothing when it does.
  std::optional<std::string> Error() const;

 private:
  std::string path_;
  device::Transmitter& device_;
  std::ostream& log_;
  std::optional<StateLock> lock_;
  mutable std::mutex mutex_;
  std::optional<device::DeviceState> written_;  // what the file holds, when known
  std::string writtenText_;
  std::optional<std::string> error_;
};

}  // namespace gnx::tools
