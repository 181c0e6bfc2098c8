// The device description as one object: registration of every item name and
// routing of every request, by exact name, to the item's builder.
#pragma once

#include <memory>
#include <string>

#include "common/builders.h"
#include "common/settings.h"
#include "host/factory.h"

namespace gnx::server {

// Each request member takes the kernel and component model of that one call instead of storing
// them; the object keeps only the shared factory, its own settings and the builder set it routes
// to. Refresh and unit relations get separate Compute members but share one InitRelations.
class DDDataModel {
 public:
  using KernelPtr = host::Ptr<host::IKernel>;
  using ModelPtr = host::Ptr<host::IComponentModel>;
  using ListPtr = host::Ptr<host::ActionList>;

  // `builders` selects the builders to route to; null means the description's
  // own (tests route to builders of their own).
  explicit DDDataModel(std::shared_ptr<host::HostFactory> factory,
                       common::DataModelSettings settings = {},
                       const common::BuilderSet* builders = nullptr);

  // The members in the order of the host interface. Obj is filled in place
  // and returned; a name outside the kind's registry leaves it untouched.
  host::Ptr<host::ArrayDef> ComputeArrayAttrs(const KernelPtr& kernel, const ModelPtr& model,
                                              const std::string& name,
                                              host::Ptr<host::ArrayDef>& obj);
  // Like every Compute member that returns a definition, it returns the same pointer it received
  // by reference, so callers may use either the return value or their own variable afterwards.
  host::Ptr<host::CommandDef> ComputeCmdAttrs(const KernelPtr& kernel, const ModelPtr& model,
                                              const std::string& name,
                                              host::Ptr<host::CommandDef>& obj);
  host::Ptr<host::CollectionDef> ComputeCollectionAttrs(const KernelPtr& kernel,
                                                        const ModelPtr& model,
                                                        const std::string& name,
                                                        host::Ptr<host::CollectionDef>& obj);
  // Edit displays have no dedicated definition type in this interface, so the object arrives and
  // leaves as a plain host::Object; ComputeWriteAsOneSpecifier does the same.
  host::Ptr<host::Object> ComputeEditDisplayAttrs(const KernelPtr& kernel, const ModelPtr& model,
                                                  const std::string& name,
                                                  host::Ptr<host::Object>& obj);
  host::Ptr<host::MenuDef> ComputeMenuAttrs(const KernelPtr& kernel, const ModelPtr& model,
                                            const std::string& name, host::Ptr<host::MenuDef>& obj);
  host::Ptr<host::MethodDef> ComputeMethodAttrs(const KernelPtr& kernel, const ModelPtr& model,
                                                const std::string& name,
                                                host::Ptr<host::MethodDef>& obj);
  // Returns only a yes/no answer rather than the filled object, though the method definition is
  // still passed by non-const reference; ComputeVarValidity follows the same shape for variables.
  bool ComputeMethodValidity(const KernelPtr& kernel, const ModelPtr& model,
                             const std::string& name, host::Ptr<host::MethodDef>& obj);
  // Refresh and unit relations are separate item kinds with separate name sets, so a name
  // registered as a unit relation is not routed here.
  host::Ptr<host::RefreshRelation> ComputeRefreshSpecifier(const KernelPtr& kernel,
                                                           const ModelPtr& model,
                                                           const std::string& name,
                                                           host::Ptr<host::RefreshRelation>& obj);
  host::Ptr<host::UnitRelation> ComputeUnitSpecifier(const KernelPtr& kernel, const ModelPtr& model,
                                                     const std::string& name,
                                                     host::Ptr<host::UnitRelation>& obj);
  host::Ptr<host::VariableDef> ComputeVarAttrs(const KernelPtr& kernel, const ModelPtr& model,
                                               const std::string& name,
                                               host::Ptr<host::VariableDef>& obj);
  // Works on the same VariableDef type as ComputeVarAttrs, so both can be applied in turn to one
  // variable definition.
  host::Ptr<host::VariableDef> ComputeVarType(const KernelPtr& kernel, const ModelPtr& model,
                                              const std::string& name,
                                              host::Ptr<host::VariableDef>& obj);
  bool ComputeVarValidity(const KernelPtr& kernel, const ModelPtr& model, const std::string& name,
                          host::Ptr<host::VariableDef>& obj);
  host::Ptr<host::Object> ComputeWriteAsOneSpecifier(const KernelPtr& kernel, const ModelPtr& model,
                                                     const std::string& name,
                                                     host::Ptr<host::Object>& obj);
  // Returns nothing, so whatever the method body produces can only reach the caller through obj or
  // through the kernel and model; in_abort tells the call whether it runs on the abort path.
  void ExecuteMethodBody(const KernelPtr& kernel, const ModelPtr& model, const std::string& name,
                         host::Ptr<host::Object>& obj, const bool& in_abort);
  // The only request member that takes neither a kernel nor a model, so its answer cannot depend
  // on the current call's component.
  host::Ptr<host::Collection> GetCompilerAttrs();
  // The Init members need no kernel: each receives the model together with the same pair of action
  // lists, one for commands and one for relations.
  void InitArrays(const ModelPtr& model, const ListPtr& command_list, const ListPtr& relation_list);
  void InitCommands(const ModelPtr& model, const ListPtr& command_list,
                    const ListPtr& relation_list);
  void InitCollections(const ModelPtr& model, const ListPtr& command_list,
                       const ListPtr& relation_list);
  void InitEditDisplays(const ModelPtr& model, const ListPtr& command_list,
                        const ListPtr& relation_list);
  void InitMenus(const ModelPtr& model, const ListPtr& command_list, const ListPtr& relation_list);
  void InitMethods(const ModelPtr& model, const ListPtr& command_list,
                   const ListPtr& relation_list);
  void InitRelations(const ModelPtr& model, const ListPtr& command_list,
                     const ListPtr& relation_list);
  void InitVariables(const ModelPtr& model, const ListPtr& command_list,
                     const ListPtr& relation_list);

  // Returns a reference to the object's own copy, valid only while this DDDataModel lives.
  const common::DataModelSettings& Settings() const { return settings_; }

 private:
  // Combines one request's kernel and model with this object's state; being const, it cannot
  // reassign the factory, settings or builder set.
  common::BuildContext Context(const KernelPtr& kernel, const ModelPtr& model) const;

  // Shared ownership keeps the factory alive for at least as long as this model, whatever the
  // caller does with its own pointer.
  std::shared_ptr<host::HostFactory> factory_;
  // Held by value, so changes the caller makes to its settings after construction are not seen
  // here.
  common::DataModelSettings settings_;
  // A reference member: the builder set it binds to at construction must outlive this object, and
  // the class cannot be copy-assigned.
  const common::BuilderSet& builders_;
};

}  // namespace gnx::server
