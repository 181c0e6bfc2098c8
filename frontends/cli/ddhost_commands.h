// ddhost's subcommands as data: one row per subcommand with its name, what
// it parses and what it runs. RunDdhost declares the rows to the parser and
// runs the one that was given.
#pragma once

#include <span>
#include <string>

#include "frontends/cli/subcommand.h"

namespace gnx::tools {

// `s` on one line: line breaks become blanks, trailing blanks go.
std::string OneLine(std::string s);

// Every subcommand, in the order the help lists them.
std::span<const Subcommand> Subcommands();
// What ddhost does without a subcommand: connect and show the basic-setup
// page.
Answer RunSetupPage(const Invocation& call);

}  // namespace gnx::tools
