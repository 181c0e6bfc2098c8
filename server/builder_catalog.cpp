/*
 * Assembles one set of builders from the variable, structure, command, menu and method areas, then
 * checks that set against the registry in both directions. UnbuiltItems walks the registered names
 * of each kind and reports the facets whose builder is absent. UnregisteredBuilders walks the
 * builder maps and reports entries whose name the registry does not know for that kind. Both read
 * the same catalog, which BuilderCatalog fills on its first call and never changes afterwards.
 */
#include "server/builder_catalog.h"

#include "commands/commands.h"
#include "host/object.h"
#include "menus/menus.h"
#include "methods/methods.h"
#include "server/registry.h"
#include "server/routing.h"
#include "structure/structure.h"
#include "variables/variables.h"

namespace gnx::server {

namespace k = host::kind;

const common::BuilderSet& BuilderCatalog() {
  // A function-local static set by an immediately called lambda. The language runs the lambda
  // once, on the first call, and any concurrent first caller waits for it to finish. Later calls
  // return the same object.
  static const common::BuilderSet catalog = [] {
    common::BuilderSet set;
    variables::AddStandardTables(set);
    variables::AddUniversalVariables(set);
    variables::AddStatusVariables(set);
    variables::AddSetupParameters(set);
    variables::AddServiceParameters(set);
    variables::AddLinearisationVariables(set);
    variables::AddInternalVariables(set);
    structure::AddRelations(set);
    structure::AddCollections(set);
    structure::AddArrays(set);
    commands::AddCommands(set);
    menus::AddMenus(set);
    methods::AddMethods(set);
    return set;
  }();
  return catalog;
}

namespace {

template <class Map, class Missing>
void Collect(std::vector<UnbuiltItem>& out, std::int32_t kind, std::string_view name,
             const Map& builders, Missing missing) {
  // The maps are searched with a std::string built from the view, since their keys are strings.
  auto it = builders.find(std::string(name));
  // A registered name with no map entry is checked as a value-initialised entry, whose builder
  // pointers are all null, so every facet of its kind counts as missing. For example, a registered
  // command absent from the commands map yields {"attrs"}, and an absent variable yields {"attrs",
  // "validity"}.
  std::vector<std::string> facets =
      it == builders.end() ? missing(typename Map::mapped_type{}) : missing(it->second);
  // An item appears only when at least one facet is missing; a fully built item adds nothing.
  if (!facets.empty()) out.push_back({kind, std::string(name), std::move(facets)});
}

// Kinds with a single builder report it under the facet name "attrs".
std::vector<std::string> Single(bool present) {
  return present ? std::vector<std::string>{} : std::vector<std::string>{"attrs"};
}

template <class Map>
void Unregistered(std::vector<std::string>& out, std::int32_t kind, const Map& builders) {
  for (const auto& [name, builder] : builders) {
    // Each entry gives the builder's name, followed by its kind number in parentheses.
    if (!IsRegistered(kind, name)) out.push_back(name + " (kind " + std::to_string(kind) + ")");
  }
}

}  // namespace

std::vector<UnbuiltItem> UnbuiltItems() {
  const auto& b = BuilderCatalog();
  std::vector<UnbuiltItem> out;
  for (auto name : VariableNames()) {
    Collect(out, k::kVariable, name, b.variables, [](const common::BuilderSet::Variable& v) {
      std::vector<std::string> m;
      if (v.attrs == nullptr) m.push_back("attrs");
      if (v.validity == nullptr) m.push_back("validity");
      return m;
    });
  }
  for (auto name : CommandNames()) {
    Collect(out, k::kCommand, name, b.commands, [](auto f) { return Single(f != nullptr); });
  }
  for (auto name : MenuNames()) {
    Collect(out, k::kMenu, name, b.menus, [](auto f) { return Single(f != nullptr); });
  }
  for (auto name : MethodNames()) {
    Collect(out, k::kMethod, name, b.methods, [](const common::BuilderSet::Method& m) {
      std::vector<std::string> missing;
      if (m.attrs == nullptr) missing.push_back("attrs");
      if (m.validity == nullptr) missing.push_back("validity");
      if (m.body == nullptr) missing.push_back("body");
      return missing;
    });
  }
  for (const auto& r : Relations()) {
    // Any relation whose kind is not the unit kind is looked up among the refresh relations.
    if (r.kind == k::kUnitRelation) {
      Collect(out, r.kind, r.name, b.unitRelations, [](auto f) { return Single(f != nullptr); });
    } else {
      Collect(out, r.kind, r.name, b.refreshRelations, [](auto f) { return Single(f != nullptr); });
    }
  }
  for (auto name : ArrayNames()) {
    Collect(out, k::kArray, name, b.arrays, [](auto f) { return Single(f != nullptr); });
  }
  for (auto name : CollectionNames()) {
    Collect(out, k::kCollection, name, b.collections, [](auto f) { return Single(f != nullptr); });
  }
  return out;
}

std::vector<std::string> UnregisteredBuilders() {
  const auto& b = BuilderCatalog();
  std::vector<std::string> out;
  Unregistered(out, k::kVariable, b.variables);
  Unregistered(out, k::kCommand, b.commands);
  Unregistered(out, k::kMenu, b.menus);
  Unregistered(out, k::kMethod, b.methods);
  Unregistered(out, k::kUnitRelation, b.unitRelations);
  Unregistered(out, k::kRefreshRelation, b.refreshRelations);
  Unregistered(out, k::kArray, b.arrays);
  Unregistered(out, k::kCollection, b.collections);
  return out;
}

}  // namespace gnx::server
