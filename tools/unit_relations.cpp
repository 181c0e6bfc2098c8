/*
 * Computes, through the host, every unit relation that the server registry lists, and records the
 * name of each relation's unit variable against each of its dependent variables; UnitVariable then
 * only looks names up.
 */
#include "tools/unit_relations.h"

#include "server/registry.h"

namespace gnx::tools {

Units::Units(refhost::RefHost& host) {
  for (const auto& relation : server::Relations()) {
    if (relation.kind != host::kind::kUnitRelation) continue;
    const std::string name(relation.name);
    auto obj = host.NewUnitRelation(name);
    host.dataModel->ComputeUnitSpecifier(host.kernel, host.componentModel, name, obj);
    const auto unit = obj->UnitVariable();
    const auto dependents = obj->Dependents();
    if (!unit) continue;
    // Dependents are numbered from 1. A variable named by two relations keeps the first, since
    // emplace leaves an existing key alone.
    for (std::int32_t i = 1; dependents && i <= dependents->Count(); ++i) {
      auto ref = dependents->Item(i);
      if (ref) unitOf_.emplace(ref->Name(), unit->Name());
    }
  }
}

std::optional<std::string> Units::UnitVariable(const std::string& name) const {
  auto it = unitOf_.find(name);
  if (it == unitOf_.end()) return std::nullopt;
  return it->second;
}

}  // namespace gnx::tools
