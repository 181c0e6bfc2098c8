// The generic menu builder: label, a new item list, then one menu item per
// table row whose condition holds.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "common/build_context.h"
#include "host/menu_def.h"
#include "menus/menu_conditions.h"
#include "menus/menu_table.h"

namespace gnx::menus {

// The label when the menu has one, then a new, empty MenuItemList attached to
// the menu. The caller keeps the returned list while it fills it: a host may
// hand out a new wrapper object for it.
host::Ptr<host::MenuItemList> StartMenu(const common::BuildContext& ctx, host::MenuDef& def,
                                        std::optional<std::string_view> label);

// For each row in order whose `shown` condition holds: a new MenuItem, its
// reference (a new ItemRef naming the row's target, or the resolved one),
// READ_ONLY when `allReadOnly` or the row's own mark holds, then the append
// with Add(item, 0, 0). A condition is read before the first item that needs it.
void AppendItems(const common::BuildContext& ctx, host::MenuItemList& list,
                 std::span<const Item> items, Conditions& when, When allReadOnly = When::kNever);

// A whole menu from its row.
void BuildMenu(const common::BuildContext& ctx, host::MenuDef& def, const MenuRow& row);

}  // namespace gnx::menus
