// The actions of the commands that read and write parameters by parameter
// index (the linearisation table points among them) and of the display
// formats.
#include <algorithm>
#include <cmath>

#include "device/command_handlers.h"
#include "device/wire_value.h"
#include "hart/values.h"

namespace gnx::device {
namespace {

using U = Universal;

// The limits of a table point: level 0 to 37000, volume +-999999.
constexpr double kHighestLevel = 37000;
constexpr double kHighestVolume = 999999;

std::optional<std::uint8_t> RefusedReal(double v, double min, double max) {
  const float f = static_cast<float>(v);
  if (std::isnan(f)) return rc::kInvalidSelection;
  if (f > static_cast<float>(max)) return rc::kTooHigh;
  if (f < static_cast<float>(min)) return rc::kTooLow;
  return std::nullopt;
}

// The response code that refuses a write of `row` with the device's lock and
// mode as they are; nothing when the write may go ahead.
std::optional<std::uint8_t> RefusedAccess(const DeviceState& s, const ParameterRow& row) {
  // The unlock code is always writable: it is how the lock is opened.
  if (row.index == param::kOperationCode) return std::nullopt;
  // WHG mode protects everything; only a service code may leave it.
  if (s.Whg() && !(row.index == param::kOperationMode && s.ServiceUnlocked())) {
    return rc::kWriteProtected;
  }
  switch (row.level) {
    case WriteLevel::kFree:
      return std::nullopt;
    case WriteLevel::kMode:
      if (s.Int(param::kOperationCode) == code::kProtectedMode) return rc::kWriteProtected;
      return std::nullopt;
    case WriteLevel::kReadOnly:
      return s.UserUnlocked() ? rc::kAccessRestricted : rc::kWriteProtected;
    case WriteLevel::kUser:
      return s.UserUnlocked() ? std::nullopt : std::optional(rc::kWriteProtected);
    case WriteLevel::kService:
      if (!s.UserUnlocked()) return rc::kWriteProtected;
      return s.ServiceUnlocked() ? std::nullopt : std::optional(rc::kAccessRestricted);
    case WriteLevel::kDebug:
      if (!s.UserUnlocked()) return rc::kWriteProtected;
      return s.DebugUnlocked() ? std::nullopt : std::optional(rc::kAccessRestricted);
  }
  return rc::kWriteProtected;
}

void SetActualError(DeviceState& s, std::int64_t error) {
  const std::int64_t previous = s.Int(param::kActualError);
  if (previous != 0 && previous != error) s.SetParameter(param::kLastError, previous);
  s.SetParameter(param::kActualError, error);
}

// Activating the table checks it: points 0 to k are in use, k being the last
// point with a non-zero level or volume. Fewer than two points give W611;
// levels not strictly rising or volumes falling give W601; a good table
// clears both.
void CheckTable(DeviceState& s) {
  constexpr std::int64_t kW611 = 0x20, kW601 = 0x40;
  std::size_t used = 0;
  for (std::size_t p = 0; p < kTablePoints; ++p) {
    if (s.Shown(DeviceState::TableX(p)).AsNumber() != 0 ||
        s.Shown(DeviceState::TableY(p)).AsNumber() != 0) {
      used = p + 1;
    }
  }
  std::int64_t warning = 0, error = 0;
  if (used < 2) {
    warning = kW611;
    error = 611;
  } else {
    for (std::size_t p = 1; p < used; ++p) {
      const double x0 = s.Shown(DeviceState::TableX(p - 1)).AsNumber();
      const double x1 = s.Shown(DeviceState::TableX(p)).AsNumber();
      const double y0 = s.Shown(DeviceState::TableY(p - 1)).AsNumber();
      const double y1 = s.Shown(DeviceState::TableY(p)).AsNumber();
      if (!(x1 > x0) || y1 < y0) {
        warning = kW601;
        error = 601;
        break;
      }
    }
  }
  const std::int64_t status = s.Get(U::kXmtrSpecificStatus3).AsInteger();
  s.Set(U::kXmtrSpecificStatus3, (status & ~(kW611 | kW601)) | warning);
  SetActualError(s, error);
}

// What the device does on a stored value beyond keeping it.
void AfterWrite(DeviceState& s, std::uint16_t index, std::int64_t value) {
  if (index == param::kLinearisation && value == code::kLinearisationTableOn) CheckTable(s);
  if (index == param::kLinearisation && value == code::kLinearisationClearTable) {
    for (std::size_t p = 0; p < kTablePoints; ++p) {
      s.SetShown(DeviceState::TableX(p), 0.0);
      s.SetShown(DeviceState::TableY(p), 0.0);
    }
  }
  if (index == param::kCommAddress && value != 0) s.fixedCurrent = false;
  if (index == param::kClearLastError && value == 1) {
    // "erase": the previous error is forgotten and the command is done.
    s.SetParameter(param::kLastError, std::int64_t{0});
    s.SetParameter(param::kClearLastError, std::int64_t{0});
  }
}

Code WriteTablePoint(DeviceState& s, std::uint16_t index, Request value) {
  if (value.size() < 8) return rc::kTooFewBytes;
  if (s.Whg() || !s.UserUnlocked()) return rc::kWriteProtected;
  if (s.Int(param::kLinearisation) != code::kLinearisationManual) return rc::kAccessRestricted;
  const double x = hart::GetFloat(value.first(4)), y = hart::GetFloat(value.subspan(4, 4));
  if (auto refused = RefusedReal(x, 0, kHighestLevel)) return *refused;
  if (auto refused = RefusedReal(y, -kHighestVolume, kHighestVolume)) return *refused;
  const std::size_t point = index - param::kFirstTablePoint;
  s.SetShown(DeviceState::TableX(point), x);
  s.SetShown(DeviceState::TableY(point), y);
  s.configChanged = true;
  return rc::kSuccess;
}

}  // namespace

std::optional<std::uint8_t> RefusedValue(const DeviceState& s, const ParameterRow& row,
                                         const hart::DataValue& shown) {
  if (row.wire.kind == WireKind::kPackedAscii || row.wire.kind == WireKind::kDate) {
    return std::nullopt;
  }
  if (row.wire.kind == WireKind::kEnumerated && !row.allowed.empty()) {
    const auto v = shown.AsInteger();
    if (std::find(row.allowed.begin(), row.allowed.end(), v) == row.allowed.end()) {
      return rc::kInvalidValue;
    }
    return std::nullopt;
  }
  auto min = s.ShownLimit(row.min), max = s.ShownLimit(row.max);
  if (row.index == param::kOperationCode) {
    max = s.Whg() ? code::kHighestCodeWhg : code::kHighestCode;
  }
  if (row.wire.kind == WireKind::kFloat) {
    const double v = shown.AsNumber();
    if (!std::isfinite(v)) return rc::kInvalidSelection;
    return RefusedReal(v, min.value_or(-HUGE_VAL), max.value_or(HUGE_VAL));
  }
  const auto v = static_cast<double>(shown.AsInteger());
  if (max && v > *max) return rc::kTooHigh;
  if (min && v < *min) return rc::kTooLow;
  return std::nullopt;
}

Code SelectDisplayFormat(DeviceState&, Request r) {
  if (r.empty()) return rc::kTooFewBytes;
  if (r[0] != 0 && r[0] != 88 && r[0] != 89) return rc::kInvalidSelection;
  return rc::kSuccess;
}

Code SelectIndexParameter(DeviceState&, Request r) {
  if (r.size() < 2) return rc::kTooFewBytes;
  const auto index = static_cast<std::uint16_t>(hart::GetUnsigned(r.first(2)));
  if (!IsTablePoint(index) && !RowOfIndex(index)) return rc::kInvalidSelection;
  return rc::kSuccess;
}

Code WriteIndexParameter(DeviceState& s, Request r) {
  if (r.size() < 2) return rc::kTooFewBytes;
  const auto index = static_cast<std::uint16_t>(hart::GetUnsigned(r.first(2)));
  const Request value = r.subspan(2);
  if (IsTablePoint(index)) return WriteTablePoint(s, index, value);
  const auto row_position = RowOfIndex(index);
  if (!row_position) return rc::kInvalidSelection;
  const ParameterRow& row = ParameterRows()[*row_position];
  if (value.size() < WireWidth(row.wire)) return rc::kTooFewBytes;
  if (const auto refused = RefusedAccess(s, row)) return *refused;
  const hart::DataValue shown = GetValue(row.wire, value);
  if (const auto refused = RefusedValue(s, row, shown)) return *refused;
  s.SetShown(DeviceState::OfRow(*row_position), shown);
  s.configChanged = true;
  if (row.wire.kind != WireKind::kFloat && row.wire.kind != WireKind::kPackedAscii) {
    AfterWrite(s, index, shown.AsInteger());
  }
  return rc::kSuccess;
}

}  // namespace gnx::device
