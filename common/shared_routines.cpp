#include "common/shared_routines.h"

#include "host/host_error.h"

namespace gnx::common {

namespace {

// A new definition object of the class that registers items of `kind`.
host::Ptr<host::Definition> NewDefinition(host::HostFactory& factory, std::int32_t kind) {
  namespace k = host::kind;
  switch (kind) {
    case k::kVariable:
      return factory.CreateVariableDef();
    case k::kCommand:
      return factory.CreateCommandDef();
    case k::kMenu:
      return factory.CreateMenuDef();
    case k::kMethod:
      return factory.CreateMethodDef();
    case k::kRefreshRelation:
      return factory.CreateRefreshRelation();
    case k::kUnitRelation:
      return factory.CreateUnitRelation();
    case k::kArray:
      return factory.CreateArrayDef();
    case k::kCollection:
      return factory.CreateCollectionDef();
    default:
      throw host::HostError(host::error::kInvalidArgument,
                            "no definition class for item kind " + std::to_string(kind));
  }
}

}  // namespace

void ClearVariableClasses(const BuildContext&, host::VariableDef& def) {
  // The flag set is held while it is used: a host may hand out a new wrapper
  // object on every call.
  const auto held = def.Class();
  auto& classes = host::Need(held, "VariableDef.Class");
  for (int n = 0; n <= 12; ++n) classes.SetFlag(n, false);
}

void ClearHandling(const BuildContext&, host::VariableDef& def) {
  def.SetHandling(host::handling::kWrite, false);
  def.SetHandling(host::handling::kRead, false);
}

void ClearMethodClasses(const BuildContext&, host::MethodDef& def) {
  const auto held = def.Class();
  auto& classes = host::Need(held, "MethodDef.Class");
  for (int n = 0; n <= 10; ++n) classes.SetFlag(n, false);
}

void RegisterItem(host::HostFactory& factory, host::IComponentModel& model, const std::string& name,
                  std::int32_t kind, host::ActionList* side_list) {
  // The definition object first, then its reference, as a host sees them.
  auto def = NewDefinition(factory, kind);
  auto ref = MakeRef(factory, name, kind);
  if (side_list != nullptr) side_list->Add(ref, 0, 0);
  auto& d = host::Need(def, "definition");
  d.SetRef(ref);
  auto handle = d.Item();
  host::Need(model.Items(), "ComponentModel.Items").Add(handle);
}

void RegisterVariable(host::HostFactory& factory, host::IComponentModel& model,
                      const std::string& name) {
  RegisterItem(factory, model, name, host::kind::kVariable, nullptr);
}

}  // namespace gnx::common
