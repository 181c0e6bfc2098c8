// A method's prompts put to the person at the terminal.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "refhost/ref_builtins.h"

namespace gnx::tools {

// Whether standard input is a terminal (prompts are asked only there).
bool InputIsTerminal();

// Shows each prompt on `out` in `language` and reads the answer from
// `in`: yes (y, yes, or the first letter of yes in that language, or an
// empty line) or abort (a, abort, or its word in that language); asks again
// for anything else; the end of the input aborts.
std::function<refhost::PromptAnswer(const std::string&)> AskAtTerminal(std::ostream& out,
                                                                       const std::string& language,
                                                                       std::istream& in);
// The same on standard input.
std::function<refhost::PromptAnswer(const std::string&)> AskAtTerminal(std::ostream& out,
                                                                       const std::string& language);

}  // namespace gnx::tools
