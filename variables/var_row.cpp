/*
 * Turns a VarRow into host calls. BuildVariable runs the texts, classes, handling, type, constant
 * unit, action lists and validity rule, in the order the row's steps select. AddRows registers
 * that builder and a validity-only procedure for each row. Limits and shown units are resolved at
 * build time from the current distance or customer unit, which UnitCode reads. BuildType picks a
 * fresh or host-supplied VarType, applies the numeric defaults, formats and limits, then adds
 * entries from one source chosen by priority.
 */
#include "variables/var_row.h"

#include <algorithm>
#include <string>

#include "common/distance_units.h"
#include "common/shared_routines.h"
#include "host/host_error.h"
#include "host/object.h"

namespace gnx::variables {

namespace {

namespace du = common::distance_unit;

// Converts millimetres to inches only when du::IsImperial accepts the unit code. Any other code,
// including the 0 that UnitCode returns for an unrecognised value, leaves the millimetres as
// given.
double InchFamily(const common::BuildContext& ctx, double mm) {
  const auto unit = UnitCode(ctx, "parDistanceUnit");
  return du::IsImperial(unit) ? mm / du::kMillimetresPerInch : mm;
}

// Divides by the constant that matches the code UnitCode returns for `unit_var`. Millimetres and
// the 0 of an unrecognised value both fall to the default and keep the number. For example,
// Dist(n) with parDistanceUnit in metres yields n / kMillimetresPerMetre.
double Converted(const common::BuildContext& ctx, std::string_view unit_var, double mm) {
  switch (UnitCode(ctx, unit_var)) {
    case du::kFeet:
      return mm / du::kMillimetresPerFoot;
    case du::kMetres:
      return mm / du::kMillimetresPerMetre;
    case du::kInches:
      return mm / du::kMillimetresPerInch;
    default:
      return mm;
  }
}

// Resolves a limit to the number the host stores, reading current values at build time. A limit
// tied to a unit or to another variable is therefore only as fresh as the last attribute build.
// kNone returns `number`, but SetLimits never asks for it.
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
  // Reached only for a kind outside the enumeration.
  return limit.number;
}

// An empty view means no unit applies, and BuildVariable then sets no constant unit at all.
std::string_view ShownUnit(const common::BuildContext& ctx, const Unit& unit) {
  using K = Unit::Kind;
  switch (unit.kind) {
    case K::kNone:
      return {};
    case K::kText:
      return unit.text;
    case K::kMmOrInch: {
      const auto code = UnitCode(ctx, "parDistanceUnit");
      return du::IsImperial(code) ? "inch" : "mm";
    }
    case K::kSpeed: {
      const auto code = UnitCode(ctx, "parDistanceUnit");
      return du::IsImperial(code) ? "in/s" : "mm/s";
    }
    // Non-imperial units split here. An unrecognised distance unit (UnitCode 0) gives "mm", while
    // millimetres and metres give "mm/s".
    case K::kLevelSpeed: {
      const auto code = UnitCode(ctx, "parDistanceUnit");
      if (du::IsImperial(code)) return "in/s";
      return code == 0 ? "mm" : "mm/s";
    }
  }
  return {};
}

// kRead, kNone and kUntouched fall to the default, so they never grant WRITE. kSpecial calls
// `row.writable`, so a kSpecial row must set it.
bool Writable(const common::BuildContext& ctx, const VarRow& row) {
  switch (row.access) {
    case Access::kWrite:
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

// READ is granted for every access except kNone and kWrite, so kWrite alone yields a write-only
// variable. The lambda defers Writable until SetAccess has cleared the handling bits.
void SetHandling(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row) {
  if (row.access == Access::kUntouched) return;
  const bool read = row.access != Access::kNone && row.access != Access::kWrite;
  SetAccess(ctx, def, read, [&] { return Writable(ctx, row); });
}

// An unset optional leaves the host's label or help, while a present but empty string overwrites
// it.
void SetTexts(host::VariableDef& def, const VarRow& row) {
  if (row.label) def.SetLabel(std::string(*row.label));
  if (row.help) def.SetHelp(std::string(*row.help));
}

bool IsNumeric(std::int32_t type) {
  return type == tc::kFloat || type == tc::kInteger || type == tc::kUnsigned;
}

// The displayFormat hook wins over the display column. The edit format copies the display column,
// not the hook's result, and only when editFollowsDisplay is set. Otherwise an empty edit column
// leaves the "%G" that NumericDefaults wrote.
void SetFormats(const common::BuildContext& ctx, host::VarType& type, const VarRow& row) {
  if (row.displayFormat != nullptr) {
    type.SetDisplayFormat(row.displayFormat(ctx));
  } else if (!row.display.empty()) {
    type.SetDisplayFormat(std::string(row.display));
  }
  const auto edit = row.edit.empty() && row.steps.editFollowsDisplay ? row.display : row.edit;
  if (!edit.empty()) type.SetEditFormat(std::string(edit));
}

// Both limits are written at index 0. A kNone limit makes no call, so the host's value stays.
void SetLimits(const common::BuildContext& ctx, host::VarType& type, const VarRow& row) {
  if (row.min.kind != Limit::Kind::kNone) type.SetMinValue(0, LimitValue(ctx, row.min));
  if (row.max.kind != Limit::Kind::kNone) type.SetMaxValue(0, LimitValue(ctx, row.max));
}

// NumericDefaults runs first so that the row's formats can replace "%G". The step flags then
// choose whether ArithmeticOptions is reset and whether the limits precede the formats.
void SetArithmetic(const common::BuildContext& ctx, host::VarType& type, const VarRow& row) {
  NumericDefaults(type);
  if (row.steps.clearsArithmeticOptions) type.SetArithmeticOptions(0);
  if (row.steps.limitsBeforeFormats) {
    SetLimits(ctx, type, row);
    SetFormats(ctx, type, row);
  } else {
    SetFormats(ctx, type, row);
    SetLimits(ctx, type, row);
  }
}

// A bit entry copied from a table row: value, description, help "", and no
// action, functional class or status classes.
void AddTableBitEntry(const common::BuildContext& ctx, host::VarType& type, std::string_view table,
                      std::int64_t mask) {
  auto entry = ctx.factory.CreateBitEnumValue();
  auto& e = host::Need(entry, "BitEnumValue");
  e.SetValue(mask);
  e.SetDescription(TableDescription(ctx, table, mask));
  e.SetHelp("");
  e.SetAction(nullptr);
  e.SetFunctionalClass(nullptr);
  e.SetStatusClasses(nullptr);
  type.AddBitEnumValue(mask, entry);
}

// Table rows become enumeration entries, or bit entries of a BIT_ENUMERATED
// variable; the highest value or mask is the largest listed value.
void SetTableRows(const common::BuildContext& ctx, host::VarType& type, std::int32_t type_code,
                  const TableRows& rows) {
  // Only reached with a non-empty values list, because SetEntriesOf checks this and max_element of
  // an empty range returns end. For example, values {1, 4, 2} set the highest value to 4 and add
  // three entries in the listed order.
  const auto highest = *std::max_element(rows.values.begin(), rows.values.end());
  if (type_code == tc::kBitEnumerated) {
    type.SetHighestBitMask(highest);
    for (auto mask : rows.values) AddTableBitEntry(ctx, type, rows.table, mask);
    return;
  }
  type.SetHighestEnumValue(highest);
  for (auto value : rows.values) AddTableEntry(ctx, type, rows.table, value);
}

// The highest mask starts at 0, so an empty span sets 0 and adds nothing.
void SetBits(const common::BuildContext& ctx, host::VarType& type, std::span<const BitEntry> bits) {
  std::int64_t highest = 0;
  for (const auto& bit : bits) highest = std::max(highest, bit.mask);
  type.SetHighestBitMask(highest);
  for (const auto& bit : bits) AddBitEntry(ctx, type, bit);
}

// Exactly one source of entries is used, in this priority: the hook, the table rows, the bits,
// then the entries column. The entries column applies only to ENUMERATED rows.
void SetEntriesOf(const common::BuildContext& ctx, host::VarType& type, const VarRow& row) {
  if (row.specialEntries != nullptr) return row.specialEntries(ctx, type);
  if (!row.tableRows.values.empty()) return SetTableRows(ctx, type, row.type, row.tableRows);
  if (!row.bits.empty()) return SetBits(ctx, type, row.bits);
  if (row.type == tc::kEnumerated) SetEntries(ctx, type, row.entries, row.offers);
}

void SetActionList(const common::BuildContext& ctx, host::VariableDef& def, Actions which,
                   const MethodNames& methods) {
  // Counts the names to pass: a set second name passes both, otherwise one if the first is set. An
  // empty pair makes no call, so the host's action list stays.
  const auto count = methods[1].empty() ? (methods[0].empty() ? 0u : 1u) : 2u;
  if (count == 0) return;
  SetActions(ctx, def, which, std::span<const std::string_view>(methods.data(), count));
}

}  // namespace

// Reads `var` once per candidate code, up to four reads, and returns the first match. Any other
// value, including a fractional one, gives 0.
std::int32_t UnitCode(const common::BuildContext& ctx, std::string_view var) {
  for (std::int32_t code : {du::kFeet, du::kMetres, du::kInches, du::kMillimetres}) {
    if (Read(ctx, var) == code) return code;
  }
  return 0;
}

void BuildType(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row) {
  // FLOAT and INTEGER get a VarType of their own; every other type fills the
  // host's.
  const bool fresh = row.type == tc::kFloat || row.type == tc::kInteger;
  // `held` keeps the Ptr alive while `type` refers to it. NewType installs a new VarType and reads
  // it back.
  const auto held = fresh ? NewType(ctx, def) : HostType(def);
  auto& type = *held;
  type.SetTypeCode(row.type);
  // A size of 0 makes no call, so the host's size stays.
  if (row.size != 0) type.SetSize(row.size);
  if (IsNumeric(row.type)) SetArithmetic(ctx, type, row);
  SetEntriesOf(ctx, type, row);
}

void BuildVariable(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row) {
  if (!row.steps.textsAfterHandling) SetTexts(def, row);
  // Classes stores its bits as int8. They are widened into an int32 array, and only the first
  // `count` (at most four) are passed on.
  std::array<std::int32_t, 4> bits{};
  std::copy_n(row.classes.bits.begin(), row.classes.count, bits.begin());
  SetClasses(ctx, def, std::span<const std::int32_t>(bits.data(), row.classes.count));
  SetHandling(ctx, def, row);
  if (row.steps.textsAfterHandling) SetTexts(def, row);
  BuildType(ctx, def, row);
  const auto unit = ShownUnit(ctx, row.unit);
  if (!unit.empty()) def.SetConstantUnit(std::string(unit));
  SetActionList(ctx, def, Actions::kPreEdit, row.preEdit);
  SetActionList(ctx, def, Actions::kPostEdit, row.postEdit);
  SetActionList(ctx, def, Actions::kPreRead, row.preRead);
  SetActionList(ctx, def, Actions::kPostRead, row.postRead);
  SetActionList(ctx, def, Actions::kPostWrite, row.postWrite);
  // The attribute procedure ends by applying the same validity rule that AddRows registers as the
  // validity procedure.
  ApplyRule(ctx, row.valid, def);
}

void AddBitEntry(const common::BuildContext& ctx, host::VarType& type, const BitEntry& bit) {
  auto entry = ctx.factory.CreateBitEnumValue();
  auto& e = host::Need(entry, "BitEnumValue");
  e.SetValue(bit.mask);
  e.SetDescription(std::string(bit.text));
  e.SetHelp("");
  e.SetAction(nullptr);
  e.SetFunctionalClass(nullptr);
  // The list is attached to the entry before its status class is added.
  auto list = ctx.factory.CreateStatusClassList();
  auto& classes = host::Need(list, "StatusClassList");
  e.SetStatusClasses(list);
  classes.Add(ctx.factory.CreateStatusClass());
  // Each of the 32 mask bits maps to the flag with the same number. For example, kProcess |
  // kCorrectable sets flags 2 and 9.
  for (std::int32_t n = 0; n < 32; ++n) {
    if ((bit.statusClasses >> n) & 1u) classes.SetFlag(n, true);
  }
  if (bit.output) {
    auto status = ctx.factory.CreateOutputStatus();
    auto& s = host::Need(status, "OutputStatus");
    s.SetKind(bit.output->kind);
    s.SetFlag(0, bit.output->fixed);
    s.SetFlag(1, bit.output->saturated);
    // The output status goes on the status class at Item(1), the one status class this list holds.
    host::Need(classes.Item(1), "StatusClass").SetOutputStatus(status);
  }
  type.AddBitEnumValue(bit.mask, entry);
}

// Each closure captures the row's address, not a copy, so the storage behind `rows` must outlive
// the builder set.
void AddRows(common::BuilderSet& set, std::span<const VarRow> rows) {
  for (const auto& row : rows) {
    const VarRow* r = &row;
    set.AddVariable(
        std::string(row.name),
        [r](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildVariable(ctx, def, *r);
        },
        [r](const common::BuildContext& ctx, host::VariableDef& def) {
          ApplyRule(ctx, r->valid, def);
        });
  }
}

}  // namespace gnx::variables
