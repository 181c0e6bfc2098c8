// Runs ddhost in process, as a shell would, and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontends/cli/ddhost_app.h"

namespace gnx::testing {

struct Result {
  int code;
  std::string out, err;
  nlohmann::ordered_json Json() const { return nlohmann::ordered_json::parse(out); }
};

inline Result Ddhost(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = tools::RunDdhost(args, out, err, "/opt/dd/bin/ddhost");
  return {code, out.str(), err.str()};
}

}  // namespace gnx::testing
