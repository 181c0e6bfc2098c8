// The actions of the universal commands: the polling address, the tag that
// command 11 must match, the writes of universal data.
#include <algorithm>

#include "device/command_handlers.h"
#include "device/wire_value.h"

namespace gnx::device {
namespace {

using U = Universal;

}  // namespace

Code WritePollingAddress(DeviceState& s, Request r) {
  if (r.empty()) return rc::kTooFewBytes;
  if (WriteLocked(s)) return rc::kWriteProtected;
  if (r[0] > 15) return rc::kInvalidSelection;
  s.Set(U::kPollingAddress, static_cast<std::int64_t>(r[0]));
  // In multidrop the loop carries 4 mA: a fixed current ends there.
  if (r[0] != 0) s.fixedCurrent = false;
  s.configChanged = true;
  return rc::kSuccess;
}

Code MatchTag(DeviceState& s, Request r) {
  const auto tag = DeviceState::WireOf(DeviceState::Of(U::kTag));
  if (r.size() < WireWidth(tag)) return rc::kTooFewBytes;
  std::vector<std::uint8_t> own;
  PutValue(own, tag, s.Get(U::kTag));
  if (!std::equal(own.begin(), own.end(), r.begin())) return std::nullopt;
  return rc::kSuccess;
}

Code StoreFields(DeviceState& s, Request r, Fields fields) {
  std::size_t width = 0;
  for (const DataField& f : fields) width += WireWidth(DeviceState::WireOf(SlotOf(f)));
  if (r.size() < width) return rc::kTooFewBytes;
  if (WriteLocked(s)) return rc::kWriteProtected;
  std::size_t at = 0;
  for (const DataField& f : fields) {
    const Slot slot = SlotOf(f);
    const WireType wire = DeviceState::WireOf(slot);
    s.SetShown(slot, GetValue(wire, r.subspan(at)));
    at += WireWidth(wire);
  }
  s.configChanged = true;
  return rc::kSuccess;
}

}  // namespace gnx::device
