// The collections as data: one row per collection, its members in the order
// the host receives them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/object.h"

namespace gnx::structure {

// A collection or array without a label of its own: the builder leaves the
// host's label untouched.
inline constexpr std::optional<std::string_view> kNoLabel = std::nullopt;

struct Member {
  std::string_view name;    // the key the member is addressed by
  std::string_view target;  // the item the member refers to
  std::int32_t kind;        // the target's item kind
  std::string_view description = {};
  std::string_view help = {};
};

struct CollectionRow {
  std::string_view name;
  std::optional<std::string_view> label;
  std::span<const Member> members;
};

// In registration order.
std::span<const CollectionRow> CollectionRows();

}  // namespace gnx::structure
