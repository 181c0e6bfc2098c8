// The text an enumerated variable's definition gives one of its values.
#pragma once

#include <optional>
#include <string>

#include "host/var_value.h"
#include "host/variable_def.h"

namespace gnx::refhost {

// The entry's description, whole; nothing when the definition has no type or
// no entry for the value.
std::optional<std::string> EnumText(const host::VariableDef& def, const host::VarValue& value);

}  // namespace gnx::refhost
