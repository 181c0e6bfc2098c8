// Resolution of the fields whose variable is found through the kernel when
// the command is computed. A field that cannot be resolved gets no reference;
// the error log receives the reason with the field's source position.
#pragma once

#include <string_view>

#include "commands/command_table.h"

namespace gnx::commands {

// The variable behind member `member` of dynamic_variables[1].
host::Ptr<host::ItemRef> ResolvePrimaryMember(const common::BuildContext& ctx,
                                              std::string_view member, const Position& at);

// The item behind the element of `array` that the current value of
// `index_variable` selects.
host::Ptr<host::ItemRef> ResolveSelectedElement(const common::BuildContext& ctx,
                                                std::string_view array,
                                                std::string_view index_variable,
                                                const Position& at);

}  // namespace gnx::commands
