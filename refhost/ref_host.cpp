/*
 * Builds and wires one complete reference host: one CallTrace is shared by the factory, item list,
 * component model, kernel and both action lists, and the data model is built over the factory. The
 * constructor applies the trace and keep-definitions options and may register the items, clearing
 * the trace afterwards. The New members make fresh definitions with recording suspended and point
 * them at the registered item's reference.
 */
#include "refhost/ref_host.h"

#include "refhost/ref_command.h"
#include "refhost/ref_menu.h"
#include "refhost/ref_variable.h"

namespace gnx::refhost {

namespace k = host::kind;

// Each initializer uses members set before it: factory needs trace, dataModel needs factory, and
// componentModel and kernel need items. The members must therefore stay declared in this order.
RefHost::RefHost(RefHostOptions options)
    : trace(std::make_shared<CallTrace>()),
      factory(std::make_shared<RefFactory>(trace, options.initialValidity)),
      dataModel(std::make_shared<server::DDDataModel>(factory, options.settings, options.builders)),
      items(std::make_shared<RefItemList>(trace)),
      componentModel(std::make_shared<RefComponentModel>(trace, items)),
      kernel(std::make_shared<RefKernel>(factory, dataModel, items)),
      commandList(std::make_shared<RefActionList>(trace, "CommandList")),
      relationList(std::make_shared<RefActionList>(trace, "RelationList")) {
  // Recording is set before registration, so the Init operations are recorded only when the trace
  // option is on; Clear then leaves an empty trace either way.
  trace->SetOn(options.trace);
  kernel->KeepDefinitions(options.keepDefinitions);
  if (options.registerItems) {
    RegisterItems();
    trace->Clear();
  }
}

void RefHost::RegisterItems() {
  // All eight Init operations receive the same model and the same two list objects, converted here
  // to the interface pointer types they take.
  host::Ptr<host::IComponentModel> model = componentModel;
  host::Ptr<host::ActionList> commands = commandList;
  host::Ptr<host::ActionList> relations = relationList;
  dataModel->InitVariables(model, commands, relations);
  dataModel->InitCommands(model, commands, relations);
  dataModel->InitMenus(model, commands, relations);
  dataModel->InitMethods(model, commands, relations);
  dataModel->InitRelations(model, commands, relations);
  dataModel->InitArrays(model, commands, relations);
  dataModel->InitCollections(model, commands, relations);
  dataModel->InitEditDisplays(model, commands, relations);
}

host::Ptr<host::ItemRef> RefHost::RefFor(const std::string& name, std::int32_t kind) const {
  auto registered = items->Find(name, kind);
  // Null when nothing of that name and kind is registered.
  return registered ? registered->ref : nullptr;
}

namespace {
template <class Def>
std::shared_ptr<Def> WithRef(std::shared_ptr<Def> def, host::Ptr<host::ItemRef> ref) {
  // A null ref leaves the definition's default ref in place.
  if (ref) def->ref = std::move(ref);
  return def;
}
}  // namespace

host::Ptr<host::VariableDef> RefHost::NewVariable(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  auto def = WithRef(std::make_shared<RefVariableDef>(trace, factory->InitialValidity()),
                     RefFor(name, k::kVariable));
  // Only a registered variable gets a value; Value returns the stored value or builds the
  // variable's definition to find one.
  if (kernel->IsRegistered(name, k::kVariable)) def->value = kernel->Value(name);
  return def;
}
host::Ptr<host::CommandDef> RefHost::NewCommand(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  return WithRef(std::make_shared<RefCommandDef>(trace), RefFor(name, k::kCommand));
}
host::Ptr<host::MenuDef> RefHost::NewMenu(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  return WithRef(std::make_shared<RefMenuDef>(trace), RefFor(name, k::kMenu));
}
host::Ptr<host::MethodDef> RefHost::NewMethod(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  return WithRef(std::make_shared<RefMethodDef>(trace, factory->InitialValidity()),
                 RefFor(name, k::kMethod));
}
host::Ptr<host::CollectionDef> RefHost::NewCollection(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  return WithRef(std::make_shared<RefCollectionDef>(trace), RefFor(name, k::kCollection));
}
host::Ptr<host::ArrayDef> RefHost::NewArray(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  return WithRef(std::make_shared<RefArrayDef>(trace), RefFor(name, k::kArray));
}
host::Ptr<host::UnitRelation> RefHost::NewUnitRelation(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  return WithRef(std::make_shared<RefUnitRelation>(trace), RefFor(name, k::kUnitRelation));
}
host::Ptr<host::RefreshRelation> RefHost::NewRefreshRelation(const std::string& name) {
  CallTrace::Suspension quiet(*trace);
  return WithRef(std::make_shared<RefRefreshRelation>(trace), RefFor(name, k::kRefreshRelation));
}

}  // namespace gnx::refhost
