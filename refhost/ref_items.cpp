/*
 * Implements item references, item handles, the item list and flag sets. An ItemRef holds an
 * optional name and kind, and TargetOf turns a reference of this host into that pair or throws.
 * The item list keeps handles in registration order for Count, At and Names, and a map by (name,
 * kind) for Item and Find. Handles give typed views only for their own kind, taking the definition
 * they were given or building it from their source on first use.
 */
#include "refhost/ref_items.h"

#include <set>

#include "host/host_error.h"
#include "host/menu_def.h"
#include "host/structure_defs.h"
#include "host/variable_def.h"

namespace gnx::refhost {

void RefItemRef::SetTarget(const std::string& n, std::int32_t k) {
  Rec("SetTarget", n, k);
  name = n;
  kind = k;
}
std::string RefItemRef::Name() const { return Get("Name", name); }
std::int32_t RefItemRef::GetKind() const { return Get("GetKind", kind, -1); }

RefItemHandle::RefItemHandle(std::shared_ptr<CallTrace> trace, std::shared_ptr<host::ItemRef> r,
                             std::int32_t k, std::shared_ptr<host::Object> definition,
                             DefinitionSource source)
    : Traced(std::move(trace), "ItemHandle"),
      ref(std::move(r)),
      kind(k),
      definition_(std::move(definition)),
      source_(std::move(source)) {}

std::shared_ptr<host::Object> RefItemHandle::Definition() const {
  // The source runs on the first call and its result is kept; if it returns null, the next call
  // runs it again.
  if (!definition_ && source_) definition_ = source_();
  return definition_;
}

host::Ptr<host::ItemRef> RefItemHandle::Ref() const {
  Rec("Ref");
  return ref;
}

namespace {
template <class Def>
host::Ptr<Def> View(const RefItemHandle& h, std::int32_t wanted) {
  // The kind is checked first, so asking a method handle AsVariable gives null without running the
  // source; a definition of another type also gives null.
  if (h.kind != wanted) return nullptr;
  return std::dynamic_pointer_cast<Def>(h.Definition());
}
}  // namespace

host::Ptr<host::VariableDef> RefItemHandle::AsVariable() const {
  Rec("AsVariable");
  return View<host::VariableDef>(*this, host::kind::kVariable);
}
host::Ptr<host::MethodDef> RefItemHandle::AsMethod() const {
  Rec("AsMethod");
  return View<host::MethodDef>(*this, host::kind::kMethod);
}
host::Ptr<host::ArrayDef> RefItemHandle::AsArray() const {
  Rec("AsArray");
  return View<host::ArrayDef>(*this, host::kind::kArray);
}
host::Ptr<host::CollectionDef> RefItemHandle::AsCollection() const {
  Rec("AsCollection");
  return View<host::CollectionDef>(*this, host::kind::kCollection);
}

std::pair<std::string, std::int32_t> TargetOf(const host::Ptr<host::ItemRef>& ref) {
  auto* r = dynamic_cast<const RefItemRef*>(ref.get());
  // Both a null reference and one of another implementation throw kNullObject, only with different
  // texts.
  if (r == nullptr) {
    throw host::HostError(host::error::kNullObject,
                          ref ? "ItemRef of another host" : "ItemRef is Nothing");
  }
  // A reference whose name or kind was never set throws kInvalidArgument.
  if (!r->name || !r->kind) {
    throw host::HostError(host::error::kInvalidArgument, r->TraceName() + " has no target");
  }
  return {*r->name, *r->kind};
}

void RefItemList::Add(host::Ptr<host::ItemHandle> handle) {
  Rec("Add", handle);
  auto h = std::dynamic_pointer_cast<RefItemHandle>(handle);
  // This check and TargetOf below throw before anything is stored, so handles and index_ stay in
  // step.
  if (!h) throw host::HostError(host::error::kNullObject, "ItemList.Add: no handle of this host");
  auto key = TargetOf(h->ref);
  handles.push_back(h);
  index_[key] = h;  // a later registration of the same item replaces the earlier one
}

std::vector<std::string> RefItemList::Names(std::int32_t kind) const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  // Scans handles rather than index_, so names come in registration order; registering a, b, a
  // under one kind gives a, b.
  for (const auto& h : handles) {
    auto [name, k] = TargetOf(h->ref);
    if (k == kind && seen.insert(name).second) out.push_back(std::move(name));
  }
  return out;
}

host::Ptr<host::ItemHandle> RefItemList::Item(const host::Ptr<host::ItemRef>& ref) const {
  Rec("Item", ref);
  auto [name, kind] = TargetOf(ref);
  auto h = Find(name, kind);
  // Unlike Find, which gives null, Item throws kNotFound for an unregistered target.
  if (!h) {
    throw host::HostError(host::error::kNotFound,
                          "no item '" + name + "' of kind " + std::to_string(kind));
  }
  return h;
}

std::int32_t RefItemList::Count() const {
  Rec("Count");
  return static_cast<std::int32_t>(handles.size());
}

host::Ptr<host::ItemHandle> RefItemList::At(std::int32_t position) const {
  Rec("At", position);
  // Positions are one-based: At(1) is the first handle, and At(0) or At(Count() + 1) throws.
  if (position < 1 || position > static_cast<std::int32_t>(handles.size())) {
    throw host::HostError(host::error::kInvalidArgument,
                          "ItemList: no item at position " + std::to_string(position));
  }
  return handles[static_cast<std::size_t>(position - 1)];
}

std::shared_ptr<RefItemHandle> RefItemList::Find(const std::string& name, std::int32_t kind) const {
  auto it = index_.find({name, kind});
  return it == index_.end() ? nullptr : it->second;
}

void RefFlagSet::SetFlag(std::int32_t n, bool value) {
  Rec("SetFlag", n, value);
  // written keeps every flag ever set, even to false: SetFlag(3, true) then SetFlag(3, false)
  // leaves 3 in written but not in on.
  written.insert(n);
  if (value) {
    on.insert(n);
  } else {
    on.erase(n);
  }
}

bool RefFlagSet::Flag(std::int32_t n) const {
  Rec("Flag", n);
  return on.contains(n);
}

}  // namespace gnx::refhost
