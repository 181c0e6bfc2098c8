/*
 * Reads and writes the simulated transmitter's state as a JSON file. ReadFormatFile checks the
 * format header on load. The code then checks that the stored identity equals this device's, that
 * memory has exactly Slots() entries named in NameOf order, and that every flag has its kind. All
 * of this is built on a copy of the state, which replaces the device's state only after every
 * check passes. Saving writes the same layout from the live state, with each stored value
 * converted to the host's kinds.
 */
#include "tools/device_state_file.h"

#include <vector>

#include "tools/device_wire.h"
#include "tools/file_value.h"
#include "tools/whole_file.h"

namespace gnx::tools {

namespace {

constexpr const char* kFormat = "ddhost device state";
constexpr int kVersion = 1;
constexpr const char* kWhat = "device state file";

// A file is accepted only when its "device" object compares equal to this, so a state saved for
// another manufacturer, type or revision is refused.
Json Identity(const device::Transmitter& device) {
  return {{"manufacturer", device.ManufacturerId()},
          {"deviceType", device.DeviceType()},
          {"deviceRevision", device.Value("transmitter_revision")->AsInteger()}};
}

FileError Unfit(const std::string& path, const std::string& why) {
  return FileError("'" + path + "' is not a " + kWhat + " of this device: " + why);
}

// The flags of `j` put on `state`; false when one is missing or of a wrong
// kind.
bool TakeFlags(const Json& j, device::DeviceState& state) {
  if (!j.is_object()) return false;
  // A missing flag reads as a null Json, which fails every kind check below, so absent and wrongly
  // typed flags are refused alike.
  const auto flag = [&j](const char* name) { return j.contains(name) ? j[name] : Json(); };
  if (!flag("configChanged").is_boolean() || !flag("fixedCurrent").is_boolean() ||
      !flag("coldStartReplies").is_number_integer() || !flag("fixedCurrentMa").is_number()) {
    return false;
  }
  state.configChanged = flag("configChanged").get<bool>();
  state.fixedCurrent = flag("fixedCurrent").get<bool>();
  state.coldStartReplies = flag("coldStartReplies").get<int>();
  state.fixedCurrentMa = flag("fixedCurrentMa").get<double>();
  return true;
}

}  // namespace

void LoadDeviceState(const std::string& path, device::Transmitter& device) {
  // Without a file there is nothing to restore, and the device keeps the state it has.
  if (!FileExists(path)) return;
  const Json j = ReadFormatFile(path, kWhat, kFormat, kVersion);
  if (!j.contains("device") || j["device"] != Identity(device)) {
    throw Unfit(path, "it keeps another device (" +
                          (j.contains("device") ? j["device"].dump() : std::string("none")) +
                          ", this is " + Identity(device).dump() + ")");
  }
  const auto& memory = j.contains("memory") ? j["memory"] : Json();
  if (!memory.is_array() || memory.size() != device::DeviceState::Slots()) {
    throw Unfit(path, "its memory does not have " + std::to_string(device::DeviceState::Slots()) +
                          " slots");
  }
  // The work is done on a copy, so any throw below leaves the device's state untouched; only the
  // final assignment commits it.
  device::DeviceState state = device.State();
  std::vector<hart::DataValue> stored;
  for (std::size_t slot = 0; slot < memory.size(); ++slot) {
    const auto& m = memory[slot];
    const auto value =
        m.is_object() && m.contains("value") ? FromFileValue(m["value"]) : std::nullopt;
    // Order matters: entry 0 must be named NameOf(0), entry 1 NameOf(1), and so on, so a file
    // whose slots are reordered is refused even when every name is present.
    if (!value || !m.contains("slot") || m["slot"] != device::DeviceState::NameOf(slot)) {
      throw Unfit(path, "slot " + std::to_string(slot) + " is not '" +
                            device::DeviceState::NameOf(slot) + "' with a value");
    }
    stored.push_back(ToDevice(*value));
  }
  if (!state.Restore(stored)) throw Unfit(path, "a value is not of its slot's kind");
  if (!TakeFlags(j.contains("flags") ? j["flags"] : Json(), state)) {
    throw Unfit(path, "its flags are missing or not of their kinds");
  }
  device.State() = state;
}

void SaveDeviceState(const std::string& path, const device::Transmitter& device) {
  const auto& state = device.State();
  Json j;
  j["format"] = kFormat;
  j["formatVersion"] = kVersion;
  j["device"] = Identity(device);
  j["flags"] = {{"configChanged", state.configChanged},
                {"coldStartReplies", state.coldStartReplies},
                {"fixedCurrent", state.fixedCurrent},
                {"fixedCurrentMa", state.fixedCurrentMa}};
  Json memory = Json::array();
  const auto& stored = state.Stored();
  for (std::size_t slot = 0; slot < stored.size(); ++slot) {
    memory.push_back(
        {{"slot", device::DeviceState::NameOf(slot)}, {"value", FileValue(ToHost(stored[slot]))}});
  }
  j["memory"] = std::move(memory);
  // dump(1) indents nested values by one space, and the trailing newline ends the file.
  WriteWholeFile(path, j.dump(1) + "\n");
}

}  // namespace gnx::tools
