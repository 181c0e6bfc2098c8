/*
 * Saves a device's state (identity, flags and every named memory slot) as a JSON text and restores
 * it. TakeDeviceState checks the format, identity, slot count, slot names and order, value kinds
 * and flags on a copy of the device's state, and assigns it only after every check passes.
 * KeptDevice ties a device to a file under a lock. Its constructor loads an existing file, and
 * Keep, under a mutex, rewrites the file when memory or flags changed, logging only the first of a
 * run of failures.
 */
#include "session/device_state_file.h"

#include <vector>

#include "link/device_wire.h"
#include "session/file_value.h"
#include "session/strict_json.h"
#include "session/whole_file.h"

namespace gnx::tools {

namespace {

constexpr const char* kFormat = "ddhost device state";
constexpr int kVersion = 1;
constexpr const char* kStateFileWhat = "device state file";
// Replies that carry the cold-start bit: the device counts at most a few.
constexpr std::int64_t kMostColdStartReplies = 255;

// Compared with the file's "device" as whole JSON, so the keys and the values must match exactly.
Json Identity(const device::Transmitter& device) {
  return {{"manufacturer", device.ManufacturerId()},
          {"deviceType", device.DeviceType()},
          {"deviceRevision", device.Value("transmitter_revision")->AsInteger()}};
}

FileError Unfit(const std::string& path, const std::string& why) {
  return FileError("'" + path + "' is not a " + kStateFileWhat + " of this device: " + why);
}

// The flags of `j` put on `state`; false when one is missing or of a wrong
// kind.
bool TakeFlags(const Json& j, device::DeviceState& state) {
  // A missing key reads as null, which fails every kind test below.
  if (!j.is_object()) return false;
  const auto flag = [&j](const char* name) { return j.contains(name) ? j[name] : Json(); };
  const Json replies = flag("coldStartReplies");
  if (!flag("configChanged").is_boolean() || !flag("fixedCurrent").is_boolean() ||
      !replies.is_number_integer() || !flag("fixedCurrentMa").is_number()) {
    return false;
  }
  // Unsigned numbers are checked only against the top, signed ones also below zero. For example,
  // 300 and -1 fail while 7 passes, so get<int> below cannot overflow.
  if (replies.is_number_unsigned() ? replies.get<std::uint64_t>() > kMostColdStartReplies
                                   : replies.get<std::int64_t>() < 0 ||
                                         replies.get<std::int64_t>() > kMostColdStartReplies) {
    return false;
  }
  // The state changes only after every flag has been checked, so a false return leaves it
  // untouched.
  state.configChanged = flag("configChanged").get<bool>();
  state.fixedCurrent = flag("fixedCurrent").get<bool>();
  state.coldStartReplies = replies.get<int>();
  state.fixedCurrentMa = flag("fixedCurrentMa").get<double>();
  return true;
}

// True when the two states hold the same memory and flags.
bool SameMemory(const device::DeviceState& a, const device::DeviceState& b) {
  // Keep uses this to skip a write when nothing it would save has changed.
  return a.Stored() == b.Stored() && a.configChanged == b.configChanged &&
         a.coldStartReplies == b.coldStartReplies && a.fixedCurrent == b.fixedCurrent &&
         a.fixedCurrentMa == b.fixedCurrentMa;
}

}  // namespace

void TakeDeviceState(const std::string& text, const std::string& path,
                     device::Transmitter& device) {
  const Json j = TakeFormatText(text, path, kStateFileWhat, kFormat, kVersion);
  RefuseUnknownKeys(j, {"format", "formatVersion", "device", "flags", "memory"}, path,
                    "the top level");
  // The other device's JSON is cut at 200 characters so the message stays one short line.
  if (!j.contains("device") || j["device"] != Identity(device)) {
    throw Unfit(
        path, "it keeps another device (" +
                  (j.contains("device") ? j["device"].dump().substr(0, 200) : std::string("none")) +
                  ", this is " + Identity(device).dump() + ")");
  }
  const auto& memory = j.contains("memory") ? j["memory"] : Json();
  if (!memory.is_array() || memory.size() != device::DeviceState::Slots()) {
    throw Unfit(path, "its memory does not have " + std::to_string(device::DeviceState::Slots()) +
                          " slots");
  }
  // The work is done on a copy and the device's state is replaced only at the end, so any throw
  // leaves the device as it was.
  device::DeviceState state = device.State();
  std::vector<hart::DataValue> stored;
  for (std::size_t slot = 0; slot < memory.size(); ++slot) {
    const auto& m = memory[slot];
    const auto value =
        m.is_object() && m.contains("value") ? FromFileValue(m["value"]) : std::nullopt;
    // Each slot must appear at its own index with its own name; a file with the right names in
    // another order fails.
    if (!value || !m.contains("slot") || m["slot"] != device::DeviceState::NameOf(slot)) {
      throw Unfit(path, "slot " + std::to_string(slot) + " is not '" +
                            device::DeviceState::NameOf(slot) + "' with a value");
    }
    RefuseUnknownKeys(m, {"slot", "value"}, path, "slot " + std::to_string(slot));
    stored.push_back(*value);
  }
  if (!state.Restore(stored)) throw Unfit(path, "a value is not of its slot's kind");
  const Json& flags = j.contains("flags") ? j["flags"] : Json();
  // The flags are checked after the memory; their unknown keys only after TakeFlags has shown them
  // to be an object.
  if (!TakeFlags(flags, state)) throw Unfit(path, "its flags are missing or not of their kinds");
  RefuseUnknownKeys(flags, {"configChanged", "coldStartReplies", "fixedCurrent", "fixedCurrentMa"},
                    path, "\"flags\"");
  device.State() = state;
}

std::string DeviceStateText(const device::Transmitter& device) {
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
        {{"slot", device::DeviceState::NameOf(slot)}, {"value", FileValue(stored[slot])}});
  }
  j["memory"] = std::move(memory);
  // Indented by one space and ended with a newline; Keep compares this exact text with what it
  // last wrote.
  return j.dump(1) + "\n";
}

