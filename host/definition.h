// What every item definition has: the reference naming its item and the
// host's handle of the item.
#pragma once

#include "host/forward.h"
#include "host/item_ref.h"
#include "host/property.h"

namespace gnx::host {

class Definition : public Object {
 public:
  GNX_DEFINITION_PROPERTIES(GNX_HOST_PROPERTY)
  virtual Ptr<ItemHandle> Item() = 0;
};

}  // namespace gnx::host
