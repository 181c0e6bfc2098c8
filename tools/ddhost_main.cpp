// ddhost: the command-line host of the device description.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/ddhost_app.h"

// Only the arguments after the program name are passed on.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, argv[0] is used as the module path, or "ddhost" when argc
  // is 0.
  std::string module_path = ec ? std::string(argc > 0 ? argv[0] : "ddhost") : self.string();
  return gnx::tools::RunDdhost(args, std::cout, std::cerr, module_path);
}
