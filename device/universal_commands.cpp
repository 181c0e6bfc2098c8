// Universal commands: identity, primary variable, texts, addresses.
#include <algorithm>

#include "device/command_handlers.h"
#include "device/wire_value.h"
#include "hart/values.h"

namespace gnx::device {
namespace {

using U = Universal;

void Put(std::vector<std::uint8_t>& out, const DeviceState& s, U u) {
  PutValue(out, DeviceState::WireOf(DeviceState::Of(u)), s.Get(u));
}

void PutParameter(std::vector<std::uint8_t>& out, const DeviceState& s, std::uint16_t index) {
  const Slot slot = DeviceState::OfRow(*RowOfIndex(index));
  PutValue(out, DeviceState::WireOf(slot), s.Shown(slot));
}

Outcome Fail(std::uint8_t code) { return {code, {}}; }

// Writes of universal data need the user unlock and no WHG mode.
bool WriteLocked(const DeviceState& s) { return !s.UserUnlocked() || s.Whg(); }

// Stores the values the request carries for `fields`, in order, and echoes
// them as stored.
std::optional<Outcome> WriteFields(DeviceState& s, Request r, std::initializer_list<U> fields) {
  std::size_t width = 0;
  for (U u : fields) width += WireWidth(DeviceState::WireOf(DeviceState::Of(u)));
  if (r.size() < width) return Fail(rc::kTooFewBytes);
  if (WriteLocked(s)) return Fail(rc::kWriteProtected);
  std::size_t at = 0;
  Outcome out;
  for (U u : fields) {
    const WireType wire = DeviceState::WireOf(DeviceState::Of(u));
    s.Set(u, GetValue(wire, r.subspan(at)));
    at += WireWidth(wire);
    Put(out.data, s, u);
  }
  s.configChanged = true;
  return out;
}

}  // namespace

std::optional<Outcome> ReadUniqueIdentifier(DeviceState& s, Request) {
  Outcome out;
  out.data.push_back(254);
  for (U u : {U::kManufacturerId, U::kDeviceType, U::kRequestPreambles, U::kUniversalRevision,
              U::kTransmitterRevision, U::kSoftwareRevision}) {
    Put(out.data, s, u);
  }
  const auto hardware = static_cast<std::uint8_t>(s.Get(U::kHardwareRevision).AsInteger());
  const auto signaling = static_cast<std::uint8_t>(s.Get(U::kPhysicalSignalingCode).AsInteger());
  out.data.push_back(static_cast<std::uint8_t>((hardware << 3) | (signaling & 0x07)));
  Put(out.data, s, U::kDeviceFlags);
  Put(out.data, s, U::kDeviceId);
  return out;
}

std::optional<Outcome> ReadPrimaryVariable(DeviceState& s, Request) {
  Outcome out;
  PutParameter(out.data, s, param::kCustomerUnit);
  PutParameter(out.data, s, param::kMeasuredValue);
  return out;
}

std::optional<Outcome> ReadCurrentAndPercent(DeviceState& s, Request) {
  Outcome out;
  PutParameter(out.data, s, param::kCurrentOutput);
  Put(out.data, s, U::kPercentRange);
  return out;
}

std::optional<Outcome> ReadDynamicVariables(DeviceState& s, Request) {
  Outcome out;
  PutParameter(out.data, s, param::kCurrentOutput);
  PutParameter(out.data, s, param::kCustomerUnit);
  PutParameter(out.data, s, param::kMeasuredValue);
  return out;
}

std::optional<Outcome> WritePollingAddress(DeviceState& s, Request r) {
  if (r.empty()) return Fail(rc::kTooFewBytes);
  if (WriteLocked(s)) return Fail(rc::kWriteProtected);
  if (r[0] > 15) return Fail(rc::kInvalidSelection);
  s.Set(U::kPollingAddress, static_cast<std::int64_t>(r[0]));
  // In multidrop the loop carries 4 mA: a fixed current ends there.
  if (r[0] != 0) s.fixedCurrent = false;
  s.configChanged = true;
  Outcome out;
  Put(out.data, s, U::kPollingAddress);
  return out;
}

std::optional<Outcome> ReadUniqueIdentifierWithTag(DeviceState& s, Request r) {
  const auto tag = DeviceState::WireOf(DeviceState::Of(U::kTag));
  if (r.size() < WireWidth(tag)) return Fail(rc::kTooFewBytes);
  std::vector<std::uint8_t> own;
  PutValue(own, tag, s.Get(U::kTag));
  if (!std::equal(own.begin(), own.end(), r.begin())) return std::nullopt;
  return ReadUniqueIdentifier(s, r);
}

std::optional<Outcome> ReadMessage(DeviceState& s, Request) {
  Outcome out;
  Put(out.data, s, U::kMessage);
  return out;
}

std::optional<Outcome> ReadTagDescriptorDate(DeviceState& s, Request) {
  Outcome out;
  Put(out.data, s, U::kTag);
  Put(out.data, s, U::kDescriptor);
  Put(out.data, s, U::kDate);
  return out;
}

std::optional<Outcome> ReadSensorInfo(DeviceState& s, Request) {
  Outcome out;
  Put(out.data, s, U::kSensorSerialNumber);
  PutParameter(out.data, s, param::kDistanceUnit);
  Put(out.data, s, U::kSensorUpperLimit);
  Put(out.data, s, U::kSensorLowerLimit);
  Put(out.data, s, U::kSensorMinimumSpan);
  return out;
}

std::optional<Outcome> ReadOutputInfo(DeviceState& s, Request) {
  Outcome out;
  PutParameter(out.data, s, param::kOutputOnAlarm);
  Put(out.data, s, U::kOutputTransferFunction);
  PutParameter(out.data, s, param::kCustomerUnit);
  Put(out.data, s, U::kDummyFloat);  // upper range value
  Put(out.data, s, U::kDummyFloat);  // lower range value
  PutParameter(out.data, s, param::kOutputDamping);
  Put(out.data, s, U::kWriteProtect);
  Put(out.data, s, U::kPrivateLabelDistributor);
  return out;
}

std::optional<Outcome> ReadFinalAssemblyNumber(DeviceState& s, Request) {
  Outcome out;
  Put(out.data, s, U::kFinalAssemblyNumber);
  return out;
}

std::optional<Outcome> WriteMessage(DeviceState& s, Request r) {
  return WriteFields(s, r, {U::kMessage});
}

std::optional<Outcome> WriteTagDescriptorDate(DeviceState& s, Request r) {
  return WriteFields(s, r, {U::kTag, U::kDescriptor, U::kDate});
}

std::optional<Outcome> WriteFinalAssemblyNumber(DeviceState& s, Request r) {
  return WriteFields(s, r, {U::kFinalAssemblyNumber});
}

}  // namespace gnx::device
