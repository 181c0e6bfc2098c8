// What every item definition has: the reference naming its item and the
// host's handle of the item.
#pragma once

#include "host/forward.h"
#include "host/item_ref.h"

namespace gnx::host {

class Definition : public Object {
 public:
  virtual Ptr<ItemRef> Ref() const = 0;
  virtual void SetRef(Ptr<ItemRef> ref) = 0;
  virtual Ptr<ItemHandle> Item() = 0;
};

}  // namespace gnx::host
