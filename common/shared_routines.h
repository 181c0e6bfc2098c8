// Routines shared by the builders: resets of class and handling flags and the
// registration of one item name.
#pragma once

#include <string>

#include "common/build_context.h"
#include "host/factory.h"

namespace gnx::common {

// Clears class bits 0 to 12 of the variable, in ascending order.
void ClearVariableClasses(const BuildContext& ctx, host::VariableDef& def);
// Clears handling bit 0 (write), then bit 1 (read).
void ClearHandling(const BuildContext& ctx, host::VariableDef& def);
// Clears method class bits 0 to 10, in ascending order.
void ClearMethodClasses(const BuildContext& ctx, host::MethodDef& def);

// Registers one item: a fresh definition of the kind's class and a fresh
// ItemRef targeting (name, kind); the reference goes to `side_list` first when
// one is given (commands and relations), then becomes the definition's Ref,
// and the definition's Item handle is added to `model.Items`.
void RegisterItem(host::HostFactory& factory, host::IComponentModel& model, const std::string& name,
                  std::int32_t kind, host::ActionList* side_list);

// Registration of one variable name (kind 0).
void RegisterVariable(host::HostFactory& factory, host::IComponentModel& model,
                      const std::string& name);

}  // namespace gnx::common
