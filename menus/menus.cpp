/*
 * Registers one builder per menu row from the four tables, then the menus that have hand-written
 * builders.
 */
#include "menus/menus.h"

#include <string>

#include "menus/menu_builder.h"
#include "menus/menu_table.h"

namespace gnx::menus {

void AddMenus(common::BuilderSet& set) {
  // The braces make a list of spans; each span is copied, but the rows it views are not.
  for (auto rows : {OnlineMenus(), OfflineMenus(), FrameMenus(), TransferMenus()}) {
    for (const auto& row : rows) {
      // The lambda keeps a reference to the row, so each table's rows must outlive the set, as the
      // static arrays shown here do.
      set.AddMenu(std::string(row.name), [&row](const common::BuildContext& ctx,
                                                host::MenuDef& def) { BuildMenu(ctx, def, row); });
    }
  }
  // CALIBRATION_OFFLINE has no table row and gets its builder here.
  AddIrregularOfflineMenus(set);
}

}  // namespace gnx::menus
