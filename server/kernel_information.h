// The component's identity: names, version, icons and the menus behind the
// frame application's standard menu positions. Everything is constant.
#pragma once

#include <cstdint>
#include <string>

#include "server/icons.h"

namespace gnx::server {

class KernelInformation {
 public:
  // `module_path` is the full path of the file the server was loaded from.
  explicit KernelInformation(std::string module_path);

  std::string DeviceDescription() const;
  const IconResource& DeviceIcon() const;
  std::string DeviceName() const;
  std::string ExternalHelpFile() const;
  std::int32_t ExtMenuEntry(std::int32_t index) const;
  // Does nothing: there are no extended menu entries, so the out-arguments
  // keep what the caller passed.
  void GetExtMenuDescription(std::int32_t index, std::int32_t& application_id, std::string& name,
                             std::string& description) const;
  std::string GetLocalVersion() const;
  const IconResource& ManufacturerIcon() const;
  std::string ManufacturerName() const;
  std::string ServerName() const;
  std::string ServerPath() const;
  std::string StdMenuEntry(std::int32_t index) const;

 private:
  std::string module_path_;
};

// The directory part of `module_path` without a trailing separator ('\\' or
// '/'): "C:\\dd\\x.dll" gives "C:\\dd", "C:\\x.dll" gives "C:". A POSIX path
// directly under the root gives "/"; a bare file name gives "".
std::string ModuleDirectory(const std::string& module_path);

}  // namespace gnx::server
