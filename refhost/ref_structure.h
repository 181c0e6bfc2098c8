// Collections, arrays and relations in the reference host.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/structure_defs.h"
#include "refhost/ref_definition.h"
#include "refhost/ref_items.h"
#include "refhost/ref_list.h"
#include "refhost/traced.h"

namespace gnx::refhost {

class RefCollectionMember : public host::CollectionMember, public Traced {
 public:
  explicit RefCollectionMember(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "CollectionMember") {}
  std::string Name() const override { return Get("Name", name); }
  void SetName(const std::string& n) override { Put("SetName", name, n); }
  std::string Description() const override { return Get("Description", description); }
  void SetDescription(const std::string& t) override { Put("SetDescription", description, t); }
  std::string Help() const override { return Get("Help", help); }
  void SetHelp(const std::string& t) override { Put("SetHelp", help, t); }
  host::Ptr<host::ItemRef> Ref() const override { return Get("Ref", ref); }
  void SetRef(host::Ptr<host::ItemRef> r) override { Put("SetRef", ref, std::move(r)); }

  std::optional<std::string> name, description, help;
  std::optional<host::Ptr<host::ItemRef>> ref;
};

class RefArrayElement : public host::ArrayElement, public Traced {
 public:
  explicit RefArrayElement(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "ArrayElement") {}
  std::int32_t Index() const override { return Get("Index", index); }
  void SetIndex(std::int32_t i) override { Put("SetIndex", index, i); }
  std::string Description() const override { return Get("Description", description); }
  void SetDescription(const std::string& t) override { Put("SetDescription", description, t); }
  std::string Help() const override { return Get("Help", help); }
  void SetHelp(const std::string& t) override { Put("SetHelp", help, t); }
  host::Ptr<host::ItemRef> Ref() const override { return Get("Ref", ref); }
  void SetRef(host::Ptr<host::ItemRef> r) override { Put("SetRef", ref, std::move(r)); }

  std::optional<std::int32_t> index;
  std::optional<std::string> description, help;
  std::optional<host::Ptr<host::ItemRef>> ref;
};

using RefMemberList = RefList<host::MemberList, host::CollectionMember>;
using RefElementList = RefList<host::ElementList, host::ArrayElement>;
using RefRefList = RefList<host::RefList, host::ItemRef>;
using RefActionList = RefList<host::ActionList, host::ItemRef>;
using RefCollection = RefList<host::Collection, host::Object>;

class RefCollectionDef : public RefDefinition<host::CollectionDef, RefCollectionDef> {
 public:
  explicit RefCollectionDef(std::shared_ptr<CallTrace> trace);
  std::string Label() const override { return Get("Label", label); }
  void SetLabel(const std::string& t) override { Put("SetLabel", label, t); }
  host::Ptr<host::MemberList> Members() const override;
  void SetMembers(host::Ptr<host::MemberList> l) override;

  std::optional<std::string> label;
  host::Ptr<host::MemberList> members;  // the host supplies an empty list
  bool membersWritten = false;
};

class RefArrayDef : public RefDefinition<host::ArrayDef, RefArrayDef> {
 public:
  explicit RefArrayDef(std::shared_ptr<CallTrace> trace);
  std::string Label() const override { return Get("Label", label); }
  void SetLabel(const std::string& t) override { Put("SetLabel", label, t); }
  host::Ptr<host::ElementList> Elements() const override;
  void SetElements(host::Ptr<host::ElementList> l) override;

  std::optional<std::string> label;
  host::Ptr<host::ElementList> elements;  // the host supplies an empty list
  bool elementsWritten = false;
};

class RefUnitRelation : public RefDefinition<host::UnitRelation, RefUnitRelation> {
 public:
  explicit RefUnitRelation(std::shared_ptr<CallTrace> trace);
  host::Ptr<host::ItemRef> UnitVariable() const override {
    return Get("UnitVariable", unitVariable);
  }
  void SetUnitVariable(host::Ptr<host::ItemRef> r) override {
    Put("SetUnitVariable", unitVariable, std::move(r));
  }
  host::Ptr<host::RefList> Dependents() const override { return Get("Dependents", dependents); }
  void SetDependents(host::Ptr<host::RefList> l) override {
    Put("SetDependents", dependents, std::move(l));
  }

  std::optional<host::Ptr<host::ItemRef>> unitVariable;
  std::optional<host::Ptr<host::RefList>> dependents;
};

class RefRefreshRelation : public RefDefinition<host::RefreshRelation, RefRefreshRelation> {
 public:
  explicit RefRefreshRelation(std::shared_ptr<CallTrace> trace);
  host::Ptr<host::RefList> RefreshedItems() const override {
    return Get("RefreshedItems", refreshed);
  }
  void SetRefreshedItems(host::Ptr<host::RefList> l) override {
    Put("SetRefreshedItems", refreshed, std::move(l));
  }
  host::Ptr<host::RefList> TriggerItems() const override { return Get("TriggerItems", triggers); }
  void SetTriggerItems(host::Ptr<host::RefList> l) override {
    Put("SetTriggerItems", triggers, std::move(l));
  }

  std::optional<host::Ptr<host::RefList>> refreshed, triggers;
};

}  // namespace gnx::refhost
