#include "common/shared_routines.h"

#include "host/host_error.h"

namespace gnx::common {

namespace {

template <class Def>
void Register(host::IComponentModel& model, const host::Ptr<Def>& def,
              const host::Ptr<host::ItemRef>& ref, host::ActionList* side_list) {
  if (side_list != nullptr) side_list->Add(ref, 0, 0);
  auto& d = host::Need(def, "definition");
  d.SetRef(ref);
  auto handle = d.Item();
  host::Need(model.Items(), "ComponentModel.Items").Add(handle);
}

}  // namespace

void ClearVariableClasses(const BuildContext&, host::VariableDef& def) {
  auto& classes = host::Need(def.Class(), "VariableDef.Class");
  for (int n = 0; n <= 12; ++n) classes.SetFlag(n, false);
}

void ClearHandling(const BuildContext&, host::VariableDef& def) {
  def.SetHandling(host::handling::kWrite, false);
  def.SetHandling(host::handling::kRead, false);
}

void ClearMethodClasses(const BuildContext&, host::MethodDef& def) {
  auto& classes = host::Need(def.Class(), "MethodDef.Class");
  for (int n = 0; n <= 10; ++n) classes.SetFlag(n, false);
}

void RegisterItem(host::HostFactory& factory, host::IComponentModel& model, const std::string& name,
                  std::int32_t kind, host::ActionList* side_list) {
  namespace k = host::kind;
  // The definition object is created before the reference, as a host sees it.
  switch (kind) {
    case k::kVariable: {
      auto def = factory.CreateVariableDef();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    case k::kCommand: {
      auto def = factory.CreateCommandDef();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    case k::kMenu: {
      auto def = factory.CreateMenuDef();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    case k::kMethod: {
      auto def = factory.CreateMethodDef();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    case k::kRefreshRelation: {
      auto def = factory.CreateRefreshRelation();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    case k::kUnitRelation: {
      auto def = factory.CreateUnitRelation();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    case k::kArray: {
      auto def = factory.CreateArrayDef();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    case k::kCollection: {
      auto def = factory.CreateCollectionDef();
      Register(model, def, MakeRef(factory, name, kind), side_list);
      return;
    }
    default:
      throw host::HostError(host::error::kInvalidArgument,
                            "no definition class for item kind " + std::to_string(kind));
  }
}

void RegisterVariable(host::HostFactory& factory, host::IComponentModel& model,
                      const std::string& name) {
  RegisterItem(factory, model, name, host::kind::kVariable, nullptr);
}

}  // namespace gnx::common
