#include "structure/structure.h"

namespace gnx::structure {

// Not built yet: the family adds its builders here.
void AddRelations(common::BuilderSet&) {}

}  // namespace gnx::structure
