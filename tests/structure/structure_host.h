// A reference host with the description's own builders, and the definitions
// of relations, collections and arrays as plain lists, read back through the
// host interfaces after the request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/ref_structure.h"

namespace gnx::testing {

// A referenced item's name with its integer kind; the defaulted == compares both fields, which
// EXPECT_EQ uses.
struct Target {
  std::string name;
  std::int32_t kind;
  bool operator==(const Target&) const = default;
};

// One member or element: its key (member name or element index), target and texts.
struct Entry {
  // Member name, or element index as text; "?" when the builder set neither.
  std::string key;
  Target target;
  // Left empty when the builder provided no text.
  std::optional<std::string> description, help;
};

// The two lists of a refresh relation; an unset list is returned empty.
struct Refresh {
  std::vector<Target> refreshed, triggers;
};

struct Unit {
  // Empty when the builder set no unit variable, which a refresh relation read as a unit relation
  // shows.
  std::optional<Target> unitVariable;
  std::vector<Target> dependents;
};

// Label and entries of a collection or array after the data model has filled them.
struct Grouped {
  std::optional<std::string> label;
  std::vector<Entry> entries;
};

class StructureHost {
 public:
  refhost::RefHost host;

  // Makes a blank definition on the host, lets the data model fill it, then reads the reference
  // host's concrete type back. An unset list comes back empty instead of null.
  Refresh RefreshRelation(const std::string& name) {
    auto def = host.NewRefreshRelation(name);
    host.dataModel->ComputeRefreshSpecifier(host.kernel, host.componentModel, name, def);
    auto* r = dynamic_cast<refhost::RefRefreshRelation*>(def.get());
    return {r->refreshed ? Targets(*r->refreshed) : std::vector<Target>{},
            r->triggers ? Targets(*r->triggers) : std::vector<Target>{}};
  }

  // Same pattern as RefreshRelation, for a unit relation.
  Unit UnitRelation(const std::string& name) {
    auto def = host.NewUnitRelation(name);
    host.dataModel->ComputeUnitSpecifier(host.kernel, host.componentModel, name, def);
    auto* u = dynamic_cast<refhost::RefUnitRelation*>(def.get());
    Unit out;
    if (u->unitVariable) out.unitVariable = TargetOf(*u->unitVariable);
    if (u->dependents) out.dependents = Targets(*u->dependents);
    return out;
  }

  Grouped Collection(const std::string& name,
                     const std::optional<std::string>& host_label = std::nullopt) {
    auto def = host.NewCollection(name);
    auto* c = dynamic_cast<refhost::RefCollectionDef*>(def.get());
    // The host's label is set before the data model runs, so a test can see whether it is kept or
    // replaced.
    c->label = host_label;
    host.dataModel->ComputeCollectionAttrs(host.kernel, host.componentModel, name, def);
    Grouped out{c->label, {}};
    auto* list = dynamic_cast<refhost::RefMemberList*>(c->members.get());
    for (const auto& m : list->items) {
      auto* member = dynamic_cast<refhost::RefCollectionMember*>(m.get());
      out.entries.push_back({member->name.value_or("?"), TargetOf(member->ref.value_or(nullptr)),
                             member->description, member->help});
    }
    return out;
  }

  Grouped Array(const std::string& name,
                const std::optional<std::string>& host_label = std::nullopt) {
    auto def = host.NewArray(name);
    auto* a = dynamic_cast<refhost::RefArrayDef*>(def.get());
    a->label = host_label;
    host.dataModel->ComputeArrayAttrs(host.kernel, host.componentModel, name, def);
    Grouped out{a->label, {}};
    auto* list = dynamic_cast<refhost::RefElementList*>(a->elements.get());
    for (const auto& e : list->items) {
      auto* element = dynamic_cast<refhost::RefArrayElement*>(e.get());
      // An element without an index gives "?" as its key.
      out.entries.push_back({element->index ? std::to_string(*element->index) : "?",
                             TargetOf(element->ref.value_or(nullptr)), element->description,
                             element->help});
    }
    return out;
  }

  static Target TargetOf(const host::Ptr<host::ItemRef>& ref) {
    if (!ref) return {"<none>", -1};
    auto [name, kind] = refhost::TargetOf(ref);
    return {name, kind};
  }

  static std::vector<Target> Targets(const host::Ptr<host::RefList>& list) {
    std::vector<Target> out;
    // Reference-type dynamic_cast throws std::bad_cast when the list is not the reference host's
    // own type.
    for (const auto& r : dynamic_cast<const refhost::RefRefList&>(*list).items) {
      out.push_back(TargetOf(r));
    }
    return out;
  }
};

// Keeps the names in order and drops the kinds.
inline std::vector<std::string> Names(const std::vector<Target>& targets) {
  std::vector<std::string> out;
  for (const auto& t : targets) out.push_back(t.name);
  return out;
}

}  // namespace gnx::testing
