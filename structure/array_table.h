// The arrays as data: one row per array, its elements in the order the host
// receives them. An element's index is the number it is addressed by, not its
// position in the list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/object.h"
#include "structure/collection_table.h"

namespace gnx::structure {

struct Element {
  std::int32_t index;
  std::string_view target;  // the item the element refers to
  std::int32_t kind = host::kind::kVariable;
  std::string_view description = {};
  std::string_view help = {};
};

struct ArrayRow {
  std::string_view name;
  std::optional<std::string_view> label;
  std::span<const Element> elements;
};

// An array over the 32 points of the linearisation table: the element with
// index firstIndex + i refers to the variable targetPrefix + i (i = 0 to 31,
// ascending), with empty description and help.
struct PointArrayRow {
  std::string_view name;
  std::int32_t firstIndex;
  std::string_view targetPrefix;
};

inline constexpr std::int32_t kLinearisationPoints = 32;

// In registration order, the point arrays apart.
std::span<const ArrayRow> ArrayRows();
std::span<const PointArrayRow> PointArrayRows();

// The two arrays addressed by parameter index, in their own source.
std::span<const Element> ParameterValueElements();
std::span<const Element> ParameterUnitElements();

}  // namespace gnx::structure
