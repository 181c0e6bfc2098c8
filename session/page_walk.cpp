/*
 * Walks a menu of the description through ComputeMenu and the menus nested in it. It either lists
 * the menu's variables once each, or builds a PageMenu tree whose items are evaluated from the
 * host's attributes, validity and current values. Unit variables come from the `units_` member,
 * both for the list of units and for each item's shown unit. Nothing here is sent to the device;
 * every value and text comes from the host's kernel and data model.
 */
#include "session/page_walk.h"

#include <algorithm>

#include "refhost/menu_contents.h"
#include "refhost/ref_variable.h"
#include "session/write_handling.h"

namespace gnx::tools {

namespace {

namespace k = host::kind;

// Menus nest at most this deep on a page; deeper ones are left out.
constexpr int kMostDepth = 4;

}  // namespace

std::vector<std::string> PageWalk::Variables(const std::string& menu) {
  std::vector<std::string> out;
  // `seen_` is cleared on each call, so a reused walker starts every listing fresh.
  seen_.clear();
  Collect(menu, 0, out);
  return out;
}

void PageWalk::Collect(const std::string& menu, int depth, std::vector<std::string>& out) {
  // Depths 0 to 4 are collected, the top menu plus four levels of nesting. A menu already seen is
  // skipped, which also stops cycles.
  if (depth > kMostDepth || !seen_.insert(menu).second) return;
  for (const auto& [name, kind, read_only] : refhost::ComputeMenu(host_, menu).items) {
    if (kind == k::kVariable) {
      // The linear search keeps each variable only at its first position in menu order.
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    } else if (kind == k::kMenu) {
      Collect(name, depth + 1, out);
    }
  }
}

std::vector<std::string> PageWalk::Units(const std::vector<std::string>& variables) const {
  std::vector<std::string> units;
  for (const auto& v : variables) {
    auto unit = units_.UnitVariable(v);
    // Variables without a unit variable add nothing, and a unit shared by several variables is
    // listed once.
    if (unit && std::find(units.begin(), units.end(), *unit) == units.end()) {
      units.push_back(*unit);
    }
  }
  return units;
}

PageMenu PageWalk::Menu(const std::string& menu, int depth) {
  PageMenu page;
  const auto contents = refhost::ComputeMenu(host_, menu);
  page.menu = menu;
  page.label = contents.label;
  for (const auto& [name, kind, read_only] : contents.items) {
    // At depth 4 a nested menu is dropped. Unlike Collect there is no `seen_` check, so a menu
    // reached twice appears twice in the tree. Kinds other than menu and variable are skipped.
    if (kind == k::kMenu && depth < kMostDepth) {
      page.items.emplace_back(Menu(name, depth + 1));
    } else if (kind == k::kVariable) {
      if (auto item = Item(name, read_only)) page.items.emplace_back(std::move(*item));
    }
  }
  return page;
}

std::optional<PageItem> PageWalk::Item(const std::string& name, bool menu_read_only) {
  auto obj = host_.NewVariable(name);
  // The attributes are computed before the validity, and an item that is not valid now is left
  // out.
  host_.dataModel->ComputeVarAttrs(host_.kernel, host_.componentModel, name, obj);
  const bool valid =
      host_.dataModel->ComputeVarValidity(host_.kernel, host_.componentModel, name, obj);
  if (!valid) return std::nullopt;
  const auto* def = dynamic_cast<const refhost::RefVariableDef*>(obj.get());
  // An object that is not a RefVariableDef is also left out.
  if (def == nullptr) return std::nullopt;
  PageItem item{.name = name, .label = def->label, .state = session_.State(name)};
  item.value = host_.kernel->Value(name);
  item.text = EnumText(*def, item.value);
  // A real gets its display-format text only when it has no enumeration text.
  if (item.text.empty() && item.value.IsReal()) item.shown = RealText(*def, item.value.AsNumber());
  // A unit variable takes precedence over a constant unit. Its text is the enumeration text of its
  // current value, and `unit` stays empty if its object is not a RefVariableDef.
  if (auto unit = units_.UnitVariable(name)) {
    auto unit_obj = host_.NewVariable(*unit);
    host_.dataModel->ComputeVarAttrs(host_.kernel, host_.componentModel, *unit, unit_obj);
    const auto* unit_def = dynamic_cast<const refhost::RefVariableDef*>(unit_obj.get());
    if (unit_def != nullptr) item.unit = EnumText(*unit_def, host_.kernel->Value(*unit));
  } else if (def->constantUnit) {
    item.unit = *def->constantUnit;
  }
  const bool writable = refhost::WriteHandled(*def);
  item.readOnly = menu_read_only || !writable;
  if (item.readOnly) {
    // The menu marks an item read-only in WHG mode, or always (offline,
    // what only the device knows).
    const auto reason = session_.ReadOnlyReason(name);
    // When the menu marks the item, any reason other than WHG is reported as plain kReadOnly.
    // Otherwise the session's reason for a non-writable handling is kept.
    item.why =
        menu_read_only && reason != refhost::Word::kReadOnlyWhg ? refhost::Word::kReadOnly : reason;
  }
  return item;
}

}  // namespace gnx::tools
