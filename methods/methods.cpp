#include "methods/methods.h"

namespace gnx::methods {

// Not built yet: the family adds its builders here.
void AddMethods(common::BuilderSet&) {}

}  // namespace gnx::methods
