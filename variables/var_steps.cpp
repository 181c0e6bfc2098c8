/*
 * Implements the shared builder steps: value tests, the operation-code locks, class and handling
 * bits, the VarType to fill, enumeration entries and action lists. Each host object is made
 * through ctx.factory and checked with host::Need before use. Values are read through Read on
 * every comparison, so they are current when the step runs. Table entries copy their descriptions
 * from another variable through the kernel on each build.
 */
#include "variables/var_steps.h"

#include <algorithm>
#include <string>

#include "common/shared_routines.h"
#include "common/unlock_codes.h"
#include "host/host_error.h"
#include "host/object.h"

namespace gnx::variables {

namespace unlock_code = common::unlock_code;

// Forwards to the span overload; the initializer list lives until that call returns.
bool ReadIsOneOf(const common::BuildContext& ctx, std::string_view name,
                 std::initializer_list<double> values) {
  return ReadIsOneOf(ctx, name, std::span<const double>(values.begin(), values.size()));
}

bool ReadIsOneOf(const common::BuildContext& ctx, std::string_view name,
                 std::span<const double> values) {
  // any_of stops at the first match, and the lambda calls Read for each value it tries. Three
  // codes may therefore cost up to three reads.
  return std::any_of(values.begin(), values.end(), [&](double v) { return Read(ctx, name) == v; });
}

// The code sets nest. The debug code unlocks all three levels, and the service code unlocks both
// user and service.
bool UserUnlocked(const common::BuildContext& ctx) {
  return ReadIsOneOf(ctx, "parOperationCode",
                     {unlock_code::kUser, unlock_code::kService, unlock_code::kDebug});
}
bool ServiceUnlocked(const common::BuildContext& ctx) {
  return ReadIsOneOf(ctx, "parOperationCode", {unlock_code::kService, unlock_code::kDebug});
}
bool DebugUnlocked(const common::BuildContext& ctx) {
  return ReadIsOneOf(ctx, "parOperationCode", {unlock_code::kDebug});
}

void SetClasses(const common::BuildContext& ctx, host::VariableDef& def,
                std::initializer_list<std::int32_t> bits) {
  SetClasses(ctx, def, std::span<const std::int32_t>(bits.begin(), bits.size()));
}

// Clearing first makes the result independent of any class bits the host set earlier.
void SetClasses(const common::BuildContext& ctx, host::VariableDef& def,
                std::span<const std::int32_t> bits) {
  common::ClearVariableClasses(ctx, def);
  const auto held = def.Class();
  auto& classes = host::Need(held, "VariableDef.Class");
  for (auto bit : bits) classes.SetFlag(bit, true);
}

void SetAccess(const common::BuildContext& ctx, host::VariableDef& def, bool read, bool write) {
  common::ClearHandling(ctx, def);
  if (read) def.SetHandling(host::handling::kRead, true);
  if (write) def.SetHandling(host::handling::kWrite, true);
}

// `write` runs after ClearHandling and before any bit is set, so whatever it reads is observed
// after the clearing.
void SetAccess(const common::BuildContext& ctx, host::VariableDef& def, bool read,
               const std::function<bool()>& write) {
  common::ClearHandling(ctx, def);
  const bool granted = write();
  if (read) def.SetHandling(host::handling::kRead, true);
  if (granted) def.SetHandling(host::handling::kWrite, true);
}

// Reading the type back through HostType returns the host's view of the installed type, checked
// with host::Need.
host::Ptr<host::VarType> NewType(const common::BuildContext& ctx, host::VariableDef& def) {
  def.SetType(ctx.factory.CreateVarType());
  return HostType(def);
}

host::Ptr<host::VarType> HostType(host::VariableDef& def) {
  auto type = def.Type();
  host::Need(type, "VariableDef.Type");
  return type;
}

void NumericDefaults(host::VarType& type) {
  type.SetScalingFactor(1);
  type.SetDisplayFormat("%G");
  type.SetEditFormat("%G");
}

void AddEntry(const common::BuildContext& ctx, host::VarType& type, std::int64_t value,
              std::string_view text, std::string_view help) {
  auto entry = ctx.factory.CreateEnumValue();
  auto& e = host::Need(entry, "EnumValue");
  e.SetValue(value);
  e.SetDescription(std::string(text));
  e.SetHelp(std::string(help));
  type.AddEnumValue(value, entry);
}

void SetEntries(const common::BuildContext& ctx, host::VarType& type,
                std::span<const Entry> entries, Offers offers) {
  // `highest` covers every entry, offered or not, and starts at 0, so negative values never lower
  // it. For example, values 1, 5, 3 with 5 not offered set the highest value to 5 and add entries
  // 1 and 3.
  std::int64_t highest = 0;
  for (const auto& e : entries) highest = std::max(highest, e.value);
  type.SetHighestEnumValue(highest);
  for (const auto& e : entries) {
    if (offers == nullptr || offers(ctx, e.value)) AddEntry(ctx, type, e.value, e.text, e.help);
  }
}

std::string TableDescription(const common::BuildContext& ctx, std::string_view table,
                             std::int64_t value) {
  // Each link of the lookup chain is checked with host::Need under its own name before the next
  // step uses it.
  auto ref = common::MakeRef(ctx.factory, std::string(table), host::kind::kVariable);
  auto table_def = ctx.Kernel().GetVariable(ref);
  auto handle = host::Need(table_def, "table variable").Item();
  auto variable = host::Need(handle, "ItemHandle").AsVariable();
  auto table_type = host::Need(variable, "AsVariable").Type();
  auto row = host::Need(table_type, "table type").EnumValue(value);
  return host::Need(row, "table entry").Description();
}

void AddTableEntry(const common::BuildContext& ctx, host::VarType& type, std::string_view table,
                   std::int64_t value) {
  auto entry = ctx.factory.CreateEnumValue();
  auto& e = host::Need(entry, "EnumValue");
  e.SetValue(value);
  e.SetDescription(TableDescription(ctx, table, value));
  e.SetHelp("");
  type.AddEnumValue(value, entry);
}

void LeaveValidity(const common::BuildContext&, host::VariableDef&) {}

void SetActions(const common::BuildContext& ctx, host::VariableDef& def, Actions which,
                std::initializer_list<std::string_view> methods) {
  SetActions(ctx, def, which, std::span<const std::string_view>(methods.begin(), methods.size()));
}

void SetActions(const common::BuildContext& ctx, host::VariableDef& def, Actions which,
                std::span<const std::string_view> methods) {
  auto list = ctx.factory.CreateActionList();
  auto& l = host::Need(list, "ActionList");
  // Iterating in reverse undoes the front insertion of Add(ref, 1, 0). For {A, B}, B is added
  // first, then A in front of it, leaving A, B.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
    l.Add(common::MakeRef(ctx.factory, std::string(*it), host::kind::kMethod), 1, 0);
  }
  // An Actions value outside the five cases attaches the new list nowhere.
  switch (which) {
    case Actions::kPreEdit:
      def.SetPreEditActions(list);
      break;
    case Actions::kPostEdit:
      def.SetPostEditActions(list);
      break;
    case Actions::kPreRead:
      def.SetPreReadActions(list);
      break;
    case Actions::kPostRead:
      def.SetPostReadActions(list);
      break;
    case Actions::kPostWrite:
      def.SetPostWriteActions(list);
      break;
  }
}

}  // namespace gnx::variables
