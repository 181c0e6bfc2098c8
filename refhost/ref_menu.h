// Menu and method definitions in the reference host.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/menu_def.h"
#include "refhost/ref_definition.h"
#include "refhost/ref_items.h"
#include "refhost/ref_list.h"
#include "refhost/ref_property.h"
#include "refhost/traced.h"

namespace gnx::refhost {

// A traced menu item that has the properties of the menu item list plus qualifier flags, each code
// keeping the value last passed for it.
class RefMenuItem : public host::MenuItem, public Traced {
 public:
  explicit RefMenuItem(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "MenuItem") {}
  GNX_MENU_ITEM_PROPERTIES(GNX_REF_PROPERTY)
  void SetQualifier(std::int32_t code, bool on) override {
    SetFlagOf("SetQualifier", qualifiers, code, on);
  }
  bool Qualifier(std::int32_t code) const override { return FlagOf("Qualifier", qualifiers, code); }

  Flags qualifiers;  // qualifiers written, with their value
};

using RefMenuItemList = RefList<host::MenuItemList, host::MenuItem>;

GNX_REF_PROPERTY_DEFINITION(MenuDef, host::kind::kMenu, GNX_MENU_DEF_PROPERTIES)

class RefMethodDef : public RefDefinition<host::MethodDef, RefMethodDef> {
 public:
  // initial_validity is what Validity answers until SetValidity writes a value.
  RefMethodDef(std::shared_ptr<CallTrace> trace, bool initial_validity);
  GNX_METHOD_DEF_PROPERTIES(GNX_REF_PROPERTY)
  host::Ptr<host::MethodClassSet> Class() const override;
  bool Validity() const override;
  // Once set, the written value answers every later Validity call, and nothing here clears it back
  // to the initial one.
  void SetValidity(bool v) override { Put("SetValidity", validityWritten, v); }

  // Made with the definition under the trace name MethodClassSet; Class hands out this same
  // object, so flags set through it land here.
  std::shared_ptr<RefFlagSet> classes;
  bool initialValidity;
  std::optional<bool> validityWritten;
};

}  // namespace gnx::refhost
