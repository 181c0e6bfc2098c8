/*
 * Turns a table row into a live menu. StartMenu sets the label and hangs a new item list on the
 * menu. AppendItems then walks the rows in order and makes each item through the context's
 * factory. One Conditions object, passed by reference through every row, decides visibility and
 * read-only marks, so each condition is read at most once per menu.
 */
#include "menus/menu_builder.h"

#include <string>

#include "host/host_error.h"
#include "host/item_ref.h"

namespace gnx::menus {

host::Ptr<host::MenuItemList> StartMenu(const common::BuildContext& ctx, host::MenuDef& def,
                                        std::optional<std::string_view> label) {
  // With no label the call is skipped, so whatever label the host already gave the menu stays.
  if (label) def.SetLabel(std::string(*label));
  auto list = ctx.factory.CreateMenuItemList();
  // Need stops here when the factory hands back nothing, before the list is attached.
  host::Need(list, "MenuItemList");
  def.SetItems(list);
  return list;
}

namespace {

void AppendItem(const common::BuildContext& ctx, host::MenuItemList& list, const Item& row,
                Conditions& when, When all_read_only) {
  // Visibility comes first: a hidden row makes no factory call, and its read-only conditions are
  // never read.
  if (!when.Holds(row.shown)) return;
  // The || short-circuits, so when the menu-wide mark holds the row's own condition goes unread;
  // with allReadOnly kAlways a row marked kWhgMode reads nothing.
  const bool read_only = when.Holds(all_read_only) || when.Holds(row.readOnly);
  auto item = ctx.factory.CreateMenuItem();
  auto& menu_item = host::Need(item, "MenuItem");
  if (row.resolve != nullptr) {
    // A reference that does not resolve leaves the item in place without one.
    if (auto ref = row.resolve(ctx, when)) menu_item.SetRef(ref);
  } else {
    // The row's name is copied into a new reference of the row's kind, which is a variable unless
    // the row says otherwise.
    menu_item.SetRef(common::MakeRef(ctx.factory, std::string(row.name), row.kind));
  }
  // Without a holding mark no qualifier is set at all; the item is not set to false.
  if (read_only) menu_item.SetQualifier(host::qualifier::kReadOnly, true);
  // Items go in table order, each right after it is built.
  list.Add(item, 0, 0);
}

}  // namespace

void AppendItems(const common::BuildContext& ctx, host::MenuItemList& list,
                 std::span<const Item> items, Conditions& when, When all_read_only) {
  for (const auto& row : items) AppendItem(ctx, list, row, when, all_read_only);
}

void BuildMenu(const common::BuildContext& ctx, host::MenuDef& def, const MenuRow& row) {
  // A fresh Conditions for each request, so values cached for one menu never answer for the next.
  Conditions when(ctx);
  const auto held = StartMenu(ctx, def, row.label);
  AppendItems(ctx, *held, row.items, when, row.allReadOnly);
}

}  // namespace gnx::menus
