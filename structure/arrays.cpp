// The builders of the arrays: one generic builder bound to the rows of the
// array table, and one for the arrays over the linearisation table's points.
// Arrays are constant: nothing is read from the kernel.
#include <string>

#include "structure/array_table.h"
#include "structure/structure.h"

namespace gnx::structure {

namespace {

// The label when the array has one, then a new element list attached to it.
// The caller keeps the list while it fills it: a host may hand out a new
// wrapper object for it.
host::Ptr<host::ElementList> AttachElements(const common::BuildContext& ctx, host::ArrayDef& def,
                                            std::optional<std::string_view> label) {
  if (label) def.SetLabel(std::string(*label));
  auto list = ctx.factory.CreateElementList();
  host::Need(list, "ElementList");
  def.SetElements(list);
  return list;
}

// One new element: index, reference, description, help, then the append.
void AppendElement(const common::BuildContext& ctx, host::ElementList& elements, std::int32_t index,
                   const std::string& target, std::int32_t kind, std::string_view description,
                   std::string_view help) {
  auto element = ctx.factory.CreateArrayElement();
  auto& e = host::Need(element, "ArrayElement");
  e.SetIndex(index);
  e.SetRef(common::MakeRef(ctx.factory, target, kind));
  e.SetDescription(std::string(description));
  e.SetHelp(std::string(help));
  elements.Add(element, 0, 0);
}

void BuildArray(const common::BuildContext& ctx, host::ArrayDef& def, const ArrayRow& row) {
  const auto held = AttachElements(ctx, def, row.label);
  auto& elements = *held;
  for (const auto& e : row.elements) {
    AppendElement(ctx, elements, e.index, std::string(e.target), e.kind, e.description, e.help);
  }
}

void BuildPointArray(const common::BuildContext& ctx, host::ArrayDef& def,
                     const PointArrayRow& row) {
  const auto held = AttachElements(ctx, def, kNoLabel);
  auto& elements = *held;
  for (std::int32_t i = 0; i < kLinearisationPoints; ++i) {
    AppendElement(ctx, elements, row.firstIndex + i,
                  std::string(row.targetPrefix) + std::to_string(i), host::kind::kVariable, {}, {});
  }
}

}  // namespace

void AddArrays(common::BuilderSet& set) {
  for (const auto& row : ArrayRows()) {
    set.AddArray(std::string(row.name), [&row](const common::BuildContext& ctx,
                                               host::ArrayDef& def) { BuildArray(ctx, def, row); });
  }
  for (const auto& row : PointArrayRows()) {
    set.AddArray(std::string(row.name),
                 [&row](const common::BuildContext& ctx, host::ArrayDef& def) {
                   BuildPointArray(ctx, def, row);
                 });
  }
}

}  // namespace gnx::structure
