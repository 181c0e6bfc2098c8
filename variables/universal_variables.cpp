#include "variables/variables.h"

namespace gnx::variables {

// Not built yet: the family adds its builders here.
void AddUniversalVariables(common::BuilderSet&) {}

}  // namespace gnx::variables
