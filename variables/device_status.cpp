#include "variables/variables.h"

namespace gnx::variables {

// Not built yet: the family adds its builders here.
void AddStatusVariables(common::BuilderSet&) {}

}  // namespace gnx::variables
