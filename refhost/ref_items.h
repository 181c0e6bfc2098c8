// Item references, handles, the item list and flag sets of the reference host.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/flag_set.h"
#include "host/item_ref.h"
#include "refhost/flag_bits.h"
#include "refhost/ref_list.h"
#include "refhost/traced.h"

namespace gnx::refhost {

class RefItemRef : public host::ItemRef, public Traced {
 public:
  explicit RefItemRef(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "ItemRef") {}
  void SetTarget(const std::string& n, std::int32_t k) override;
  std::string Name() const override;
  std::int32_t GetKind() const override;

  std::optional<std::string> name;
  std::optional<std::int32_t> kind;
};

// Builds the definition behind a handle on demand (kernel-resolved items).
using DefinitionSource = std::function<std::shared_ptr<host::Object>()>;

// A handle of one item. It is bound either to a definition object (the Item of
// a definition) or to a source that builds the item's definition when a view
// is asked for (items the kernel resolved).
class RefItemHandle : public host::ItemHandle, public Traced {
 public:
  RefItemHandle(std::shared_ptr<CallTrace> trace, std::shared_ptr<host::ItemRef> ref,
                std::int32_t kind, std::shared_ptr<host::Object> definition,
                DefinitionSource source = {});
  host::Ptr<host::ItemRef> Ref() const override;
  host::Ptr<host::VariableDef> AsVariable() const override;
  host::Ptr<host::MethodDef> AsMethod() const override;
  host::Ptr<host::ArrayDef> AsArray() const override;
  host::Ptr<host::CollectionDef> AsCollection() const override;

  std::shared_ptr<host::ItemRef> ref;
  std::int32_t kind;
  std::shared_ptr<host::Object> Definition() const;

 private:
  mutable std::shared_ptr<host::Object> definition_;
  DefinitionSource source_;
};

class RefItemList : public host::ItemList, public Traced {
 public:
  explicit RefItemList(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "ItemList") {}
  void Add(host::Ptr<host::ItemHandle> handle) override;
  host::Ptr<host::ItemHandle> Item(const host::Ptr<host::ItemRef>& ref) const override;
  std::int32_t Count() const override;
  host::Ptr<host::ItemHandle> At(std::int32_t position) const override;

  // Registered handles in order, and the lookup by (name, kind).
  std::vector<std::shared_ptr<RefItemHandle>> handles;
  std::shared_ptr<RefItemHandle> Find(const std::string& name, std::int32_t kind) const;
  // The names registered with `kind`, in the order of registration, each once.
  std::vector<std::string> Names(std::int32_t kind) const;

 private:
  std::map<std::pair<std::string, std::int32_t>, std::shared_ptr<RefItemHandle>> index_;
};

class RefFlagSet : public host::MethodClassSet, public Traced {
 public:
  RefFlagSet(std::shared_ptr<CallTrace> trace, std::string_view class_name)
      : Traced(std::move(trace), class_name) {}
  void SetFlag(std::int32_t n, bool on) override;
  bool Flag(std::int32_t n) const override;

  FlagBits on;       // flags currently set
  FlagBits written;  // flags ever written
};

// The (name, kind) an ItemRef of this host carries; throws HostError for a
// null or foreign reference.
std::pair<std::string, std::int32_t> TargetOf(const host::Ptr<host::ItemRef>& ref);

}  // namespace gnx::refhost
