// A reference host with the description's own builders, for tests of device
// parameters: set current values, build a variable, read what was written.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"

namespace gnx::testing {

class ParamHost {
 public:
  explicit ParamHost(bool initial_validity = true) : host({.initialValidity = initial_validity}) {}

  void Set(const std::string& name, const host::VarValue& value) {
    host.kernel->SetValue(name, value);
  }

  // ComputeVarAttrs on a fresh definition.
  std::shared_ptr<refhost::RefVariableDef> Attrs(const std::string& name) {
    auto def = host.NewVariable(name);
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, def);
    return std::dynamic_pointer_cast<refhost::RefVariableDef>(def);
  }

  // ComputeVarValidity on a fresh definition.
  bool Valid(const std::string& name) {
    auto def = host.NewVariable(name);
    return host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, name, def);
  }

  refhost::RefHost host;
};

inline refhost::RefVarType& TypeOf(const refhost::RefVariableDef& def) {
  return dynamic_cast<refhost::RefVarType&>(*def.type);
}

inline bool Handling(const refhost::RefVariableDef& def, int bit) {
  auto it = def.handling.find(bit);
  return it != def.handling.end() && it->second;
}
inline bool Readable(const refhost::RefVariableDef& def) { return Handling(def, 1); }
inline bool Writable(const refhost::RefVariableDef& def) { return Handling(def, 0); }

// The entries of an enumerated type as "value description" lines, in order.
inline std::vector<std::string> EntryLines(const refhost::RefVariableDef& def) {
  std::vector<std::string> out;
  for (const auto& [value, entry] : TypeOf(def).enumValues) {
    out.push_back(std::to_string(value) + " " + entry->Description());
  }
  return out;
}

}  // namespace gnx::testing
