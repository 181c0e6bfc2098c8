// The ordered registries of item names, one per item kind.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host/object.h"

namespace gnx::server {

struct RelationEntry {
  std::string_view name;
  std::int32_t kind;  // kUnitRelation or kRefreshRelation
};

std::span<const std::string_view> VariableNames();
std::span<const std::string_view> CommandNames();
std::span<const std::string_view> MenuNames();
std::span<const std::string_view> MethodNames();
// One list for both relation kinds, in registration order.
std::span<const RelationEntry> Relations();
std::span<const std::string_view> ArrayNames();
std::span<const std::string_view> CollectionNames();

}  // namespace gnx::server
