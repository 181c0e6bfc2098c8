/*
 * Turns rows of host-only variables into builders. AddLocalVariables registers one callback per
 * row, and the host runs it later as BuildLocalVariable. That function fills the host's definition
 * step by step, and BuildType picks whether the type lives on a new VarType or on the host's own.
 */
#include "variables/local_variable.h"

#include <string>

namespace gnx::variables {

namespace {

// UNSIGNED counts as numeric for defaults, formats and limits, but NeedsNewType leaves it on the
// host's type.
bool IsNumeric(std::int32_t code) {
  return code == host::type_code::kFloat || code == host::type_code::kInteger ||
         code == host::type_code::kUnsigned;
}

bool NeedsNewType(std::int32_t code) {
  return code == host::type_code::kFloat || code == host::type_code::kInteger;
}

}  // namespace

void ApplyHandling(const common::BuildContext& ctx, host::VariableDef& def, Handling handling) {
  switch (handling) {
    case Handling::kDefault:
      break;
    case Handling::kRead:
      SetAccess(ctx, def, true, false);
      break;
    case Handling::kReadWrite:
      SetAccess(ctx, def, true, true);
      break;
  }
}

void BuildType(const common::BuildContext& ctx, host::VariableDef& def, const TypeAttrs& attrs) {
  // FLOAT and INTEGER get a fresh type. UNSIGNED, ENUMERATED and every other code reuse the
  // host's.
  const auto held = NeedsNewType(attrs.code) ? NewType(ctx, def) : HostType(def);
  auto& type = *held;
  type.SetTypeCode(attrs.code);
  // A size of 0 means unset, so the host's size stays, as on FLOAT rows.
  if (attrs.size != 0) type.SetSize(attrs.size);
  if (IsNumeric(attrs.code)) {
    // Defaults come first so that the row's own formats and limits, set after them, override them.
    NumericDefaults(type);
    type.SetArithmeticOptions(0);
    if (attrs.displayFormat) type.SetDisplayFormat(std::string(*attrs.displayFormat));
    if (attrs.editFormat) type.SetEditFormat(std::string(*attrs.editFormat));
    if (attrs.min) type.SetMinValue(0, *attrs.min);
    if (attrs.max) type.SetMaxValue(0, *attrs.max);
  }
  if (attrs.code == host::type_code::kEnumerated) SetEntries(ctx, type, attrs.entries);
}

void BuildLocalVariable(const common::BuildContext& ctx, host::VariableDef& def,
                        const LocalVariable& row) {
  SetClasses(ctx, def, {row.classBit});
  ApplyHandling(ctx, def, row.handling);
  if (row.label) def.SetLabel(std::string(*row.label));
  if (row.help) def.SetHelp(std::string(*row.help));
  BuildType(ctx, def, row.type);
  if (!row.postEdit.empty()) SetActions(ctx, def, Actions::kPostEdit, row.postEdit);
}

void AddLocalVariables(common::BuilderSet& set, std::span<const LocalVariable> rows) {
  for (const auto& row : rows) {
    // The callback captures a pointer into rows rather than a copy, so every row must outlive the
    // set.
    const LocalVariable* r = &row;
    set.AddVariable(
        std::string(row.name),
        [r](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildLocalVariable(ctx, def, *r);
        },
        LeaveValidity);
  }
}

}  // namespace gnx::variables
