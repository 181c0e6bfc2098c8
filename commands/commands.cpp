#include "commands/commands.h"

namespace gnx::commands {

// Not built yet: the family adds its builders here.
void AddCommands(common::BuilderSet&) {}

}  // namespace gnx::commands
