// Flag sets of the host: variable classes, method classes, status classes.
#pragma once

#include <cstdint>

#include "host/object.h"

namespace gnx::host {

class FlagSet : public Object {
 public:
  virtual void SetFlag(std::int32_t n, bool on) = 0;
  virtual bool Flag(std::int32_t n) const = 0;
};

class MethodClassSet : public FlagSet {};

}  // namespace gnx::host
