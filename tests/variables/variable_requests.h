// A reference host that answers attribute and validity requests for single
// variables and lets tests read what the component wrote.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"

namespace gnx::testing {

class VariableRequests {
 public:
  explicit VariableRequests(refhost::RefHostOptions options = {}) : host(options) {}

  // ComputeVarAttrs on a fresh definition; the trace holds only this request.
  const refhost::RefVariableDef& Attrs(const std::string& name) {
    auto obj = host.NewVariable(name);
    host.trace->Clear();
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, obj);
    kept_.push_back(obj);
    return dynamic_cast<const refhost::RefVariableDef&>(*obj);
  }

  // ComputeVarValidity on a fresh definition; the trace holds only this request.
  bool Validity(const std::string& name) {
    auto obj = host.NewVariable(name);
    host.trace->Clear();
    return host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, name, obj);
  }

  void Set(const std::map<std::string, double>& values) {
    for (const auto& [name, value] : values) host.kernel->SetValue(name, value);
  }

  static const refhost::RefVarType& Type(const refhost::RefVariableDef& def) {
    return dynamic_cast<const refhost::RefVarType&>(*def.type);
  }

  // (value, description, help) of every entry, in the order added.
  static std::vector<std::tuple<std::int64_t, std::string, std::string>> Entries(
      const refhost::RefVariableDef& def) {
    std::vector<std::tuple<std::int64_t, std::string, std::string>> out;
    for (const auto& [value, entry] : Type(def).enumValues) {
      const auto& e = dynamic_cast<const refhost::RefEnumValue&>(*entry);
      out.emplace_back(value, e.description.value_or("<none>"), e.help.value_or("<none>"));
    }
    return out;
  }

  refhost::RefHost host;

 private:
  std::vector<host::Ptr<host::VariableDef>> kept_;
};

}  // namespace gnx::testing
