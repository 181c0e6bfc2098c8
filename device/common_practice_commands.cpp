// Common-practice commands: damping, configuration flag, fixed current,
// reset, units, additional status, preambles, burst settings.
#include <cmath>

#include "device/command_handlers.h"
#include "device/wire_value.h"
#include "hart/values.h"

namespace gnx::device {
namespace {

using U = Universal;

Outcome Fail(std::uint8_t code) { return {code, {}}; }

bool WriteLocked(const DeviceState& s) { return !s.UserUnlocked() || s.Whg(); }

Outcome ShowParameter(const DeviceState& s, std::uint16_t index) {
  const Slot slot = DeviceState::OfRow(*RowOfIndex(index));
  Outcome out;
  PutValue(out.data, DeviceState::WireOf(slot), s.Shown(slot));
  return out;
}

Outcome ShowUniversal(const DeviceState& s, U u) {
  Outcome out;
  PutValue(out.data, DeviceState::WireOf(DeviceState::Of(u)), s.Get(u));
  return out;
}

// A one-byte setting that only WHG mode protects, accepted when `valid`.
template <typename Valid>
std::optional<Outcome> WriteByteSetting(DeviceState& s, Request r, U u, Valid valid) {
  if (r.empty()) return Fail(rc::kTooFewBytes);
  if (s.Whg()) return Fail(rc::kWriteProtected);
  if (const auto refused = valid(r[0])) return Fail(*refused);
  s.Set(u, static_cast<std::int64_t>(r[0]));
  s.configChanged = true;
  return ShowUniversal(s, u);
}

}  // namespace

std::optional<Outcome> WriteDamping(DeviceState& s, Request r) {
  if (r.size() < 4) return Fail(rc::kTooFewBytes);
  if (WriteLocked(s)) return Fail(rc::kWriteProtected);
  const hart::DataValue value = static_cast<double>(hart::GetFloat(r.first(4)));
  const auto& row = ParameterRows()[*RowOfIndex(param::kOutputDamping)];
  if (const auto refused = RefusedValue(s, row, value)) {
    // Not a number: this command has no code for it but "too high".
    return Fail(*refused == rc::kInvalidSelection ? rc::kTooHigh : *refused);
  }
  s.SetParameter(param::kOutputDamping, value);
  s.configChanged = true;
  return ShowParameter(s, param::kOutputDamping);
}

std::optional<Outcome> ResetConfigurationChanged(DeviceState& s, Request) {
  if (s.Whg()) return Fail(rc::kWriteProtected);
  s.configChanged = false;
  return Outcome{};
}

std::optional<Outcome> FixedCurrentMode(DeviceState& s, Request r) {
  if (r.size() < 4) return Fail(rc::kTooFewBytes);
  if (WriteLocked(s)) return Fail(rc::kWriteProtected);
  if (s.Multidrop()) return Fail(rc::kMultidrop);
  const float ma = hart::GetFloat(r.first(4));
  if (ma == 0) {
    s.fixedCurrent = false;
  } else {
    if (!(ma <= 22.0f)) return Fail(rc::kTooHigh);  // NaN too
    if (ma < 3.8f) return Fail(rc::kTooLow);
    s.fixedCurrent = true;
    s.fixedCurrentMa = ma;
  }
  return ShowParameter(s, param::kCurrentOutput);
}

std::optional<Outcome> MasterReset(DeviceState& s, Request) {
  s.fixedCurrent = false;
  s.coldStartReplies = 2;  // this reply and the next one
  return Outcome{};
}

std::optional<Outcome> WritePvUnits(DeviceState& s, Request r) {
  if (r.empty()) return Fail(rc::kTooFewBytes);
  if (WriteLocked(s)) return Fail(rc::kWriteProtected);
  const auto& row = ParameterRows()[*RowOfIndex(param::kCustomerUnit)];
  if (RefusedValue(s, row, static_cast<std::int64_t>(r[0]))) return Fail(rc::kInvalidSelection);
  s.SetParameter(param::kCustomerUnit, static_cast<std::int64_t>(r[0]));
  s.configChanged = true;
  return ShowParameter(s, param::kCustomerUnit);
}

std::optional<Outcome> ReadAdditionalStatus(DeviceState& s, Request) {
  Outcome out;
  for (U u : {U::kXmtrSpecificStatus0, U::kXmtrSpecificStatus1, U::kXmtrSpecificStatus2,
              U::kXmtrSpecificStatus3, U::kXmtrSpecificStatus4, U::kXmtrSpecificStatus5}) {
    out.data.push_back(static_cast<std::uint8_t>(s.Get(u).AsInteger()));
  }
  return out;
}

std::optional<Outcome> WriteResponsePreambles(DeviceState& s, Request r) {
  return WriteByteSetting(s, r, U::kResponsePreambles,
                          [](std::uint8_t v) -> std::optional<std::uint8_t> {
                            if (v > 20) return rc::kTooHigh;
                            if (v < 5) return rc::kTooLow;
                            return std::nullopt;
                          });
}

std::optional<Outcome> WriteBurstCommand(DeviceState& s, Request r) {
  return WriteByteSetting(s, r, U::kBurstCommandNumber,
                          [](std::uint8_t v) -> std::optional<std::uint8_t> {
                            if (v < 1 || v > 3) return rc::kInvalidSelection;
                            return std::nullopt;
                          });
}

std::optional<Outcome> BurstModeControl(DeviceState& s, Request r) {
  return WriteByteSetting(s, r, U::kBurstModeSelect,
                          [](std::uint8_t v) -> std::optional<std::uint8_t> {
                            if (v > 1) return rc::kInvalidSelection;
                            return std::nullopt;
                          });
}

}  // namespace gnx::device
