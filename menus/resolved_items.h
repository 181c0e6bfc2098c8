// Menu items whose reference the kernel resolves when the menu is requested.
#pragma once

#include "common/build_context.h"
#include "host/item_ref.h"
#include "menus/menu_conditions.h"

namespace gnx::menus {

// Element 1 of the array hart_var. When the kernel resolves nothing, the error
// log receives the element's source position (which depends on WHG mode).
host::Ptr<host::ItemRef> HartVarElement1(const common::BuildContext& ctx, Conditions& when);

// The members TAG and ADDRESSNr of the collection DTMData. When the kernel
// resolves nothing, the error log receives "DTMData.<member>: reference
// evaluates to Nothing".
host::Ptr<host::ItemRef> DtmDataTag(const common::BuildContext& ctx, Conditions& when);
host::Ptr<host::ItemRef> DtmDataAddress(const common::BuildContext& ctx, Conditions& when);

}  // namespace gnx::menus
