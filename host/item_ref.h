// Item references, item handles and the component model's item list.
#pragma once

#include <cstdint>
#include <string>

#include "host/forward.h"
#include "host/list.h"

namespace gnx::host {

// Names one item: its registered name and its kind code (see object.h).
class ItemRef : public Object {
 public:
  virtual void SetTarget(const std::string& name, std::int32_t kind) = 0;
  virtual std::string Name() const = 0;
  virtual std::int32_t GetKind() const = 0;
};

// The host's handle of one item, with views of the item's definition. A view
// that does not fit the item's kind is Nothing (nullptr).
class ItemHandle : public Object {
 public:
  virtual Ptr<ItemRef> Ref() const = 0;
  virtual Ptr<VariableDef> AsVariable() const = 0;
  virtual Ptr<MethodDef> AsMethod() const = 0;
  virtual Ptr<ArrayDef> AsArray() const = 0;
  virtual Ptr<CollectionDef> AsCollection() const = 0;
};

// The items the component registered (ComponentModel.Items).
class ItemList : public Object {
 public:
  virtual void Add(Ptr<ItemHandle> handle) = 0;
  // The handle registered for the item `ref` names; throws HostError when none is.
  virtual Ptr<ItemHandle> Item(const Ptr<ItemRef>& ref) const = 0;
  virtual std::int32_t Count() const = 0;
  // 1-based position in registration order.
  virtual Ptr<ItemHandle> At(std::int32_t position) const = 0;
};

class RefList : public List<ItemRef> {};
class ActionList : public List<ItemRef> {};

}  // namespace gnx::host
