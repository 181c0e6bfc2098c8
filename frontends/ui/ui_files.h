// The files of the browser front end, carried in the binary (generated at
// build time by cmake/EmbedUi.cmake from tools/ui/ and the component's icons).
#pragma once

#include <span>
#include <string_view>

namespace gnx::tools {

struct UiFile {
  std::string_view path;  // where the server answers with it: "/", "/icons/device.ico"
  std::string_view type;  // its Content-Type
  std::string_view bytes;
};

std::span<const UiFile> UiFiles();

}  // namespace gnx::tools
