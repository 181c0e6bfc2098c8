// The definitions the kernel built, each kept with what its build depended
// on: the values it read, the items it built inside and the items it found
// half-built. A kept definition stands for a new build as long as all of
// these are as they were; a build that uses it instead of building counts the
// object numbers the build would have used, so later names are the same.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/object.h"
#include "host/var_value.h"

namespace gnx::refhost {

class DefinitionCache {
 public:
  using Key = std::pair<std::string, std::int32_t>;  // name, kind
  // A value as a build read it: nullopt for a variable never set.
  using Read = std::pair<std::string, std::optional<host::VarValue>>;

  // What the cache needs to know of the kernel at the moment of a check.
  class World {
   public:
    virtual ~World() = default;
    virtual std::optional<host::VarValue> Effective(const std::string& name) = 0;
    // The items being built, innermost last.
    virtual const std::vector<Key>& BuildStack() const = 0;
    // Counts every change of the values; while values may change without
    // the count (an overlay), ChangeCount is nullopt.
    virtual std::optional<std::uint64_t> ChangeCount() const = 0;
  };

  // One build in progress: pushes a recorder for its reads; Finish keeps the
  // definition. Destroyed without Finish (the build threw), it keeps nothing.
  class Build {
   public:
    Build(DefinitionCache& cache, Key key, std::int64_t first_id, bool guarded);
    ~Build();
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;
    void Finish(std::shared_ptr<host::Object> def, std::int64_t last_id);

   private:
    DefinitionCache& cache_;
    bool finished_ = false;
  };

  // The kept definition of `key` when it still stands for a build in `world`,
  // with the count of object numbers its build used.
  std::pair<std::shared_ptr<host::Object>, std::int64_t> Reuse(const Key& key, World& world);
  // A build in progress read `name` as `value` (a build of it or a value).
  void NoteRead(const std::string& name, std::optional<host::VarValue> value);
  // A build in progress asked for `key` while `key` was being built.
  void NoteHalfBuilt(const Key& key);
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<host::Object> def;
    std::int64_t ids = 0;  // object numbers the build used
    std::vector<Read> reads;
    std::vector<Key> built;                  // items built inside, this one included (sorted)
    std::vector<Key> halfBuilt;              // items found half-built, outside `built` (sorted)
    std::optional<std::uint64_t> currentAt;  // change count when last found current
  };
  struct Recorder {
    Key key;
    std::int64_t firstId;
    bool guarded;
    std::vector<Read> reads;
    std::vector<Key> built;
    std::vector<Key> halfBuilt;
  };

  bool Current(Entry& entry, World& world) const;
  void MergeIntoOpenBuild(const Entry& entry);

  std::map<Key, Entry> entries_;
  std::vector<Recorder> open_;
};

}  // namespace gnx::refhost
