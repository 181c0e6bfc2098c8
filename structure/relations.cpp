// The builders of the unit and refresh relations: one generic builder per
// relation kind, bound to the rows of the relation table. No relation depends
// on any value, so nothing is read from the kernel.
#include <string>

#include "structure/relation_table.h"
#include "structure/structure.h"

namespace gnx::structure {

namespace {

namespace k = host::kind;

// A new RefList attached through `attach`, then one new ItemRef(name, 0) per
// entry, appended in order.
template <class Attach>
void FillList(const common::BuildContext& ctx, NameList names, Attach attach) {
  auto list = ctx.factory.CreateRefList();
  auto& refs = host::Need(list, "RefList");
  attach(list);
  for (auto name : names) refs.Add(common::MakeRef(ctx.factory, std::string(name), k::kVariable));
}

void BuildUnitRelation(const common::BuildContext& ctx, host::UnitRelation& def,
                       const UnitRelationRow& row) {
  def.SetUnitVariable(common::MakeRef(ctx.factory, std::string(row.unitVariable), k::kVariable));
  FillList(ctx, row.dependents, [&](auto list) { def.SetDependents(std::move(list)); });
}

// The refreshed list first, then the triggers.
void BuildRefreshRelation(const common::BuildContext& ctx, host::RefreshRelation& def,
                          const RefreshRelationRow& row) {
  FillList(ctx, row.refreshed, [&](auto list) { def.SetRefreshedItems(std::move(list)); });
  FillList(ctx, row.triggers, [&](auto list) { def.SetTriggerItems(std::move(list)); });
}

}  // namespace

void AddRelations(common::BuilderSet& set) {
  for (const auto& row : UnitRelationRows()) {
    set.AddUnitRelation(std::string(row.name),
                        [&row](const common::BuildContext& ctx, host::UnitRelation& def) {
                          BuildUnitRelation(ctx, def, row);
                        });
  }
  for (const auto& row : RefreshRelationRows()) {
    set.AddRefreshRelation(std::string(row.name),
                           [&row](const common::BuildContext& ctx, host::RefreshRelation& def) {
                             BuildRefreshRelation(ctx, def, row);
                           });
  }
}

}  // namespace gnx::structure