KeptDevice::KeptDevice(const std::string& path, device::Transmitter& device,
                       std::chrono::milliseconds wait, const std::string& who, std::ostream& log)
    : path_(path), device_(device), log_(log) {
  // A file that could not be written is refused before anything reaches the
  // device, and before a lock file is made beside it.
  CheckReplaceable(path);
  // The lock is taken only after the path passed CheckReplaceable.
  lock_.emplace(path, wait, who);
  if (!FileExists(path)) return;  // the device as it left the factory, written at the first Keep
  writtenText_ = ReadWholeFile(path, kDeviceStateLimit, kStateFileWhat);
  TakeDeviceState(writtenText_, path, device);
  // Recording the loaded state lets the first Keep skip the write when nothing has changed since.
  written_ = device.State();
}

void KeptDevice::Keep() {
  const std::lock_guard<std::mutex> hold(mutex_);
  // Memory and flags are unchanged since the last write, so nothing is done.
  if (written_ && SameMemory(*written_, device_.State())) return;
  std::string text = DeviceStateText(device_);
  // Writes when the text differs, or when nothing has been written yet. Equal text with a written
  // state only refreshes the record.
  if (text != writtenText_ || !written_) {
    try {
      WriteWholeFile(path_, text);
    } catch (const FileError& e) {
      // Only the first failure of a run is logged; error_ still takes each newer message.
      if (!error_) {
        log_ << "ddhost: the device's memory is not kept: " << e.what()
             << " (tried again at its next change and at the end)" << std::endl;
      }
      error_ = e.what();
      return;
    }
  }
  // A successful pass clears the error and records what the file now holds.
  error_.reset();
  written_ = device_.State();
  writtenText_ = std::move(text);
}

std::optional<std::string> KeptDevice::Error() const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return error_;
}

}  // namespace gnx::tools
