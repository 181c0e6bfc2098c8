/*
 * Looks up the value's integer among the variable type's entries and returns that entry's
 * description, or nothing.
 */
#include "refhost/enum_text.h"

namespace gnx::refhost {

std::optional<std::string> EnumText(const host::VariableDef& def, const host::VarValue& value) {
  const auto type = def.Type();
  const auto entry = type ? type->EnumValue(value.AsInteger()) : nullptr;
  if (!entry) return std::nullopt;
  return entry->Description();
}

}  // namespace gnx::refhost
