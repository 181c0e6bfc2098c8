// The exerciser DLL: the server's frame with a data model that routes to the
// exerciser builders (loaded by the tests without registration).
#include "com/dd_data_model_object.h"
#include "tests/com/windows/exerciser_builders.h"

namespace gnx::com {

const common::BuilderSet* DescriptionBuilders() { return &wintest::ExerciserBuilders(); }

}  // namespace gnx::com
