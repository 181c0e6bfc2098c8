// A menu as the host computes it now: its label and its items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "refhost/ref_host.h"

namespace gnx::refhost {

struct MenuEntry {
  std::string name;
  std::int32_t kind = 0;
  bool readOnly = false;  // the item carries the READ_ONLY qualifier
};

struct MenuContents {
  std::optional<std::string> label;
  std::vector<MenuEntry> items;  // items without a reference are left out
};

// Asks the component for the menu (ComputeMenuAttrs, in the call trace) and
// reads what it wrote.
MenuContents ComputeMenu(RefHost& host, const std::string& name);

}  // namespace gnx::refhost
