/*
 * Fills the BuilderSet's name-keyed maps, one per facet. Every Add goes through Insert, which
 * refuses a name already present in that facet's map.
 */
#include "common/builders.h"

#include <stdexcept>

namespace gnx::common {

namespace {

template <class Map, class Value>
void Insert(Map& map, const std::string& name, Value value, const char* kind) {
  // emplace leaves an existing entry untouched and reports false, so the first builder for a name
  // stays and the second throws, with a message like "second command builder for 'read_pv'".
  if (!map.emplace(name, value).second) {
    throw std::logic_error(std::string("second ") + kind + " builder for '" + name + "'");
  }
}

}  // namespace

void BuilderSet::AddVariable(const std::string& name, VariableBuilder attrs,
                             VariableBuilder validity) {
  // A variable's attribute and validity builders are stored as one entry, so both are given in the
  // same call.
  Insert(variables, name, Variable{attrs, validity}, "variable");
}
void BuilderSet::AddCommand(const std::string& name, CommandBuilder attrs) {
  Insert(commands, name, attrs, "command");
}
void BuilderSet::AddMenu(const std::string& name, MenuBuilder attrs) {
  Insert(menus, name, attrs, "menu");
}
void BuilderSet::AddMethod(const std::string& name, MethodBuilder attrs, MethodBuilder validity,
                           MethodBody body) {
  Insert(methods, name, Method{attrs, validity, body}, "method");
}
void BuilderSet::AddUnitRelation(const std::string& name, UnitRelationBuilder attrs) {
  Insert(unitRelations, name, attrs, "unit relation");
}
void BuilderSet::AddRefreshRelation(const std::string& name, RefreshRelationBuilder attrs) {
  Insert(refreshRelations, name, attrs, "refresh relation");
}
void BuilderSet::AddArray(const std::string& name, ArrayBuilder attrs) {
  Insert(arrays, name, attrs, "array");
}
void BuilderSet::AddCollection(const std::string& name, CollectionBuilder attrs) {
  Insert(collections, name, attrs, "collection");
}

}  // namespace gnx::common
