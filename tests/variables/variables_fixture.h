// A reference host whose data model routes to the universal and status
// variables and to small stand-ins of the shared enumeration tables they copy
// their entries from. The stand-ins use texts of their own, so a copied text
// can only have come from the table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/build_context.h"
#include "common/builders.h"
#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"
#include "variables/var_steps.h"
#include "variables/variables.h"

namespace gnx::variables::testing {

using TableRows = std::vector<std::pair<std::int64_t, std::string>>;

// A table variable as the shared tables are built: ENUMERATED, one entry per row.
inline common::VariableBuilder StandInTable(TableRows rows) {
  return [rows = std::move(rows)](const common::BuildContext& ctx, host::VariableDef& def) {
    const auto held = HostType(def);
    auto& type = *held;
    type.SetTypeCode(host::type_code::kEnumerated);
    type.SetSize(1);
    for (const auto& [value, text] : rows) AddEntry(ctx, type, value, text);
  };
}

// Codes 1 to 113 and the reserved 250 to 253: the 117 rows of the company table.
inline TableRows Companies(bool with_100 = true) {
  TableRows rows;
  for (std::int64_t code = 1; code <= 113; ++code) {
    if (code != 100 || with_100) rows.emplace_back(code, "company " + std::to_string(code));
  }
  for (std::int64_t code = 250; code <= 253; ++code) {
    rows.emplace_back(code, "reserved " + std::to_string(code));
  }
  return rows;
}

inline void AddStandInTables(common::BuilderSet& set, bool company_100 = true) {
  set.AddVariable(
      "physical_signaling_codes",
      StandInTable({{0, "signal 0"}, {1, "signal 1"}, {2, "signal 2"}, {3, "signal 3"}}), nullptr);
  set.AddVariable("write_protect_code",
                  StandInTable({{0, "wp no"},
                                {1, "wp yes"},
                                {250, "wp 250"},
                                {251, "wp 251"},
                                {252, "wp 252"},
                                {253, "wp 253"}}),
                  nullptr);
  set.AddVariable("company_identification_code", StandInTable(Companies(company_100)), nullptr);
  set.AddVariable("transfer_function_code",
                  StandInTable({{0, "straight line"}, {1, "square root"}}), nullptr);
  set.AddVariable("flag_assignment",
                  StandInTable({{1, "flag one"}, {2, "flag two"}, {4, "flag four"}, {8, "flag 8"}}),
                  nullptr);
}

inline const common::BuilderSet& BuildersWithTables() {
  static const common::BuilderSet set = [] {
    common::BuilderSet s;
    AddUniversalVariables(s);
    AddStatusVariables(s);
    AddStandInTables(s);
    return s;
  }();
  return set;
}

class VariablesTest : public ::testing::Test {
 protected:
  explicit VariablesTest(const common::BuilderSet& builders = BuildersWithTables(),
                         bool initial_validity = true)
      : host({.initialValidity = initial_validity, .builders = &builders}) {}

  // The attributes of `name` as ComputeVarAttrs builds them on a fresh object.
  // The fixture keeps every built object, so references into it stay valid.
  std::shared_ptr<refhost::RefVariableDef> Build(const std::string& name) {
    auto obj = host.NewVariable(name);
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, obj);
    built_.push_back(std::dynamic_pointer_cast<refhost::RefVariableDef>(obj));
    return built_.back();
  }

  static refhost::RefVarType& TypeOf(const refhost::RefVariableDef& def) {
    return dynamic_cast<refhost::RefVarType&>(*def.type);
  }

  static std::vector<std::int64_t> Values(const refhost::RefVarType& type) {
    std::vector<std::int64_t> out;
    for (const auto& [value, entry] : type.enumValues) out.push_back(value);
    for (const auto& [mask, entry] : type.bitEnumValues) out.push_back(mask);
    return out;
  }

  static const refhost::RefEnumValue& EntryAt(const refhost::RefVarType& type, std::size_t i) {
    const auto& entry =
        type.bitEnumValues.empty() ? type.enumValues.at(i).second : type.bitEnumValues.at(i).second;
    return dynamic_cast<const refhost::RefEnumValue&>(*entry);
  }

  // The bit entry with `mask`.
  static const refhost::RefEnumValue& Bit(const refhost::RefVarType& type, std::int64_t mask) {
    for (const auto& [m, entry] : type.bitEnumValues) {
      if (m == mask) return dynamic_cast<const refhost::RefEnumValue&>(*entry);
    }
    throw std::out_of_range("no bit entry " + std::to_string(mask));
  }

  refhost::RefHost host;

 private:
  std::vector<std::shared_ptr<refhost::RefVariableDef>> built_;
};

}  // namespace gnx::variables::testing
