/*
 * Registers a builder for each row of the universal, common-practice and indexed tables, under the
 * row's name.
 */
#include "commands/commands.h"

#include <string>

#include "commands/command_table.h"

namespace gnx::commands {

void AddCommands(common::BuilderSet& set) {
  for (const auto table : {UniversalCommands(), CommonPracticeCommands(), IndexedCommands()}) {
    for (const auto& row : table) {
      // The lambda keeps only a reference to the row, which stays valid because each table is a
      // function-local static.
      set.AddCommand(std::string(row.name),
                     [&row](const common::BuildContext& ctx, host::CommandDef& def) {
                       BuildCommand(ctx, row, def);
                     });
    }
  }
}

}  // namespace gnx::commands
