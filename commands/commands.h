// Entry point of the command definitions.
#pragma once

#include "common/builders.h"

namespace gnx::commands {

void AddCommands(common::BuilderSet& set);

}  // namespace gnx::commands
