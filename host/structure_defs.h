// Collections, arrays and relations.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"

namespace gnx::host {

class CollectionMember : public Object {
 public:
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual std::string Description() const = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual std::string Help() const = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual Ptr<ItemRef> Ref() const = 0;
  virtual void SetRef(Ptr<ItemRef> ref) = 0;
};

class MemberList : public List<CollectionMember> {};

class CollectionDef : public Definition {
 public:
  virtual std::string Label() const = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual Ptr<MemberList> Members() const = 0;
  virtual void SetMembers(Ptr<MemberList> members) = 0;
};

class ArrayElement : public Object {
 public:
  virtual std::int32_t Index() const = 0;
  virtual void SetIndex(std::int32_t index) = 0;
  virtual std::string Description() const = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual std::string Help() const = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual Ptr<ItemRef> Ref() const = 0;
  virtual void SetRef(Ptr<ItemRef> ref) = 0;
};

class ElementList : public List<ArrayElement> {};

class ArrayDef : public Definition {
 public:
  virtual std::string Label() const = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual Ptr<ElementList> Elements() const = 0;
  virtual void SetElements(Ptr<ElementList> elements) = 0;
};

class UnitRelation : public Definition {
 public:
  virtual Ptr<ItemRef> UnitVariable() const = 0;
  virtual void SetUnitVariable(Ptr<ItemRef> ref) = 0;
  virtual Ptr<RefList> Dependents() const = 0;
  virtual void SetDependents(Ptr<RefList> refs) = 0;
};

class RefreshRelation : public Definition {
 public:
  virtual Ptr<RefList> RefreshedItems() const = 0;
  virtual void SetRefreshedItems(Ptr<RefList> refs) = 0;
  virtual Ptr<RefList> TriggerItems() const = 0;
  virtual void SetTriggerItems(Ptr<RefList> refs) = 0;
};

}  // namespace gnx::host
