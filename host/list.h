// The host's ordered lists. Add(item, before, after) follows the host's
// collection convention: positions are 1-based; a non-zero `before` inserts in
// front of that position (Add(x, 1, 0) puts x first), a non-zero `after`
// inserts behind it, and both 0 append.
#pragma once

#include <cstdint>
#include <memory>

#include "host/object.h"

namespace gnx::host {

template <class T>
class List : public Object {
 public:
  virtual void Add(std::shared_ptr<T> item, std::int32_t before = 0, std::int32_t after = 0) = 0;
  virtual std::int32_t Count() const = 0;
  // 1-based; throws HostError outside 1..Count().
  virtual std::shared_ptr<T> Item(std::int32_t position) const = 0;
};

// A plain collection of host objects (the host's generic Collection): used for
// prompt items and for the compiler attributes.
class Collection : public List<Object> {};

}  // namespace gnx::host
