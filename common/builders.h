// The builder slots of every item: one routine per facet of its kind. Each
// area of the description adds the builders of its items to a BuilderSet; the
// data model routes every request by exact name to the slot.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/build_context.h"
#include "common/settings.h"
#include "host/factory.h"

namespace gnx::common {

// One method run: the arguments of ExecuteMethodBody and a way to run another
// method through the data model's own routing (used for abort methods).
struct MethodRun {
  const BuildContext& ctx;
  host::Ptr<host::Object> obj;
  std::string name;
  bool inAbort;
  const DataModelSettings& settings;
  std::function<void(const std::string& name, bool in_abort)> runMethod;
};

// Builders are callables so that one generic builder can be bound to a row of
// a data table.
template <class Def>
using Builder = std::function<void(const BuildContext&, Def&)>;
using VariableBuilder = Builder<host::VariableDef>;
using CommandBuilder = Builder<host::CommandDef>;
using MenuBuilder = Builder<host::MenuDef>;
using MethodBuilder = Builder<host::MethodDef>;
using MethodBody = std::function<void(const MethodRun&)>;
using UnitRelationBuilder = Builder<host::UnitRelation>;
using RefreshRelationBuilder = Builder<host::RefreshRelation>;
using ArrayBuilder = Builder<host::ArrayDef>;
using CollectionBuilder = Builder<host::CollectionDef>;

// Builders by item name. Adding a second builder for the same name and facet
// is a programming error and throws std::logic_error.
class BuilderSet {
 public:
  void AddVariable(const std::string& name, VariableBuilder attrs, VariableBuilder validity);
  void AddCommand(const std::string& name, CommandBuilder attrs);
  void AddMenu(const std::string& name, MenuBuilder attrs);
  void AddMethod(const std::string& name, MethodBuilder attrs, MethodBuilder validity,
                 MethodBody body);
  void AddUnitRelation(const std::string& name, UnitRelationBuilder attrs);
  void AddRefreshRelation(const std::string& name, RefreshRelationBuilder attrs);
  void AddArray(const std::string& name, ArrayBuilder attrs);
  void AddCollection(const std::string& name, CollectionBuilder attrs);

  struct Variable {
    VariableBuilder attrs = nullptr;
    VariableBuilder validity = nullptr;
  };
  struct Method {
    MethodBuilder attrs = nullptr;
    MethodBuilder validity = nullptr;
    MethodBody body = nullptr;
  };

  std::map<std::string, Variable> variables;
  std::map<std::string, CommandBuilder> commands;
  std::map<std::string, MenuBuilder> menus;
  std::map<std::string, Method> methods;
  std::map<std::string, UnitRelationBuilder> unitRelations;
  std::map<std::string, RefreshRelationBuilder> refreshRelations;
  std::map<std::string, ArrayBuilder> arrays;
  std::map<std::string, CollectionBuilder> collections;
};

}  // namespace gnx::common
