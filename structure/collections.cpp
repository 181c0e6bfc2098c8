// The builder of every collection, bound to the rows of the collection table.
// Collections are constant: nothing is read from the kernel.
#include <string>

#include "structure/collection_table.h"
#include "structure/structure.h"

namespace gnx::structure {

namespace {

// The label when the collection has one, then a new member list with one new
// member per row: name, reference, description, help, then the append.
void BuildCollection(const common::BuildContext& ctx, host::CollectionDef& def,
                     const CollectionRow& row) {
  if (row.label) def.SetLabel(std::string(*row.label));
  auto list = ctx.factory.CreateMemberList();
  auto& members = host::Need(list, "MemberList");
  def.SetMembers(list);
  for (const auto& m : row.members) {
    auto member = ctx.factory.CreateCollectionMember();
    auto& entry = host::Need(member, "CollectionMember");
    entry.SetName(std::string(m.name));
    entry.SetRef(common::MakeRef(ctx.factory, std::string(m.target), m.kind));
    entry.SetDescription(std::string(m.description));
    entry.SetHelp(std::string(m.help));
    members.Add(member, 0, 0);
  }
}

}  // namespace

void AddCollections(common::BuilderSet& set) {
  for (const auto& row : CollectionRows()) {
    set.AddCollection(std::string(row.name),
                      [&row](const common::BuildContext& ctx, host::CollectionDef& def) {
                        BuildCollection(ctx, def, row);
                      });
  }
}

}  // namespace gnx::structure
