// Entry point of the method definitions and bodies.
#pragma once

#include "common/builders.h"

namespace gnx::methods {

void AddMethods(common::BuilderSet& set);

}  // namespace gnx::methods
