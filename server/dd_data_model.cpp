/*
 * Answers the host's per-item requests for a device description: each item's builder is looked up
 * by name and fills the object the host passed in. The Init calls register the description's names
 * of each kind with the component model through common::RegisterItem; commands and relations are
 * also added to the list the host supplies. The Compute calls go through Slot, which yields a
 * builder only for names registered under the matching kind, and then through Fill or Validity.
 * Those run the builder against a BuildContext of kernel, model and the shared host factory.
 * ExecuteMethodBody runs method bodies and lets one body start other methods by name.
 */
#include "server/dd_data_model.h"

#include "common/shared_routines.h"
#include "host/host_error.h"
#include "server/builder_catalog.h"
#include "server/registry.h"
#include "server/routing.h"

namespace gnx::server {

namespace k = host::kind;

namespace {

// The builder registered for `name` in `builders`, or an empty slot when the
// name is not registered with `kind` or has no builder yet.
template <class Map>
typename Map::mapped_type Slot(std::int32_t kind, const Map& builders, const std::string& name) {
  // An item counts only if it is registered under the expected kind. For example, a name
  // registered as a variable but requested as a method yields the empty slot, so the compute call
  // leaves the object exactly as the host passed it.
  if (!IsRegistered(kind, name)) return {};
  auto it = builders.find(name);
  // The slot is returned by value. For the method and variable maps this is a struct whose attrs,
  // validity and body members are all default-constructed when the name has no entry.
  return it == builders.end() ? typename Map::mapped_type{} : it->second;
}

// Runs `builder` on the object the host passed and hands the same object back;
// without a builder the object comes back untouched.
template <class Def, class Builder>
host::Ptr<Def> Fill(Builder builder, const common::BuildContext& ctx, host::Ptr<Def>& obj) {
  // A null builder returns obj before Need is applied, so a null object passes back unchecked. The
  // object is required only when a builder actually runs.
  if (builder == nullptr) return obj;
  builder(ctx, host::Need(obj, "Obj"));
  return obj;
}

// Runs the validity builder, if any, on the object and then reports the object's own Validity
// flag. With no builder, the answer is whatever the host object already held. Unlike Fill, the
// object is required even when there is no builder.
template <class Def, class Builder>
bool Validity(Builder builder, const common::BuildContext& ctx, host::Ptr<Def>& obj) {
  auto& def = host::Need(obj, "Obj");
  if (builder != nullptr) builder(ctx, def);
  return def.Validity();
}

void RegisterAll(host::HostFactory& factory, const DDDataModel::ModelPtr& model,
                 std::span<const std::string_view> names, std::int32_t kind,
                 host::ActionList* side_list) {
  // An empty name list returns before the model is required, so a null model is accepted when
  // there is nothing to register. Otherwise each name is registered under kind, and side_list is
  // forwarded as given.
  if (names.empty()) return;
  auto& m = host::Need(model, "ComponentModel");
  for (auto name : names) common::RegisterItem(factory, m, std::string(name), kind, side_list);
}

}  // namespace

DDDataModel::DDDataModel(std::shared_ptr<host::HostFactory> factory,
                         common::DataModelSettings settings, const common::BuilderSet* builders)
    : factory_(std::move(factory)),
      settings_(settings),
      builders_(builders != nullptr ? *builders : BuilderCatalog()) {
  // Every compute and init call dereferences factory_, so a null factory is refused here with
  // kNullObject rather than failing later.
  if (!factory_) throw host::HostError(host::error::kNullObject, "HostFactory is Nothing");
}

common::BuildContext DDDataModel::Context(const KernelPtr& kernel, const ModelPtr& model) const {
  // The factory is passed as a reference, which is valid because the constructor refused a null
  // factory.
  return common::BuildContext{kernel, model, *factory_};
}

host::Ptr<host::ArrayDef> DDDataModel::ComputeArrayAttrs(const KernelPtr& kernel,
                                                         const ModelPtr& model,
                                                         const std::string& name,
                                                         host::Ptr<host::ArrayDef>& obj) {
  return Fill(Slot(k::kArray, builders_.arrays, name), Context(kernel, model), obj);
}

host::Ptr<host::CommandDef> DDDataModel::ComputeCmdAttrs(const KernelPtr& kernel,
                                                         const ModelPtr& model,
                                                         const std::string& name,
                                                         host::Ptr<host::CommandDef>& obj) {
  return Fill(Slot(k::kCommand, builders_.commands, name), Context(kernel, model), obj);
}

host::Ptr<host::CollectionDef> DDDataModel::ComputeCollectionAttrs(
    const KernelPtr& kernel, const ModelPtr& model, const std::string& name,
    host::Ptr<host::CollectionDef>& obj) {
  return Fill(Slot(k::kCollection, builders_.collections, name), Context(kernel, model), obj);
}

host::Ptr<host::Object> DDDataModel::ComputeEditDisplayAttrs(const KernelPtr&, const ModelPtr&,
                                                             const std::string&,
                                                             host::Ptr<host::Object>& obj) {
  return obj;  // the description has no edit displays
}

host::Ptr<host::MenuDef> DDDataModel::ComputeMenuAttrs(const KernelPtr& kernel,
                                                       const ModelPtr& model,
                                                       const std::string& name,
                                                       host::Ptr<host::MenuDef>& obj) {
  return Fill(Slot(k::kMenu, builders_.menus, name), Context(kernel, model), obj);
}

host::Ptr<host::MethodDef> DDDataModel::ComputeMethodAttrs(const KernelPtr& kernel,
                                                           const ModelPtr& model,
                                                           const std::string& name,
                                                           host::Ptr<host::MethodDef>& obj) {
  // Method slots carry separate attrs, validity and body entries; this call uses attrs only.
  auto slot = Slot(k::kMethod, builders_.methods, name);
  return Fill(slot.attrs, Context(kernel, model), obj);
}

bool DDDataModel::ComputeMethodValidity(const KernelPtr& kernel, const ModelPtr& model,
                                        const std::string& name, host::Ptr<host::MethodDef>& obj) {
  auto slot = Slot(k::kMethod, builders_.methods, name);
  return Validity(slot.validity, Context(kernel, model), obj);
}

host::Ptr<host::RefreshRelation> DDDataModel::ComputeRefreshSpecifier(
    const KernelPtr& kernel, const ModelPtr& model, const std::string& name,
    host::Ptr<host::RefreshRelation>& obj) {
  return Fill(Slot(k::kRefreshRelation, builders_.refreshRelations, name), Context(kernel, model),
              obj);
}

host::Ptr<host::UnitRelation> DDDataModel::ComputeUnitSpecifier(
    const KernelPtr& kernel, const ModelPtr& model, const std::string& name,
    host::Ptr<host::UnitRelation>& obj) {
  return Fill(Slot(k::kUnitRelation, builders_.unitRelations, name), Context(kernel, model), obj);
}

host::Ptr<host::VariableDef> DDDataModel::ComputeVarAttrs(const KernelPtr& kernel,
                                                          const ModelPtr& model,
                                                          const std::string& name,
                                                          host::Ptr<host::VariableDef>& obj) {
  auto slot = Slot(k::kVariable, builders_.variables, name);
  return Fill(slot.attrs, Context(kernel, model), obj);
}

host::Ptr<host::VariableDef> DDDataModel::ComputeVarType(const KernelPtr& kernel,
                                                         const ModelPtr& model,
                                                         const std::string& name,
                                                         host::Ptr<host::VariableDef>& obj) {
  // The type is part of the attributes: the host receives the whole set.
  return ComputeVarAttrs(kernel, model, name, obj);
}

bool DDDataModel::ComputeVarValidity(const KernelPtr& kernel, const ModelPtr& model,
                                     const std::string& name, host::Ptr<host::VariableDef>& obj) {
  auto slot = Slot(k::kVariable, builders_.variables, name);
  return Validity(slot.validity, Context(kernel, model), obj);
}

host::Ptr<host::Object> DDDataModel::ComputeWriteAsOneSpecifier(const KernelPtr&, const ModelPtr&,
                                                                const std::string&,
                                                                host::Ptr<host::Object>& obj) {
  return obj;  // the description has no write-as-one relations
}

void DDDataModel::ExecuteMethodBody(const KernelPtr& kernel, const ModelPtr& model,
                                    const std::string& name, host::Ptr<host::Object>& obj,
                                    const bool& in_abort) {
  // A method without a body, or not registered as a method at all, does nothing here.
  auto body = Slot(k::kMethod, builders_.methods, name).body;
  if (body == nullptr) return;
  const common::BuildContext ctx = Context(kernel, model);
  // The nested-call callback re-enters ExecuteMethodBody with the same kernel, model and object,
  // and with the nested method's own abort flag. It captures them by reference, so it is usable
  // only while this call runs. For example, a body that invokes it with another method's name and
  // abort false runs that method's body against the same obj before continuing.
  common::MethodRun run{ctx,
                        obj,
                        name,
                        in_abort,
                        settings_,
                        [this, &kernel, &model, &obj](const std::string& nested, bool abort) {
                          ExecuteMethodBody(kernel, model, nested, obj, abort);
                        }};
  body(run);
}

// Each call returns a newly created collection from the factory, with no compiler attributes
// added.
host::Ptr<host::Collection> DDDataModel::GetCompilerAttrs() { return factory_->CreateCollection(); }

void DDDataModel::InitArrays(const ModelPtr& model, const ListPtr&, const ListPtr&) {
  RegisterAll(*factory_, model, ArrayNames(), k::kArray, nullptr);
}

// Unlike RegisterAll, both the model and the command list are required before any name is read,
// and every command is also added to the list the host passed.
void DDDataModel::InitCommands(const ModelPtr& model, const ListPtr& command_list, const ListPtr&) {
  auto& m = host::Need(model, "ComponentModel");
  auto& commands = host::Need(command_list, "CommandList");
  for (auto name : CommandNames()) {
    common::RegisterItem(*factory_, m, std::string(name), k::kCommand, &commands);
  }
}

void DDDataModel::InitCollections(const ModelPtr& model, const ListPtr&, const ListPtr&) {
  RegisterAll(*factory_, model, CollectionNames(), k::kCollection, nullptr);
}

void DDDataModel::InitEditDisplays(const ModelPtr&, const ListPtr&, const ListPtr&) {
  // The description has no edit displays: nothing to register.
}

void DDDataModel::InitMenus(const ModelPtr& model, const ListPtr&, const ListPtr&) {
  RegisterAll(*factory_, model, MenuNames(), k::kMenu, nullptr);
}

void DDDataModel::InitMethods(const ModelPtr& model, const ListPtr&, const ListPtr&) {
  RegisterAll(*factory_, model, MethodNames(), k::kMethod, nullptr);
}

// Each relation is registered under the kind it carries, not under one fixed kind, and is also
// added to the host's relation list.
void DDDataModel::InitRelations(const ModelPtr& model, const ListPtr&,
                                const ListPtr& relation_list) {
  auto& m = host::Need(model, "ComponentModel");
  auto& relations = host::Need(relation_list, "RelationList");
  for (const auto& r : Relations()) {
    common::RegisterItem(*factory_, m, std::string(r.name), r.kind, &relations);
  }
}

void DDDataModel::InitVariables(const ModelPtr& model, const ListPtr&, const ListPtr&) {
  RegisterAll(*factory_, model, VariableNames(), k::kVariable, nullptr);
}

}  // namespace gnx::server
