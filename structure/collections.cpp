#include "structure/structure.h"

namespace gnx::structure {

// Not built yet: the family adds its builders here.
void AddCollections(common::BuilderSet&) {}

}  // namespace gnx::structure
