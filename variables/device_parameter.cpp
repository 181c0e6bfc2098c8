/*
 * Turns DeviceParam table rows into host variable definitions. For each row, AddDeviceParams
 * registers a full builder and a validity-only builder. BuildDeviceParam sets label, help,
 * classes, access, type, unit, the action lists and validity, in that order. Limits and unit texts
 * are resolved while building, from the current distance or customer unit that UnitCode reads, so
 * they follow those settings.
 */
#include "variables/device_parameter.h"

#include <algorithm>
#include <string>

#include "common/shared_routines.h"
#include "host/host_error.h"

namespace gnx::variables {

namespace {

// These are the codes that kCustomerUnits labels ft, m, inch and mm.
constexpr std::int32_t kFeet = 44;
constexpr std::int32_t kMetre = 45;
constexpr std::int32_t kInch = 47;
constexpr std::int32_t kMillimetre = 49;

// Feet also converts to inches, not feet: with feet set, 254 mm gives 10.
double InchFamily(const common::BuildContext& ctx, double mm) {
  const auto unit = UnitCode(ctx, "parDistanceUnit");
  return unit == kFeet || unit == kInch ? mm / 25.4 : mm;
}

// 1000 mm with metre set gives 1, and 304.8 mm with feet gives 1. Any other code leaves the
// millimetres as they are.
double Converted(const common::BuildContext& ctx, std::string_view unit_var, double mm) {
  switch (UnitCode(ctx, unit_var)) {
    case kFeet:
      return mm / 304.8;
    case kMetre:
      return mm / 1000;
    case kInch:
      return mm / 25.4;
    default:
      return mm;
  }
}

// kNone also yields the stored number. The return after the switch covers a kind that no case
// names.
double LimitValue(const common::BuildContext& ctx, const Limit& limit) {
  using K = Limit::Kind;
  switch (limit.kind) {
    case K::kNone:
    case K::kNumber:
      return limit.number;
    case K::kInch:
      return InchFamily(ctx, limit.number);
    case K::kDistance:
      return Converted(ctx, "parDistanceUnit", limit.number);
    case K::kCustomer:
      return Converted(ctx, "parCustomerUnit", limit.number);
    case K::kValue:
      return Read(ctx, limit.var);
    case K::kNegValue:
      return -Read(ctx, limit.var);
    case K::kComputed:
      return limit.compute(ctx);
  }
  return limit.number;
}

std::string_view UnitText(const common::BuildContext& ctx, const Unit& unit) {
  using K = Unit::Kind;
  switch (unit.kind) {
    case K::kNone:
      return {};
    case K::kText:
      return unit.text;
    case K::kMmOrInch: {
      const auto code = UnitCode(ctx, "parDistanceUnit");
      return code == kFeet || code == kInch ? "inch" : "mm";
    }
    case K::kSpeed: {
      const auto code = UnitCode(ctx, "parDistanceUnit");
      return code == kFeet || code == kInch ? "in/s" : "mm/s";
    }
    // Code 0 means the distance unit is none of the four known codes, and in that case the text is
    // plain "mm".
    case K::kLevelSpeed: {
      const auto code = UnitCode(ctx, "parDistanceUnit");
      if (code == kFeet || code == kInch) return "in/s";
      return code == 0 ? "mm" : "mm/s";
    }
  }
  return {};
}

// Any access not listed, such as kRead, is never writable.
bool Writable(const common::BuildContext& ctx, const DeviceParam& row) {
  switch (row.access) {
    case Access::kReadWrite:
      return true;
    case Access::kUser:
      return UserUnlocked(ctx);
    case Access::kService:
      return ServiceUnlocked(ctx);
    case Access::kDebug:
      return DebugUnlocked(ctx);
    case Access::kSpecial:
      return row.writable(ctx);
    default:
      return false;
  }
}

bool IsNumeric(std::int32_t type) {
  return type == host::type_code::kFloat || type == host::type_code::kInteger ||
         type == host::type_code::kUnsigned;
}

void SetActionList(const common::BuildContext& ctx, host::VariableDef& def, Actions which,
                   const MethodNames& methods) {
  // Names are taken as packed from the front: {"a", ""} gives 1 and {"", ""} gives 0, in which
  // case no list is set.
  const auto count = methods[1].empty() ? (methods[0].empty() ? 0u : 1u) : 2u;
  if (count == 0) return;
  SetActions(ctx, def, which, std::span<const std::string_view>(methods.data(), count));
}

void BuildType(const common::BuildContext& ctx, const DeviceParam& row, host::VariableDef& def) {
  // Float and integer rows get a new type from NewType; every other type code reshapes the one
  // HostType returns.
  const bool fresh = row.type == host::type_code::kFloat || row.type == host::type_code::kInteger;
  const auto held = fresh ? NewType(ctx, def) : HostType(def);
  auto& type = *held;
  type.SetTypeCode(row.type);
  if (row.size != 0) type.SetSize(row.size);
  if (IsNumeric(row.type)) {
    NumericDefaults(type);
    if (row.displayFormat != nullptr) {
      type.SetDisplayFormat(row.displayFormat(ctx));
    } else if (!row.display.empty()) {
      type.SetDisplayFormat(std::string(row.display));
    }
    if (!row.edit.empty()) type.SetEditFormat(std::string(row.edit));
    if (row.min.kind != Limit::Kind::kNone) type.SetMinValue(0, LimitValue(ctx, row.min));
    if (row.max.kind != Limit::Kind::kNone) type.SetMaxValue(0, LimitValue(ctx, row.max));
  }
  if (row.type == host::type_code::kEnumerated) {
    // The highest value counts all entries, even those that offers filters out, and starts at 0:
    // for codes {0, 245, 2, 3, 4, 5} it is 245.
    std::int64_t highest = 0;
    for (const auto& e : row.entries) highest = std::max(highest, e.value);
    type.SetHighestEnumValue(highest);
    for (const auto& e : row.entries) {
      // A null offers keeps every entry.
      if (row.offers == nullptr || row.offers(ctx, e.value)) {
        AddEntry(ctx, type, e.value, e.text, e.help);
      }
    }
  }
}

}  // namespace

// Read is called once per candidate code. Any value that is not one of the four gives 0.
std::int32_t UnitCode(const common::BuildContext& ctx, std::string_view var) {
  for (std::int32_t code : {kFeet, kMetre, kInch, kMillimetre}) {
    if (Read(ctx, var) == code) return code;
  }
  return 0;
}

void BuildDeviceParam(const common::BuildContext& ctx, const DeviceParam& row,
                      host::VariableDef& def) {
  if (!row.label.empty()) def.SetLabel(std::string(row.label));
  if (!row.help.empty()) def.SetHelp(std::string(row.help));
  // Bits 0 to 15 of the mask become a list of bit indices, so a mask with bits 1 and 9 set gives
  // {1, 9}. Higher bits are ignored.
  std::array<std::int32_t, 16> bits{};
  std::size_t count = 0;
  for (std::int32_t b = 0; b < 16; ++b) {
    if ((row.classes & (1u << b)) != 0) bits[count++] = b;
  }
  SetClasses(ctx, def, std::span<const std::int32_t>(bits.data(), count));
  // kUntouched leaves access as it is. The flag is false only for kNone, and writability is
  // decided by the lambda.
  if (row.access != Access::kUntouched) {
    SetAccess(ctx, def, row.access != Access::kNone, [&] { return Writable(ctx, row); });
  }
  BuildType(ctx, row, def);
  const auto unit = UnitText(ctx, row.unit);
  if (!unit.empty()) def.SetConstantUnit(std::string(unit));
  SetActionList(ctx, def, Actions::kPreEdit, row.preEdit);
  SetActionList(ctx, def, Actions::kPostEdit, row.postEdit);
  SetActionList(ctx, def, Actions::kPreRead, row.preRead);
  SetActionList(ctx, def, Actions::kPostRead, row.postRead);
  SetActionList(ctx, def, Actions::kPostWrite, row.postWrite);
  ApplyRule(ctx, row.valid, def);
}

void BuildDeviceParamValidity(const common::BuildContext& ctx, const DeviceParam& row,
                              host::VariableDef& def) {
  ApplyRule(ctx, row.valid, def);
}

// Each builder keeps a pointer to its row, so the rows span must outlive the set, as static tables
// like BasicSetupParams' do.
void AddDeviceParams(common::BuilderSet& set, std::span<const DeviceParam> rows) {
  for (const auto& row : rows) {
    const DeviceParam* r = &row;
    set.AddVariable(
        std::string(row.name),
        [r](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildDeviceParam(ctx, *r, def);
        },
        [r](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildDeviceParamValidity(ctx, *r, def);
        });
  }
}

}  // namespace gnx::variables
