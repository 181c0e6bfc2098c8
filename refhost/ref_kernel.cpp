/*
 * Answers requests for item definitions and variable values over the item list it shares with the
 * host. Values set through SetValue live in values_, an overlay can shadow them and a watch sees
 * each lookup; arrays and collections can be replaced whole. Build has the data model compute a
 * definition against an internal component model and may reuse kept definitions from cache_. It
 * hands a half-built definition to a builder that asks for the item it is building. Handles from
 * HandleFor build only when a view is asked for and hold the kernel weakly.
 */
#include "refhost/ref_kernel.h"

#include "host/host_error.h"
#include "refhost/ref_structure.h"
#include "refhost/ref_variable.h"
#include "server/dd_data_model.h"

namespace gnx::refhost {

namespace k = host::kind;

namespace {

// Marks one item as being built for as long as it lives, so a builder that
// asks for the item it is building gets the half-built definition instead of
// an endless recursion.
class BuildGuard {
 public:
  // Guards nest on the call stack, so each destructor pops the key its own constructor pushed;
  // copying is deleted so one push is never popped twice.
  BuildGuard(std::vector<DefinitionCache::Key>& building, DefinitionCache::Key key)
      : building_(building) {
    building_.push_back(std::move(key));
  }
  ~BuildGuard() { building_.pop_back(); }
  BuildGuard(const BuildGuard&) = delete;
  BuildGuard& operator=(const BuildGuard&) = delete;

