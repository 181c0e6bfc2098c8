#include "variables/variables.h"

namespace gnx::variables {

// Not built yet: the family adds its builders here.
void AddInternalVariables(common::BuilderSet&) {}

}  // namespace gnx::variables
