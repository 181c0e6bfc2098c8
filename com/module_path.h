// The file a module was loaded from.
#pragma once

#include <windows.h>

#include <string>

namespace gnx::com {

// The full path of the file `module` was loaded from; a host error when it
// cannot be read.
std::wstring ModulePath(HMODULE module);

}  // namespace gnx::com
