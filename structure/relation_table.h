// The relations as data: one row per relation, every list in the order the
// host receives it. All entries name variables.
#pragma once

#include <span>
#include <string_view>

namespace gnx::structure {

using NameList = std::span<const std::string_view>;

struct UnitRelationRow {
  std::string_view name;
  std::string_view unitVariable;
  NameList dependents;
};

struct RefreshRelationRow {
  std::string_view name;
  NameList refreshed;
  NameList triggers;
};

// In registration order.
std::span<const UnitRelationRow> UnitRelationRows();
std::span<const RefreshRelationRow> RefreshRelationRows();

}  // namespace gnx::structure
