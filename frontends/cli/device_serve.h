// ddhost device serve: the simulated transmitter behind a HART-IP endpoint
// until SIGINT or SIGTERM. The bound address goes to standard output as a
// URI that --connect takes, the sessions' log to standard error.
#pragma once

#include "frontends/cli/subcommand.h"

namespace gnx::tools {

void DeclareDevice(CLI::App& sub, Arguments& args);
Answer RunDevice(const Subcommand& row, const Invocation& call);

}  // namespace gnx::tools
