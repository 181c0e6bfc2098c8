// The attribute and validity builders of the methods.
#pragma once

#include <string_view>

#include "common/builders.h"

namespace gnx::methods {

// The ComputeMethodAttrs builder of method `name`.
common::MethodBuilder MethodAttrs(std::string_view name);
// The ComputeMethodValidity builder of every method: it leaves the definition
// unchanged.
common::MethodBuilder MethodValidity();

}  // namespace gnx::methods
