// Menu and method definitions.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/flag_set.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"

namespace gnx::host {

// Menu item qualifiers (MenuItem::SetQualifier).
namespace qualifier {
inline constexpr std::int32_t kReadOnly = 1;
}  // namespace qualifier

class MenuItem : public Object {
 public:
  virtual Ptr<ItemRef> Ref() const = 0;
  virtual void SetRef(Ptr<ItemRef> ref) = 0;
  virtual void SetQualifier(std::int32_t code, bool on) = 0;
  virtual bool Qualifier(std::int32_t code) const = 0;
};

class MenuItemList : public List<MenuItem> {};

class MenuDef : public Definition {
 public:
  virtual std::string Label() const = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual Ptr<MenuItemList> Items() const = 0;
  virtual void SetItems(Ptr<MenuItemList> items) = 0;
};

class MethodDef : public Definition {
 public:
  virtual std::string Label() const = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual std::string Help() const = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual Ptr<MethodClassSet> Class() const = 0;
  virtual bool Validity() const = 0;
  virtual void SetValidity(bool valid) = 0;
};

}  // namespace gnx::host
