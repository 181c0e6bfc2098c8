// Menu and method definitions in the reference host.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/menu_def.h"
#include "refhost/ref_definition.h"
#include "refhost/ref_items.h"
#include "refhost/ref_list.h"
#include "refhost/traced.h"

namespace gnx::refhost {

class RefMenuItem : public host::MenuItem, public Traced {
 public:
  explicit RefMenuItem(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "MenuItem") {}
  host::Ptr<host::ItemRef> Ref() const override { return Get("Ref", ref); }
  void SetRef(host::Ptr<host::ItemRef> r) override { Put("SetRef", ref, std::move(r)); }
  void SetQualifier(std::int32_t code, bool on) override;
  bool Qualifier(std::int32_t code) const override;

  std::optional<host::Ptr<host::ItemRef>> ref;
  std::map<std::int32_t, bool> qualifiers;  // qualifiers written, with their value
};

using RefMenuItemList = RefList<host::MenuItemList, host::MenuItem>;

class RefMenuDef : public RefDefinition<host::MenuDef, RefMenuDef> {
 public:
  explicit RefMenuDef(std::shared_ptr<CallTrace> trace);
  std::string Label() const override { return Get("Label", label); }
  void SetLabel(const std::string& t) override { Put("SetLabel", label, t); }
  host::Ptr<host::MenuItemList> Items() const override;
  void SetItems(host::Ptr<host::MenuItemList> l) override;

  std::optional<std::string> label;
  host::Ptr<host::MenuItemList> items;  // the host supplies an empty list
  bool itemsWritten = false;
};

class RefMethodDef : public RefDefinition<host::MethodDef, RefMethodDef> {
 public:
  RefMethodDef(std::shared_ptr<CallTrace> trace, bool initial_validity);
  std::string Label() const override { return Get("Label", label); }
  void SetLabel(const std::string& t) override { Put("SetLabel", label, t); }
  std::string Help() const override { return Get("Help", help); }
  void SetHelp(const std::string& t) override { Put("SetHelp", help, t); }
  host::Ptr<host::MethodClassSet> Class() const override;
  bool Validity() const override;
  void SetValidity(bool v) override { Put("SetValidity", validityWritten, v); }

  std::optional<std::string> label, help;
  std::shared_ptr<RefFlagSet> classes;
  bool initialValidity;
  std::optional<bool> validityWritten;
};

}  // namespace gnx::refhost
