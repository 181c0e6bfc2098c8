// Entry point of the menu definitions.
#pragma once

#include "common/builders.h"

namespace gnx::menus {

void AddMenus(common::BuilderSet& set);

}  // namespace gnx::menus
