// The JSON documents of the host: data sets, state files and every report,
// with their keys in the order they were written.
#pragma once

#include <nlohmann/json.hpp>

namespace gnx::tools {

using Json = nlohmann::ordered_json;

}  // namespace gnx::tools
