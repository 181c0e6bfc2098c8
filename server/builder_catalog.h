// All builders of the description, collected from every area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/builders.h"

namespace gnx::server {

// Built once, on first use; immutable afterwards.
const common::BuilderSet& BuilderCatalog();

}  // namespace gnx::server

namespace gnx::server {

// A registered item that lacks the builder of at least one facet of its kind.
struct UnbuiltItem {
  std::int32_t kind;
  std::string name;
  std::vector<std::string> missing;  // "attrs", "validity", "body"
};

// Every such item, kind by kind in registry order (variables, commands, menus,
// methods, relations, arrays, collections).
std::vector<UnbuiltItem> UnbuiltItems();

// Builders whose name is not registered with their kind: always a mistake.
std::vector<std::string> UnregisteredBuilders();

}  // namespace gnx::server
