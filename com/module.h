// The server module: its handle and the file it was loaded from.
#pragma once

#include <windows.h>

#include "com/module_path.h"

namespace gnx::com {

// The handle of the server DLL (set when it is loaded).
HMODULE ServerModule();

}  // namespace gnx::com
