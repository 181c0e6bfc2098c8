/*
 * Reads a loaded module's full file path into a buffer that doubles until the path fits.
 */
#include "com/module_path.h"

#include "host/host_error.h"

namespace gnx::com {

std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) {
      throw host::HostError(static_cast<std::int32_t>(HRESULT_FROM_WIN32(GetLastError())),
                            "the module's file name cannot be read");
    }
    // A count equal to the buffer size means the path was cut short, so only a smaller count is
    // complete.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);  // cut short: try a larger buffer
  }
}

}  // namespace gnx::com
