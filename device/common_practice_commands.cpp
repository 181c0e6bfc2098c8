// The actions of the common-practice commands: damping, configuration flag,
// fixed current, reset, units, preambles, burst settings.
#include <cmath>

#include "device/command_handlers.h"
#include "hart/values.h"

namespace gnx::device {
namespace {

using U = Universal;

// A one-byte setting that only WHG mode protects, accepted when `valid`.
template <typename Valid>
Code WriteByteSetting(DeviceState& s, Request r, U u, Valid valid) {
  // The order of the checks picks the code: a short request gets 5 before any protection check,
  // and WHG mode gets 7 before the value is judged.
  if (r.empty()) return rc::kTooFewBytes;
  if (s.Whg()) return rc::kWriteProtected;
  // The validator returns the refusing response code or nothing; a refused byte leaves the setting
  // and configChanged unchanged.
  if (const auto refused = valid(r[0])) return *refused;
  s.Set(u, static_cast<std::int64_t>(r[0]));
  s.configChanged = true;
  return rc::kSuccess;
}

}  // namespace

Code WriteDamping(DeviceState& s, Request r) {
  if (r.size() < 4) return rc::kTooFewBytes;
  if (WriteLocked(s)) return rc::kWriteProtected;
  // The first four request bytes are read as a float and widened, so RefusedValue can judge them
  // against the damping row's limits.
  const hart::DataValue value = static_cast<double>(hart::GetFloat(r.first(4)));
  const auto& row = ParameterRows()[*RowOfIndex(param::kOutputDamping)];
  if (const auto refused = RefusedValue(s, row, value)) {
    // Not a number: this command has no code for it but "too high".
    return *refused == rc::kInvalidSelection ? rc::kTooHigh : *refused;
  }
  s.SetParameter(param::kOutputDamping, value);
  s.configChanged = true;
  return rc::kSuccess;
}

Code ResetConfigurationChanged(DeviceState& s, Request) {
  // Only WHG mode blocks clearing the flag; no user unlock is needed.
  if (s.Whg()) return rc::kWriteProtected;
  s.configChanged = false;
  return rc::kSuccess;
}

Code FixedCurrentMode(DeviceState& s, Request r) {
  if (r.size() < 4) return rc::kTooFewBytes;
  if (WriteLocked(s)) return rc::kWriteProtected;
  if (s.Multidrop()) return rc::kMultidrop;
  const float ma = hart::GetFloat(r.first(4));
  // A request of 0 mA ends the fixed-current override, and fixedCurrentMa keeps its last value.
  if (ma == 0) {
    s.fixedCurrent = false;
  } else {
    // Accepts 3.8 to 22.0 mA: 3.7 gives 4 (too low), 22.5 gives 3 (too high).
    if (!(ma <= 22.0f)) return rc::kTooHigh;  // NaN too
    if (ma < 3.8f) return rc::kTooLow;
    s.fixedCurrent = true;
    s.fixedCurrentMa = ma;
  }
  return rc::kSuccess;
}

Code MasterReset(DeviceState& s, Request) {
  s.fixedCurrent = false;
  // StatusByte reports cold start while this counter is above zero.
  s.coldStartReplies = 2;  // this reply and the next one
  return rc::kSuccess;
}

Code WritePvUnits(DeviceState& s, Request r) {
  if (r.empty()) return rc::kTooFewBytes;
  if (WriteLocked(s)) return rc::kWriteProtected;
  const auto& row = ParameterRows()[*RowOfIndex(param::kCustomerUnit)];
  // Any refusal of the unit code is answered with 2, whatever the reason RefusedValue gives.
  if (RefusedValue(s, row, static_cast<std::int64_t>(r[0]))) return rc::kInvalidSelection;
  s.SetParameter(param::kCustomerUnit, static_cast<std::int64_t>(r[0]));
  s.configChanged = true;
  return rc::kSuccess;
}

Code WriteResponsePreambles(DeviceState& s, Request r) {
  return WriteByteSetting(s, r, U::kResponsePreambles,
                          [](std::uint8_t v) -> std::optional<std::uint8_t> {
                            // Accepts 5 to 20 preambles: 4 gives 4, 21 gives 3.
                            if (v > 20) return rc::kTooHigh;
                            if (v < 5) return rc::kTooLow;
                            return std::nullopt;
                          });
}

Code WriteBurstCommand(DeviceState& s, Request r) {
  return WriteByteSetting(s, r, U::kBurstCommandNumber,
                          [](std::uint8_t v) -> std::optional<std::uint8_t> {
                            // Only burst commands 1, 2 and 3 are accepted.
                            if (v < 1 || v > 3) return rc::kInvalidSelection;
                            return std::nullopt;
                          });
}

Code BurstModeControl(DeviceState& s, Request r) {
  return WriteByteSetting(s, r, U::kBurstModeSelect,
                          [](std::uint8_t v) -> std::optional<std::uint8_t> {
                            // Only 0 and 1 are accepted as burst mode values.
                            if (v > 1) return rc::kInvalidSelection;
                            return std::nullopt;
                          });
}

}  // namespace gnx::device
