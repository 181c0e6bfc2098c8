#include "menus/menus.h"

namespace gnx::menus {

// Not built yet: the family adds its builders here.
void AddMenus(common::BuilderSet&) {}

}  // namespace gnx::menus
