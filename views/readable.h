// Readable text of ddhost's JSON answers: one "key: value" line per property,
// nested objects and lists indented, multilingual texts shown in one language.
#pragma once

#include <ostream>
#include <string>

#include "session/json.h"

namespace gnx::tools {

void PrintReadable(std::ostream& out, const Json& value, const std::string& language);

}  // namespace gnx::tools
