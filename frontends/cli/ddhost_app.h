// The command-line host: parses ddhost's arguments, runs the requested
// operations on a fresh reference host and prints the answer.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gnx::tools {

// Exit codes: 0 success, 1 a host error ended the operation, 2 bad arguments
// or input, 3 the device or the description refused part of what was asked.
// `args` excludes the program name; `module_path` is the running program's
// path. With `at_terminal` a person sits at standard input and standard
// error: a method's prompts are asked there.
int RunDdhost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const std::string& module_path, bool at_terminal = false);

}  // namespace gnx::tools
