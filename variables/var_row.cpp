#include "variables/var_row.h"

#include <algorithm>
#include <string>

#include "common/shared_routines.h"
#include "host/host_error.h"
#include "host/object.h"
#include "host/variable_def.h"

namespace gnx::variables {

namespace {

void SetHandling(const common::BuildContext& ctx, host::VariableDef& def, Access access) {
  switch (access) {
    case Access::kHostDefault:
      return;
    case Access::kRead:
      return SetAccess(ctx, def, true, false);
    case Access::kWrite:
      return SetAccess(ctx, def, false, true);
    case Access::kReadWrite:
      return SetAccess(ctx, def, true, true);
    case Access::kWriteWhenUnlocked:
      return SetAccess(ctx, def, true, [&] { return UserUnlocked(ctx); });
  }
}

void SetNumeric(host::VarType& type, const Numeric& numeric) {
  NumericDefaults(type);
  type.SetArithmeticOptions(0);
  if (numeric.min) type.SetMinValue(0, *numeric.min);
  if (numeric.max) type.SetMaxValue(0, *numeric.max);
  if (!numeric.display.empty()) type.SetDisplayFormat(std::string(numeric.display));
  if (!numeric.edit.empty()) type.SetEditFormat(std::string(numeric.edit));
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
  const auto highest = *std::max_element(rows.values.begin(), rows.values.end());
  if (type_code == host::type_code::kBitEnumerated) {
    type.SetHighestBitMask(highest);
    for (auto mask : rows.values) AddTableBitEntry(ctx, type, rows.table, mask);
    return;
  }
  type.SetHighestEnumValue(highest);
  for (auto value : rows.values) AddTableEntry(ctx, type, rows.table, value);
}

void SetBits(const common::BuildContext& ctx, host::VarType& type, std::span<const BitEntry> bits) {
  std::int64_t highest = 0;
  for (const auto& bit : bits) highest = std::max(highest, bit.mask);
  type.SetHighestBitMask(highest);
  for (const auto& bit : bits) AddBitEntry(ctx, type, bit);
}

void SetType(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row) {
  // A FLOAT gets a VarType of its own; every other type fills the host's.
  const auto held = row.typeCode == host::type_code::kFloat ? NewType(ctx, def) : HostType(def);
  auto& type = *held;
  type.SetTypeCode(row.typeCode);
  if (row.size != 0) type.SetSize(row.size);
  if (row.numeric) SetNumeric(type, *row.numeric);
  if (!row.entries.empty()) SetEntries(ctx, type, row.entries);
  if (!row.tableRows.values.empty()) SetTableRows(ctx, type, row.typeCode, row.tableRows);
  if (!row.bits.empty()) SetBits(ctx, type, row.bits);
  if (row.specialEntries != nullptr) row.specialEntries(ctx, type);
}

}  // namespace

void BuildVariable(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row) {
  if (!row.label.empty()) def.SetLabel(std::string(row.label));
  if (!row.help.empty()) def.SetHelp(std::string(row.help));
  SetClasses(ctx, def, row.classes);
  SetHandling(ctx, def, row.access);
  SetType(ctx, def, row);
  if (!row.constantUnit.empty()) def.SetConstantUnit(std::string(row.constantUnit));
  for (const auto& action : row.actions) SetActions(ctx, def, action.list, {action.method});
}

void AddBitEntry(const common::BuildContext& ctx, host::VarType& type, const BitEntry& bit) {
  auto entry = ctx.factory.CreateBitEnumValue();
  auto& e = host::Need(entry, "BitEnumValue");
  e.SetValue(bit.mask);
  e.SetDescription(std::string(bit.text));
  e.SetHelp("");
  e.SetAction(nullptr);
  e.SetFunctionalClass(nullptr);
  auto list = ctx.factory.CreateStatusClassList();
  auto& classes = host::Need(list, "StatusClassList");
  e.SetStatusClasses(list);
  classes.Add(ctx.factory.CreateStatusClass());
  for (std::int32_t n = 0; n < 32; ++n) {
    if ((bit.statusClasses >> n) & 1u) classes.SetFlag(n, true);
  }
  if (bit.output) {
    auto status = ctx.factory.CreateOutputStatus();
    auto& s = host::Need(status, "OutputStatus");
    s.SetKind(bit.output->kind);
    s.SetFlag(0, bit.output->fixed);
    s.SetFlag(1, bit.output->saturated);
    host::Need(classes.Item(1), "StatusClass").SetOutputStatus(status);
  }
  type.AddBitEnumValue(bit.mask, entry);
}

void AddRows(common::BuilderSet& set, std::span<const VarRow> rows) {
  for (const auto& row : rows) {
    set.AddVariable(
        std::string(row.name),
        [&row](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildVariable(ctx, def, row);
        },
        LeaveValidity);
  }
}

}  // namespace gnx::variables
