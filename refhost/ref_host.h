// One complete reference host: factory, call trace, component model, kernel
// and the data model it drives, registered as a host registers a component.
#pragma once

#include <memory>
#include <string>

#include "common/settings.h"
#include "refhost/call_trace.h"
#include "refhost/ref_component_model.h"
#include "refhost/ref_factory.h"
#include "refhost/ref_kernel.h"
#include "refhost/ref_structure.h"
#include "server/dd_data_model.h"

namespace gnx::refhost {

struct RefHostOptions {
  // The Validity a fresh definition starts with.
  bool initialValidity = true;
  common::DataModelSettings settings;
  // Run the eight Init operations on construction (and clear the trace after).
  bool registerItems = true;
  // Builders the data model routes to instead of the description's own (tests).
  const common::BuilderSet* builders = nullptr;
  // Record the component's calls (CallTrace); a host that only needs the
  // answers leaves it off.
  bool trace = true;
  // The kernel keeps the definitions it built until what they depend on
  // changes; off, it builds each afresh.
  bool keepDefinitions = true;
};

class RefHost {
 public:
  explicit RefHost(RefHostOptions options = {});

  // The eight Init operations, in this host's order: variables, commands,
  // menus, methods, relations, arrays, collections, edit displays.
  void RegisterItems();

  // Fresh definition objects as the host hands them to a request, with their
  // Ref set to the item (when it is registered) outside the call trace.
  host::Ptr<host::VariableDef> NewVariable(const std::string& name);
  host::Ptr<host::CommandDef> NewCommand(const std::string& name);
  host::Ptr<host::MenuDef> NewMenu(const std::string& name);
  host::Ptr<host::MethodDef> NewMethod(const std::string& name);
  host::Ptr<host::CollectionDef> NewCollection(const std::string& name);
  host::Ptr<host::ArrayDef> NewArray(const std::string& name);
  host::Ptr<host::UnitRelation> NewUnitRelation(const std::string& name);
  host::Ptr<host::RefreshRelation> NewRefreshRelation(const std::string& name);

  std::shared_ptr<CallTrace> trace;
  std::shared_ptr<RefFactory> factory;
  std::shared_ptr<server::DDDataModel> dataModel;
  std::shared_ptr<RefItemList> items;
  std::shared_ptr<RefComponentModel> componentModel;
  std::shared_ptr<RefKernel> kernel;
  // The lists the Init operations receive.
  std::shared_ptr<RefActionList> commandList;
  std::shared_ptr<RefActionList> relationList;

 private:
  host::Ptr<host::ItemRef> RefFor(const std::string& name, std::int32_t kind) const;
};

}  // namespace gnx::refhost
