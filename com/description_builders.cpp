/*
 * The server's DescriptionBuilders: null, so the description's own builders serve.
 */
#include "com/dd_data_model_object.h"

namespace gnx::com {

const common::BuilderSet* DescriptionBuilders() { return nullptr; }

}  // namespace gnx::com
