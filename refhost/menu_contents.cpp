/*
 * Builds a MenuContents by having the component fill a fresh menu definition through
 * ComputeMenuAttrs, then reading back the label and item references it wrote.
 */
#include "refhost/menu_contents.h"

#include "host/menu_def.h"
#include "refhost/ref_menu.h"

namespace gnx::refhost {

namespace {
constexpr std::int32_t kReadOnly = 1;  // the menu-item qualifier
}  // namespace

MenuContents ComputeMenu(RefHost& host, const std::string& name) {
  auto def = host.NewMenu(name);
  host.dataModel->ComputeMenuAttrs(host.kernel, host.componentModel, name, def);
  // The trace is suspended only after ComputeMenuAttrs, so the component's call is recorded but
  // the host's own reading of the menu is not.
  CallTrace::Suspension quiet(*host.trace);
  MenuContents out;
  if (const auto* m = dynamic_cast<const RefMenuDef*>(def.get()); m != nullptr)
    out.label = m->label;
  const auto items = def ? def->Items() : nullptr;
  // Positions run from 1 to Count() inclusive; a null definition or item list gives an empty item
  // vector.
  for (std::int32_t i = 1; items && i <= items->Count(); ++i) {
    auto item = items->Item(i);
    auto ref = item ? item->Ref() : nullptr;
    if (ref) out.items.push_back({ref->Name(), ref->GetKind(), item->Qualifier(kReadOnly)});
  }
  return out;
}

}  // namespace gnx::refhost
