/*
 * Answers the host's identity queries with constants: names and versions from version_info.h, the
 * embedded icons, and a fixed table of standard menus. The only state is the module path given at
 * construction, which is used just to report the server's directory.
 */
#include "server/kernel_information.h"

#include <array>
#include <string_view>

#include "server/version_info.h"

namespace gnx::server {

namespace {

// Menus of the standard menu positions 0 to 12; every other position is empty.
constexpr std::array<std::string_view, 13> kStdMenus = {
    "",                        // 0
    "UploadMenuDTM",           // 1
    "menu_Print_Offline",      // 2
    "menu_Print_Online",       // 3
    "menuObserveTrend",        // 4
    "menuObserveTrend",        // 5
    "__GNX__status_display",   // 6
    "",                        // 7
    "",                        // 8
    "",                        // 9
    "",                        // 10
    "menu_Simulation",         // 11
    "__GNX__connection_menu",  // 12
};

}  // namespace

KernelInformation::KernelInformation(std::string module_path)
    : module_path_(std::move(module_path)) {}

// Always returns this fixed text, independent of the version constants.
std::string KernelInformation::DeviceDescription() const { return "Level (Microwave)"; }
const IconResource& KernelInformation::DeviceIcon() const { return server::DeviceIcon(); }
std::string KernelInformation::DeviceName() const { return std::string(version::kProductName); }
std::string KernelInformation::ExternalHelpFile() const { return ""; }
// Returns 0 for every index, because no extended menu entries exist.
std::int32_t KernelInformation::ExtMenuEntry(std::int32_t) const { return 0; }

void KernelInformation::GetExtMenuDescription(std::int32_t, std::int32_t&, std::string&,
                                              std::string&) const {}

std::string KernelInformation::GetLocalVersion() const {
  return std::string(version::kLocalVersion);
}
const IconResource& KernelInformation::ManufacturerIcon() const {
  return server::ManufacturerIcon();
}
std::string KernelInformation::ManufacturerName() const {
  return std::string(version::kCompanyName);
}
std::string KernelInformation::ServerName() const {
  return std::string(version::kOriginalFilename);
}
std::string KernelInformation::ServerPath() const { return ModuleDirectory(module_path_); }

std::string KernelInformation::StdMenuEntry(std::int32_t index) const {
  // Out-of-range positions such as -1 or 13 yield "", like the empty slots; positions 4 and 5 both
  // give the same trend menu.
  if (index < 0 || index >= static_cast<std::int32_t>(kStdMenus.size())) return "";
  return std::string(kStdMenus[static_cast<std::size_t>(index)]);
}

std::string ModuleDirectory(const std::string& module_path) {
  // Either separator counts, so a mixed path such as "C:/dd\\x.dll" gives "C:/dd".
  auto pos = module_path.find_last_of("\\/");
  if (pos == std::string::npos) return "";
  // Without this case, substr(0, 0) would return "" for "/x.so"; a leading backslash likewise
  // keeps "\\".
  if (pos == 0) return module_path.substr(0, 1);  // a file directly under the POSIX root
  return module_path.substr(0, pos);
}

}  // namespace gnx::server
