// The server's class KernelInformation: the component's identity through
// IKernelInformation.
#pragma once

#include <unknwn.h>

namespace gnx::com {

// A new KernelInformation object (one reference); throws on failure.
IUnknown* NewKernelInformation();

}  // namespace gnx::com
