/*
 * Keeps every device value in one flat vector of slots: parameters, then universal rows, then
 * table X values, then table Y values. Distances are stored in metres and short lengths in
 * millimetres, and Shown and SetShown convert them by the current distance unit on each read and
 * write. A universal row with sharedWith resolves to its parameter's slot. Name lookup, listing,
 * restore, limits, lock checks, loop current and the status byte all read this vector.
 */
#include "device/device_state.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "device/transmitter.h"
#include "hart/values.h"

namespace gnx::device {
namespace {

// With P parameters, U universal rows and T table points, the X values start at P+U, the Y values
// at P+U+T, and kSlots is P+U+2T.
const std::size_t kParameters = ParameterRows().size();
const std::size_t kUniversal = UniversalRows().size();
const std::size_t kFirstX = kParameters + kUniversal;
const std::size_t kFirstY = kFirstX + kTablePoints;
const std::size_t kSlots = kFirstY + kTablePoints;

std::size_t RowOf(std::uint16_t index) { return *RowOfIndex(index); }

// Metres in one unit of a distance code; any other code counts as mm.
double MetresPer(std::int64_t unit) {
  // Used as a divisor on metres: 1.5 m shown in feet is 1.5/0.3048, about 4.92.
  switch (unit) {
    case code::kMetres:
      return 1;
    case code::kFeet:
      return 0.3048;
    case code::kInches:
      return 0.0254;
    default:
      return 0.001;
  }
}

bool InInches(std::int64_t unit) { return unit == code::kFeet || unit == code::kInches; }

// A limit given in millimetres, converted by a unit code as a host does:
// m, ft and inch divide, mm and every other code leave the number alone.
double MillimetresIn(std::int64_t unit, double mm) {
  // Divides millimetres by the unit's size: 1000 mm becomes 1 in metres, or about 3.28 in feet.
  switch (unit) {
    case code::kMetres:
      return mm / 1000;
    case code::kFeet:
      return mm / 304.8;
    case code::kInches:
      return mm / 25.4;
    default:
      return mm;
  }
}

Length LengthOf(Slot slot) {
  if (slot < kParameters) return ParameterRows()[slot].length;
  if (slot < kFirstX) return UniversalRows()[slot - kParameters].length;
  return Length::kNone;
}

bool IsText(WireKind kind) { return kind == WireKind::kPackedAscii || kind == WireKind::kDate; }

// A factory number is truncated for non-float wire kinds, so 2.7 becomes 2.
hart::DataValue FactoryValue(WireType wire, const Factory& f) {
  if (f.isText) return std::string(f.text);
  if (wire.kind == WireKind::kFloat) return f.number;
  return static_cast<std::int64_t>(f.number);
}

}  // namespace

// Every slot starts as real 0.0; parameters and unshared universal rows then take factory values,
// while table points keep 0.0.
DeviceState::DeviceState() : values_(kSlots, hart::DataValue(0.0)) {
  const auto params = ParameterRows();
  for (std::size_t i = 0; i < params.size(); ++i) {
    values_[i] = FactoryValue(params[i].wire, params[i].factory);
  }
  const auto universal = UniversalRows();
  for (std::size_t i = 0; i < universal.size(); ++i) {
    if (universal[i].sharedWith.empty()) {
      values_[kParameters + i] = FactoryValue(universal[i].wire, universal[i].factory);
    }
  }
}

std::optional<Slot> DeviceState::Find(std::string_view name) {
  // The map is built once, on the first call; emplace keeps the first entry for a duplicate name,
  // so parameters win over universal rows and table points.
  static const std::unordered_map<std::string, Slot> slots = [] {
    std::unordered_map<std::string, Slot> m;
    for (std::size_t i = 0; i < kParameters; ++i) m.emplace(ParameterRows()[i].name, i);
    for (std::size_t i = 0; i < kUniversal; ++i) {
      m.emplace(UniversalRows()[i].name, Of(static_cast<Universal>(i)));
    }
    for (std::size_t p = 0; p < kTablePoints; ++p) {
      m.emplace(NameOf(TableX(p)), TableX(p));
      m.emplace(NameOf(TableY(p)), TableY(p));
    }
    return m;
  }();
  auto it = slots.find(std::string(name));
  if (it == slots.end()) return std::nullopt;
  return it->second;
}

Slot DeviceState::Of(Universal u) {
  const auto& row = UniversalRows()[static_cast<std::size_t>(u)];
  if (!row.sharedWith.empty()) return *RowOfName(row.sharedWith);
  return kParameters + static_cast<std::size_t>(u);
}

Slot DeviceState::TableX(std::size_t point) { return kFirstX + point; }
Slot DeviceState::TableY(std::size_t point) { return kFirstY + point; }

std::string DeviceState::NameOf(Slot slot) {
  if (slot < kParameters) return std::string(ParameterRows()[slot].name);
  if (slot < kFirstX) return std::string(UniversalRows()[slot - kParameters].name);
  // Table names number the points from 0: X of point 3 is "LEInputLevelManual_1_3".
  if (slot < kFirstY) return "LEInputLevelManual_1_" + std::to_string(slot - kFirstX);
  return "LE_InputVolume_1_" + std::to_string(slot - kFirstY);
}

WireType DeviceState::WireOf(Slot slot) {
  if (slot < kParameters) return ParameterRows()[slot].wire;
  if (slot < kFirstX) return UniversalRows()[slot - kParameters].wire;
  return Float();
}

std::vector<std::pair<std::string, Slot>> DeviceState::Named() {
  // Parameters are listed by ascending index; the stable sort keeps row order for equal indices.
  std::vector<std::pair<std::uint16_t, Slot>> indexed;
  for (std::size_t i = 0; i < kParameters; ++i) indexed.emplace_back(ParameterRows()[i].index, i);
  std::stable_sort(indexed.begin(), indexed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<std::string, Slot>> out;
  std::size_t point = 0;
  // Emits the X and Y of each table point whose index lies below `index`; `point` persists across
  // calls, so each point is emitted once.
  auto table_up_to = [&](std::uint16_t index) {
    for (; point < kTablePoints && param::kFirstTablePoint + point < index; ++point) {
      out.emplace_back(NameOf(TableX(point)), TableX(point));
      out.emplace_back(NameOf(TableY(point)), TableY(point));
    }
  };
  for (const auto& [index, slot] : indexed) {
    table_up_to(index);
    out.emplace_back(NameOf(slot), slot);
  }
  // Emits the table points that lie beyond every parameter's index.
  table_up_to(param::kLastTablePoint + 1);
  // Universal names come last; a shared row resolves to its parameter's slot, so that slot appears
  // again under the universal name.
  for (std::size_t i = 0; i < kUniversal; ++i) {
    out.emplace_back(std::string(UniversalRows()[i].name), Of(static_cast<Universal>(i)));
  }
  return out;
}

std::size_t DeviceState::Slots() { return kSlots; }

bool DeviceState::Restore(const std::vector<hart::DataValue>& stored) {
  // Size and each slot's integer and real kinds must match; on a mismatch nothing is changed and
  // false is returned.
  if (stored.size() != values_.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const auto& now = values_[i];
    if (stored[i].IsInteger() != now.IsInteger() || stored[i].IsReal() != now.IsReal()) {
      return false;
    }
  }
  values_ = stored;
  return true;
}

hart::DataValue DeviceState::Shown(Slot slot) const {
  if (slot == RowOf(param::kCurrentOutput)) return LoopCurrent();
  switch (LengthOf(slot)) {
    case Length::kDistance:
      // A stored 3.048 shows as 10 when the distance unit is feet.
      return values_[slot].AsNumber() / MetresPer(values_[RowOf(param::kDistanceUnit)].AsInteger());
    case Length::kShort:
      // Under feet or inches, short lengths are shown in inches: 254 mm shows as 10.
      return InInches(values_[RowOf(param::kDistanceUnit)].AsInteger())
                 ? values_[slot].AsNumber() / 25.4
                 : values_[slot].AsNumber();
    case Length::kNone:
      break;
  }
  return values_[slot];
}

void DeviceState::SetShown(Slot slot, const hart::DataValue& value) {
  const WireType wire = WireOf(slot);
  hart::DataValue stored = value;
  // Floats are converted back to base units, the inverse of Shown; other non-text values are made
  // integers.
  if (wire.kind == WireKind::kFloat) {
    double v = value.AsNumber();
    const std::int64_t unit = values_[RowOf(param::kDistanceUnit)].AsInteger();
    if (LengthOf(slot) == Length::kDistance) v *= MetresPer(unit);
    if (LengthOf(slot) == Length::kShort && InInches(unit)) v *= 25.4;
    stored = v;
  } else if (!IsText(wire.kind)) {
    stored = value.AsInteger();
  }
  values_[slot] = std::move(stored);
}

// Checks only the value's type against the slot's wire kind, not its range.
bool DeviceState::Fits(Slot slot, const hart::DataValue& value) {
  const WireType wire = WireOf(slot);
  if (wire.kind == WireKind::kDate) {
    hart::Date date;
    return value.IsText() && hart::ParseDateText(value.AsText(), date);
  }
  if (wire.kind == WireKind::kPackedAscii) return value.IsText();
  if (value.IsText()) return false;
  if (wire.kind == WireKind::kFloat || value.IsInteger()) return true;
  const double d = value.AsNumber();
  // A real fits an integer slot only when it is whole and within about ±9.2e18: 3.0 fits, 3.5 does
  // not.
  return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18;
}

std::int64_t DeviceState::Int(std::uint16_t index) const { return Shown(RowOf(index)).AsInteger(); }

double DeviceState::Real(std::uint16_t index) const { return Shown(RowOf(index)).AsNumber(); }

void DeviceState::SetParameter(std::uint16_t index, const hart::DataValue& value) {
  SetShown(RowOf(index), value);
}

// Converts a limit into the units shown now; kParameter scales by another parameter's shown value.
std::optional<double> DeviceState::ShownLimit(const Limit& limit) const {
  switch (limit.kind) {
    case LimitKind::kNone:
      return std::nullopt;
    case LimitKind::kPlain:
      return limit.value;
    case LimitKind::kMillimetresShort:
      return InInches(Int(param::kDistanceUnit)) ? limit.value / 25.4 : limit.value;
    case LimitKind::kMillimetresDistance:
      return MillimetresIn(Int(param::kDistanceUnit), limit.value);
    case LimitKind::kMillimetresCustomer:
      return MillimetresIn(Int(param::kCustomerUnit), limit.value);
    case LimitKind::kParameter:
      return limit.value * Real(limit.index);
    case LimitKind::kParameterShort: {
      // Reads the parameter raw in metres and times 1000 for millimetres, then divides by 25.4
      // under an imperial unit.
      const double mm = values_[RowOf(limit.index)].AsNumber() * 1000;
      return InInches(Int(param::kDistanceUnit)) ? mm / 25.4 : mm;
    }
  }
  return std::nullopt;
}

bool DeviceState::UserUnlocked() const {
  const auto c = Int(param::kOperationCode);
  // Service and debug unlocks include the user unlock.
  return c == code::kUserUnlock || c == code::kServiceUnlock || c == code::kDebugUnlock;
}

bool DeviceState::ServiceUnlocked() const {
  const auto c = Int(param::kOperationCode);
  return c == code::kServiceUnlock || c == code::kDebugUnlock;
}

bool DeviceState::DebugUnlocked() const { return Int(param::kOperationCode) == code::kDebugUnlock; }

bool DeviceState::Whg() const { return Int(param::kOperationMode) == code::kWhgMode; }

// Any nonzero polling address counts as multidrop.
bool DeviceState::Multidrop() const { return Int(param::kCommAddress) != 0; }

// Priority: the command-40 override, then 4 mA in multidrop, then the configured fixed value, then
// the stored output.
double DeviceState::LoopCurrent() const {
  if (fixedCurrent) return fixedCurrentMa;
  if (Multidrop()) return 4;
  if (Int(param::kCurrentOutputMode) == code::kCurrentOutputFixed)
    return Real(param::kFixedCurrentValue);
  return values_[RowOf(param::kCurrentOutput)].AsNumber();
}

std::uint8_t DeviceState::StatusByte() const {
  constexpr std::uint8_t kFixedOutput = 0x08;
  std::uint8_t status = 0;
  if (configChanged) status |= status_bit::kConfigChanged;
  if (coldStartReplies > 0) status |= status_bit::kColdStart;
  for (auto u = static_cast<std::size_t>(Universal::kXmtrSpecificStatus0);
       u <= static_cast<std::size_t>(Universal::kXmtrSpecificStatus5); ++u) {
    // Only the low byte of each of the six status values counts.
    if ((Get(static_cast<Universal>(u)).AsInteger() & 0xFF) != 0) status |= status_bit::kMoreStatus;
  }
  // Set for the override or the configured fixed mode, not for multidrop's 4 mA.
  if (fixedCurrent || Int(param::kCurrentOutputMode) == code::kCurrentOutputFixed)
    status |= kFixedOutput;
  return status;
}

}  // namespace gnx::device
