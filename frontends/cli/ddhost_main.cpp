// ddhost: the command-line host of the device description.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "frontends/cli/ddhost_app.h"
#include "frontends/cli/progress_bar.h"
#include "frontends/cli/prompt.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  // The program's path comes from the /proc/self/exe link; if reading it fails, argv[0] is used,
  // or "ddhost" when argc is zero.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string module_path = ec ? std::string(argc > 0 ? argv[0] : "ddhost") : self.string();
  // Prompts need both ends at a terminal: questions are written to standard error and answers read
  // from standard input.
  const bool at_terminal = gnx::tools::InputIsTerminal() && gnx::tools::ErrorIsTerminal();
  return gnx::tools::RunDdhost(args, std::cout, std::cerr, module_path, at_terminal);
}
