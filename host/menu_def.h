// Menu and method definitions.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/flag_set.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"
#include "host/property.h"

namespace gnx::host {

// Menu item qualifiers (MenuItem::SetQualifier).
namespace qualifier {
// The code passed to MenuItem::SetQualifier and Qualifier to mark an item read-only.
inline constexpr std::int32_t kReadOnly = 1;
}  // namespace qualifier

class MenuItem : public Object {
 public:
  GNX_MENU_ITEM_PROPERTIES(GNX_HOST_PROPERTY)
  virtual void SetQualifier(std::int32_t code, bool on) = 0;
  virtual bool Qualifier(std::int32_t code) const = 0;
};

class MenuItemList : public List<MenuItem> {};

// Being a Definition, it carries the item reference properties and the host's handle of the menu.
class MenuDef : public Definition {
 public:
  GNX_MENU_DEF_PROPERTIES(GNX_HOST_PROPERTY)
};

class MethodDef : public Definition {
 public:
  // Class() gives the method's class flags, a FlagSet that is set and read by flag number.
  GNX_METHOD_DEF_PROPERTIES(GNX_HOST_PROPERTY)
  virtual Ptr<MethodClassSet> Class() const = 0;
};

}  // namespace gnx::host
