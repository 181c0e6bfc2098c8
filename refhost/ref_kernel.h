// The kernel of the reference host: it holds the current value of every
// variable and answers definition requests with the definitions the component
// itself builds, at the moment of the request.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/kernel.h"
#include "refhost/definition_cache.h"
#include "refhost/ref_component_model.h"
#include "refhost/ref_factory.h"
#include "refhost/traced.h"

namespace gnx::server {
class DDDataModel;
}

namespace gnx::refhost {

class RefKernel : public host::IKernel,
                  public Traced,
                  public std::enable_shared_from_this<RefKernel>,
                  private DefinitionCache::World {
 public:
  // `items` is the registration the kernel answers from: a name the component
  // did not register is unknown to the kernel.
  RefKernel(std::shared_ptr<RefFactory> factory, std::shared_ptr<server::DDDataModel> model,
            std::shared_ptr<RefItemList> items);

  host::Ptr<host::VariableDef> GetVariable(const host::Ptr<host::ItemRef>& ref) override;
  host::Ptr<host::ArrayDef> GetArray(const host::Ptr<host::ItemRef>& ref) override;
  host::Ptr<host::CollectionDef> GetCollection(const host::Ptr<host::ItemRef>& ref) override;
  host::Ptr<host::MethodDef> GetMethod(const host::Ptr<host::ItemRef>& ref) override;
  host::Ptr<host::ItemHandle> ResolveArrayElement(const host::Ptr<host::ArrayDef>& array,
                                                  std::int32_t index) override;
  host::Ptr<host::ItemHandle> ResolveMember(const host::Ptr<host::CollectionDef>& collection,
                                            const std::string& name) override;

  // Current values. A variable never set reads 0, or "" when its type is text.
  void SetValue(const std::string& name, const host::VarValue& value);
  host::VarValue Value(const std::string& name);
  const std::map<std::string, host::VarValue>& Values() const { return values_; }
  // Puts back values taken with Values() (nothing is journalled).
  void ReplaceValues(std::map<std::string, host::VarValue> values) {
    values_ = std::move(values);
    ++changes_;
  }
  // Back to the kernel as constructed: no value set, no definition replaced,
  // the error log of its own builds empty (kept definitions stay while they
  // answer as fresh builds would). A host that serves one device after
  // another (the fuzz targets) starts each afresh without rebuilding it.
  void Reset();

  // While a journal scope lives, every SetValue appends the name it set and
  // the value it replaced, in the order of the calls: the host learns which
  // values an edit and its actions changed.
  using Journal = std::vector<std::pair<std::string, host::VarValue>>;
  class JournalScope {
   public:
    JournalScope(RefKernel& kernel, Journal& journal)
        : kernel_(kernel), previous_(std::exchange(kernel.journal_, &journal)) {}
    ~JournalScope() { kernel_.journal_ = previous_; }
    JournalScope(const JournalScope&) = delete;
    JournalScope& operator=(const JournalScope&) = delete;

   private:
    RefKernel& kernel_;
    Journal* previous_;
  };

  // Replaces the definition the kernel hands out for an array or collection
  // (tests use an empty dynamic_variables, say). Nothing restores the built one.
  void ReplaceArray(const std::string& name, host::Ptr<host::ArrayDef> def);
  void ReplaceCollection(const std::string& name, host::Ptr<host::CollectionDef> def);

  bool IsRegistered(const std::string& name, std::int32_t kind) const;
  // What the Init operations registered with `kind`, in their order.
  std::vector<std::string> RegisteredNames(std::int32_t kind) const;

  // Values that stand in for the current ones while the scope lives: a
  // method run's pending assignments, seen by the command definitions that
  // are computed for one of its sends. A name the overlay has no value for
  // reads the current value.
  using Overlay = std::function<std::optional<host::VarValue>(const std::string&)>;
  class OverlayScope {
   public:
    OverlayScope(RefKernel& kernel, Overlay overlay)
        : kernel_(kernel), previous_(std::exchange(kernel.overlay_, std::move(overlay))) {
      ++kernel_.changes_;
    }
    ~OverlayScope() {
      kernel_.overlay_ = std::move(previous_);
      ++kernel_.changes_;
    }
    OverlayScope(const OverlayScope&) = delete;
    OverlayScope& operator=(const OverlayScope&) = delete;

   private:
    RefKernel& kernel_;
    Overlay previous_;
  };

  // While a watch scope lives, every current value a build reads (or a kept
  // definition's check reads) and no overlay supplies is named to the watch:
  // the host learns which values a definition depends on.
  using Watch = std::function<void(const std::string&)>;
  class WatchScope {
   public:
    WatchScope(RefKernel& kernel, Watch watch)
        : kernel_(kernel), previous_(std::exchange(kernel.watch_, std::move(watch))) {}
    ~WatchScope() { kernel_.watch_ = std::move(previous_); }
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;

   private:
    RefKernel& kernel_;
    Watch previous_;
  };

  // The definition of a registered item as the component builds it now,
  // without recording the build in the call trace. Throws HostError for an
  // unregistered item. A definition built before stands for the build while
  // nothing it depends on has changed (DefinitionCache), unless the trace is
  // on and the caller is no build: then its objects' names must be new.
  std::shared_ptr<host::Object> Build(const std::string& name, std::int32_t kind);
  std::size_t KeptDefinitions() const { return cache_.Size(); }
  // Off, every definition is built afresh (the reference kept ones are
  // checked against).
  void KeepDefinitions(bool keep) {
    keep_ = keep;
    cache_.Clear();
  }

 private:
  using Key = DefinitionCache::Key;
  void RequireRegistered(const std::string& name, std::int32_t kind) const;
  // The definition as the component builds it (`compute`), or as it is while
  // it is being built (asked for again in the middle of its own build).
  std::shared_ptr<host::Object> Make(const std::string& name, std::int32_t kind, bool compute);
  bool Building(const Key& key) const;

  // DefinitionCache::World
  std::optional<host::VarValue> Effective(const std::string& name) override;
  const std::vector<Key>& BuildStack() const override { return building_; }
  std::optional<std::uint64_t> ChangeCount() const override {
    // A watch must hear every value a kept definition depends on.
    return overlay_ || watch_ ? std::nullopt : std::optional<std::uint64_t>(changes_);
  }

  // The built definition `ref` names, which must name an item of `kind`.
  std::shared_ptr<host::Object> Definition(const host::Ptr<host::ItemRef>& ref, std::int32_t kind,
                                           const char* what);
  std::shared_ptr<host::ItemHandle> HandleFor(const host::Ptr<host::ItemRef>& target);

  std::shared_ptr<RefFactory> factory_;
  std::shared_ptr<server::DDDataModel> model_;
  std::shared_ptr<RefItemList> items_;
  // The component model handed to builds the kernel makes on its own behalf:
  // same registration, its own error log, so those builds leave no texts in
  // the log of the request being answered.
  std::shared_ptr<RefComponentModel> internalModel_;
  std::map<std::string, host::VarValue> values_;
  std::map<std::string, host::Ptr<host::ArrayDef>> arrays_;
  std::map<std::string, host::Ptr<host::CollectionDef>> collections_;
  std::vector<Key> building_;  // guarded builds in progress, innermost last
  int depth_ = 0;              // builds in progress
  bool keep_ = true;
  DefinitionCache cache_;
  std::uint64_t changes_ = 0;  // counts value changes
  Overlay overlay_;
  Watch watch_;
  Journal* journal_ = nullptr;
};

}  // namespace gnx::refhost
