/*
 * Caches built definitions together with what building them depended on, so that a later request
 * can reuse one only while those dependencies still hold. A Build pushes a Recorder onto open_,
 * and NoteRead and NoteHalfBuilt add to the innermost one. Finish pops it into an Entry and merges
 * its dependencies into the enclosing build, as Reuse also does for a cached entry. Current checks
 * an entry against the World's build stack and then, unless the change count shows no change since
 * the last check, against every value read.
 */
#include "refhost/definition_cache.h"

#include <algorithm>
#include <bit>

namespace gnx::refhost {

namespace {

// Values the same to the last bit (a NaN equals the same NaN, 0 and -0 differ).
bool Same(const std::optional<host::VarValue>& a, const std::optional<host::VarValue>& b) {
  // Both absent counts as the same; only one absent does not.
  if (!a || !b) return !a && !b;
  if (a->IsReal() && b->IsReal()) {
    return std::bit_cast<std::uint64_t>(a->AsNumber()) ==
           std::bit_cast<std::uint64_t>(b->AsNumber());
  }
  return *a == *b;
}

template <class T>
void SortUnique(std::vector<T>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

DefinitionCache::Build::Build(DefinitionCache& cache, Key key, std::int64_t first_id, bool guarded)
    : cache_(cache) {
  // Builds nest: the back of open_ is the innermost build, and notes go to it.
  cache_.open_.push_back({std::move(key), first_id, guarded, {}, {}, {}});
}

DefinitionCache::Build::~Build() {
  // An unfinished build is dropped together with everything it recorded, so its parent inherits
  // nothing from it.
  if (!finished_) cache_.open_.pop_back();
}

void DefinitionCache::Build::Finish(std::shared_ptr<host::Object> def, std::int64_t last_id) {
  finished_ = true;
  Recorder r = std::move(cache_.open_.back());
  cache_.open_.pop_back();
  // ids is how many object numbers the build used (first 10 and last 14 give 4); Reuse returns it
  // with the definition.
  Entry e{std::move(def),     last_id - r.firstId,    std::move(r.reads),
          std::move(r.built), std::move(r.halfBuilt), std::nullopt};
  // A guarded build counts its own key as built, so Current refuses the entry while that key is on
  // the build stack.
  if (r.guarded) e.built.push_back(r.key);
  // A name read twice was read with one value: builds write no values.
  std::stable_sort(e.reads.begin(), e.reads.end(),
                   [](const Read& a, const Read& b) { return a.first < b.first; });
  // stable_sort followed by unique keeps the first value recorded for each name.
  e.reads.erase(std::unique(e.reads.begin(), e.reads.end(),
                            [](const Read& a, const Read& b) { return a.first == b.first; }),
                e.reads.end());
  SortUnique(e.built);
  SortUnique(e.halfBuilt);
  // A key that is both built and half-built within this build is kept only as built.
  std::erase_if(e.halfBuilt, [&e](const Key& k) {
    return std::binary_search(e.built.begin(), e.built.end(), k);
  });
  // Merging before storing lets the enclosing build depend on everything this one read.
  cache_.MergeIntoOpenBuild(e);
  // insert_or_assign replaces any older entry for the same key.
  cache_.entries_.insert_or_assign(std::move(r.key), std::move(e));
}

void DefinitionCache::MergeIntoOpenBuild(const Entry& entry) {
  if (open_.empty()) return;
  Recorder& parent = open_.back();
  parent.reads.insert(parent.reads.end(), entry.reads.begin(), entry.reads.end());
  parent.built.insert(parent.built.end(), entry.built.begin(), entry.built.end());
  parent.halfBuilt.insert(parent.halfBuilt.end(), entry.halfBuilt.begin(), entry.halfBuilt.end());
}

void DefinitionCache::NoteRead(const std::string& name, std::optional<host::VarValue> value) {
  if (!open_.empty()) open_.back().reads.emplace_back(name, std::move(value));
}

void DefinitionCache::NoteHalfBuilt(const Key& key) {
  if (!open_.empty()) open_.back().halfBuilt.push_back(key);
}

bool DefinitionCache::Current(Entry& entry, World& world) const {
  // Items half-built then must be half-built now; items built then must not be.
  const auto& stack = world.BuildStack();
  for (const auto& k : entry.halfBuilt) {
    if (std::find(stack.begin(), stack.end(), k) == stack.end()) return false;
  }
  for (const auto& k : stack) {
    if (std::binary_search(entry.built.begin(), entry.built.end(), k)) return false;
  }
  const auto count = world.ChangeCount();
  // A zero ChangeCount never skips the check. Otherwise, an entry already checked at this count is
  // current without reading again.
  if (count && entry.currentAt == count) return true;
  for (const auto& [name, value] : entry.reads) {
    if (!Same(world.Effective(name), value)) return false;
  }
  entry.currentAt = count;
  return true;
}

std::pair<std::shared_ptr<host::Object>, std::int64_t> DefinitionCache::Reuse(const Key& key,
                                                                              World& world) {
  auto it = entries_.find(key);
  if (it == entries_.end() || !Current(it->second, world)) return {nullptr, 0};
  // A reused entry's dependencies pass to the enclosing build as if the entry had been built
  // there.
  MergeIntoOpenBuild(it->second);
  return {it->second.def, it->second.ids};
}

}  // namespace gnx::refhost
