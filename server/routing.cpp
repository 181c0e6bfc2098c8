/*
 * Answers whether a name is registered for an item kind by building one hash set per kind from the
 * registries on first use and testing membership. The single relations list is split by its kind
 * codes into a unit set and a refresh set. Kind codes with no set are never registered.
 */
#include "server/routing.h"

#include <string_view>
#include <unordered_set>

#include "host/object.h"
#include "server/registry.h"

namespace gnx::server {

namespace {

using NameSet = std::unordered_set<std::string_view>;

NameSet ToSet(std::span<const std::string_view> names) {
  return NameSet(names.begin(), names.end());
}

// A relation whose kind is neither of the two relation codes ends up in no set, so no name of that
// kind is ever routed.
NameSet RelationSet(std::int32_t kind) {
  NameSet set;
  for (const auto& r : Relations()) {
    if (r.kind == kind) set.insert(r.name);
  }
  return set;
}

// All eight sets are built on the first call, whatever kind is asked for. They hold copies of the
// registry's string_views, not the text itself.
const NameSet* SetFor(std::int32_t kind) {
  namespace k = host::kind;
  static const NameSet variables = ToSet(VariableNames());
  static const NameSet commands = ToSet(CommandNames());
  static const NameSet menus = ToSet(MenuNames());
  static const NameSet methods = ToSet(MethodNames());
  static const NameSet refresh = RelationSet(k::kRefreshRelation);
  static const NameSet units = RelationSet(k::kUnitRelation);
  static const NameSet arrays = ToSet(ArrayNames());
  static const NameSet collections = ToSet(CollectionNames());
  switch (kind) {
    case k::kVariable:
      return &variables;
    case k::kCommand:
      return &commands;
    case k::kMenu:
      return &menus;
    case k::kMethod:
      return &methods;
    case k::kRefreshRelation:
      return &refresh;
    case k::kUnitRelation:
      return &units;
    case k::kArray:
      return &arrays;
    case k::kCollection:
      return &collections;
    default:
      return nullptr;
  }
}

}  // namespace

bool IsRegistered(std::int32_t kind, const std::string& name) {
  const NameSet* set = SetFor(kind);
  // Looking up through a string_view of name avoids building a key string; a registry name listed
  // twice simply appears once in the set.
  return set != nullptr && set->contains(std::string_view(name));
}

}  // namespace gnx::server