 private:
  std::vector<DefinitionCache::Key>& building_;
};

class DepthGuard {
 public:
  // depth_ binds to the counter itself, which ++depth returns; the counter drops back on scope
  // exit, also when the build throws.
  explicit DepthGuard(int& depth) : depth_(++depth) {}
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

// items_ copies the parameter before internalModel_ moves from it, which needs items_ initialized
// first.
RefKernel::RefKernel(std::shared_ptr<RefFactory> factory,
                     std::shared_ptr<server::DDDataModel> model, std::shared_ptr<RefItemList> items)
    : Traced(factory->Trace(), "Kernel", false),
      factory_(std::move(factory)),
      model_(std::move(model)),
      items_(items),
      internalModel_(std::make_shared<RefComponentModel>(factory_->Trace(), std::move(items))) {}

bool RefKernel::IsRegistered(const std::string& name, std::int32_t kind) const {
  return items_->Find(name, kind) != nullptr;
}

std::vector<std::string> RefKernel::RegisteredNames(std::int32_t kind) const {
  return items_->Names(kind);
}

void RefKernel::RequireRegistered(const std::string& name, std::int32_t kind) const {
  if (!IsRegistered(name, kind)) {
    throw host::HostError(host::error::kNotFound,
                          "unknown item '" + name + "' of kind " + std::to_string(kind));
  }
}

void RefKernel::SetValue(const std::string& name, const host::VarValue& value) {
  RequireRegistered(name, k::kVariable);
  // With a journal active, the name and its previous value are saved before the overwrite; Value
  // may build the variable when nothing is stored yet.
  if (journal_ != nullptr) journal_->emplace_back(name, Value(name));
  values_[name] = value;
  ++changes_;
}

std::optional<host::VarValue> RefKernel::Effective(const std::string& name) {
  // An overlay answer wins and skips the watch; otherwise the watch sees the name before values_
  // is read, and nullopt means no value anywhere.
  if (overlay_) {
    if (auto over = overlay_(name)) return over;
  }
  if (watch_) watch_(name);
  auto it = values_.find(name);
  if (it != values_.end()) return it->second;
  return std::nullopt;
}

bool RefKernel::Building(const Key& key) const {
  return std::find(building_.begin(), building_.end(), key) != building_.end();
}

host::VarValue RefKernel::Value(const std::string& name) {
  if (auto v = Effective(name)) {
    cache_.NoteRead(name, v);
    return *v;
  }
  // With no value, the variable is built and its value taken, which Make sets to an empty text or
  // a default value.
  auto def = std::dynamic_pointer_cast<RefVariableDef>(Build(name, k::kVariable));
  return def ? def->value : host::VarValue{};
}

void RefKernel::Reset() {
  values_.clear();
  // Kept definitions stay: each is checked against the values when asked
  // for, unless it may have been built with a replaced array or collection.
  if (!arrays_.empty() || !collections_.empty()) cache_.Clear();
  arrays_.clear();
  collections_.clear();
  ++changes_;
  internalModel_->errorLog->texts.clear();
}

void RefKernel::ReplaceArray(const std::string& name, host::Ptr<host::ArrayDef> def) {
  RequireRegistered(name, k::kArray);
  arrays_[name] = std::move(def);
  // Any kept definition may have been built from the old array, so the whole cache is dropped.
  cache_.Clear();
}

void RefKernel::ReplaceCollection(const std::string& name, host::Ptr<host::CollectionDef> def) {
  RequireRegistered(name, k::kCollection);
  collections_[name] = std::move(def);
  cache_.Clear();
}

std::shared_ptr<host::Object> RefKernel::Make(const std::string& name, std::int32_t kind,
                                              bool compute) {
  const auto self = shared_from_this();
  // The item must be registered here; Build ensures it through RequireRegistered.
  const auto ref = items_->Find(name, kind)->ref;
  switch (kind) {
    case k::kVariable: {
      auto def = std::make_shared<RefVariableDef>(factory_->Trace(), factory_->InitialValidity());
      // The variable gets a reference of its own with name and kind set, not the registered one.
      auto own_ref = std::make_shared<RefItemRef>(factory_->Trace());
      own_ref->name = name;
      own_ref->kind = k::kVariable;
      def->ref = own_ref;
      const auto value = Effective(name);
      cache_.NoteRead(name, value);
      def->value = value.value_or(host::VarValue{});
      if (!compute) return def;  // half-built: the value is all there is
      host::Ptr<host::VariableDef> obj = def;
      model_->ComputeVarAttrs(self, internalModel_, name, obj);
      // With no stored value, the value left by the computation is replaced: a packed-ASCII
      // variable gets an empty string, any other type a default VarValue.
      if (!value) {
        auto* type = dynamic_cast<RefVarType*>(def->type.get());
        const bool text = type != nullptr && type->typeCode == host::type_code::kPackedAscii;
        def->value = text ? host::VarValue(std::string()) : host::VarValue{};
      }
      return def;
    }
    case k::kArray: {
      host::Ptr<host::ArrayDef> def = factory_->CreateArrayDef();
      def->SetRef(ref);
      if (compute) model_->ComputeArrayAttrs(self, internalModel_, name, def);
      return def;
    }
    case k::kCollection: {
      host::Ptr<host::CollectionDef> def = factory_->CreateCollectionDef();
      def->SetRef(ref);
      if (compute) model_->ComputeCollectionAttrs(self, internalModel_, name, def);
      return def;
    }
    case k::kMethod: {
      host::Ptr<host::MethodDef> def = factory_->CreateMethodDef();
      def->SetRef(ref);
      if (compute) model_->ComputeMethodAttrs(self, internalModel_, name, def);
      return def;
    }
    // Reached from Build only for commands, since Build returns earlier for kinds other than
    // variable, array, collection, method and command.
    default: {
      host::Ptr<host::CommandDef> def = factory_->CreateCommandDef();
      def->SetRef(ref);
      if (compute) model_->ComputeCmdAttrs(self, internalModel_, name, def);
      return def;
    }
  }
}

std::shared_ptr<host::Object> RefKernel::Build(const std::string& name, std::int32_t kind) {
  RequireRegistered(name, kind);
  // The whole build, including nested builds it causes, runs with the trace suspended.
  CallTrace::Suspension quiet(*factory_->Trace());
  switch (kind) {
    case k::kVariable:
    case k::kMethod:
    case k::kCommand:
      break;
    case k::kArray:
      // A replaced array or collection is returned as stored, never computed or kept in the cache.
      if (auto it = arrays_.find(name); it != arrays_.end()) return it->second;
      break;
    case k::kCollection:
      if (auto it = collections_.find(name); it != collections_.end()) return it->second;
      break;
    default:
      // Items without a view (menus, relations): the registered definition.
      return items_->Find(name, kind)->Definition();
  }
  Key key{name, kind};
  // Methods are never put on building_, so they never get a half-built definition.
  const bool guarded = kind != k::kMethod;
  // A guarded item asked for while it is being built gets a definition made without computing
  // attributes, and the cache is told so first.
  if (guarded && Building(key)) {
    cache_.NoteHalfBuilt(key);
    return Make(name, kind, false);
  }
  auto& trace = *factory_->Trace();
  // Reuse happens only with keeping on and either the trace off or a nested build, so an outermost
  // build with the trace on always computes afresh; a reused definition's trace ids go to SkipIds.
  if (keep_ && (!trace.On() || depth_ > 0)) {
    if (auto [def, ids] = cache_.Reuse(key, *this); def) {
      trace.SkipIds(ids);
      return def;
    }
  }
  // The kernel's own error log keeps the texts of one outermost build only.
  if (depth_ == 0) internalModel_->errorLog->texts.clear();
  std::optional<DefinitionCache::Build> record;
  // The record starts from the trace's last id and is declared before the guards, so it outlives
  // them; Finish runs only if Make returns.
  if (keep_) record.emplace(cache_, key, trace.LastId(), guarded);
  DepthGuard depth(depth_);
  std::optional<BuildGuard> guard;
  if (guarded) guard.emplace(building_, key);
  auto def = Make(name, kind, true);
  if (record) record->Finish(def, trace.LastId());
  return def;
}

host::Ptr<host::VariableDef> RefKernel::GetVariable(const host::Ptr<host::ItemRef>& ref) {
  Rec("GetVariable", ref);
  return std::dynamic_pointer_cast<host::VariableDef>(Definition(ref, k::kVariable, "a variable"));
}

host::Ptr<host::ArrayDef> RefKernel::GetArray(const host::Ptr<host::ItemRef>& ref) {
  Rec("GetArray", ref);
  return std::dynamic_pointer_cast<host::ArrayDef>(Definition(ref, k::kArray, "an array"));
}

host::Ptr<host::CollectionDef> RefKernel::GetCollection(const host::Ptr<host::ItemRef>& ref) {
  Rec("GetCollection", ref);
  return std::dynamic_pointer_cast<host::CollectionDef>(
      Definition(ref, k::kCollection, "a collection"));
}

host::Ptr<host::MethodDef> RefKernel::GetMethod(const host::Ptr<host::ItemRef>& ref) {
  Rec("GetMethod", ref);
  return std::dynamic_pointer_cast<host::MethodDef>(Definition(ref, k::kMethod, "a method"));
}

std::shared_ptr<host::Object> RefKernel::Definition(const host::Ptr<host::ItemRef>& ref,
                                                    std::int32_t kind, const char* what) {
  auto [name, named_kind] = TargetOf(ref);
  // A ref naming a variable passed to GetArray, say, throws kInvalidArgument before anything is
  // built.
  if (named_kind != kind) {
    throw host::HostError(host::error::kInvalidArgument, "'" + name + "' is not named as " + what);
  }
  return Build(name, kind);
}

std::shared_ptr<host::ItemHandle> RefKernel::HandleFor(const host::Ptr<host::ItemRef>& target) {
  auto* r = dynamic_cast<const RefItemRef*>(target.get());
  // Null for a foreign or targetless reference and for an unregistered target, so callers get null
  // rather than an exception.
  if (r == nullptr || !r->name || !r->kind) return nullptr;
  auto registered = items_->Find(*r->name, *r->kind);
  if (!registered) return nullptr;
  // The source holds the kernel weakly, so a handle does not keep it alive, and once the kernel is
  // gone the definition is null; the handle carries the registered reference.
  std::weak_ptr<RefKernel> self = shared_from_this();
  const std::string name = *r->name;
  const std::int32_t kind = *r->kind;
  return std::make_shared<RefItemHandle>(factory_->Trace(), registered->ref, kind, nullptr,
                                         [self, name, kind]() -> std::shared_ptr<host::Object> {
                                           auto kernel = self.lock();
                                           return kernel ? kernel->Build(name, kind) : nullptr;
                                         });
}

host::Ptr<host::ItemHandle> RefKernel::ResolveArrayElement(const host::Ptr<host::ArrayDef>& array,
                                                           std::int32_t index) {
  Rec("ResolveArrayElement", array, index);
  auto* def = dynamic_cast<const RefArrayDef*>(array.get());
  // An array of another implementation throws, while a foreign element list gives null.
  if (def == nullptr) throw host::HostError(host::error::kNullObject, "array view is Nothing");
  auto* list = dynamic_cast<const RefElementList*>(def->elements.get());
  if (list == nullptr) return nullptr;
  // The first element whose index matches and that has a reference wins; its handle is null when
  // that target is not registered.
  for (const auto& e : list->items) {
    auto* element = dynamic_cast<const RefArrayElement*>(e.get());
    if (element != nullptr && element->index == index && element->ref) {
      return HandleFor(*element->ref);
    }
  }
  return nullptr;
}

host::Ptr<host::ItemHandle> RefKernel::ResolveMember(
    const host::Ptr<host::CollectionDef>& collection, const std::string& name) {
  Rec("ResolveMember", collection, name);
  auto* def = dynamic_cast<const RefCollectionDef*>(collection.get());
  if (def == nullptr) {
    throw host::HostError(host::error::kNullObject, "collection view is Nothing");
  }
  auto* list = dynamic_cast<const RefMemberList*>(def->members.get());
  if (list == nullptr) return nullptr;
  for (const auto& m : list->items) {
    auto* member = dynamic_cast<const RefCollectionMember*>(m.get());
    // Members are matched by exact name, and the first with a reference wins, as for array
    // elements.
    if (member != nullptr && member->name == name && member->ref) return HandleFor(*member->ref);
  }
  return nullptr;
}

}  // namespace gnx::refhost
