// Shared shape of the definitions that carry a reference and an item handle.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "host/item_ref.h"
#include "refhost/ref_items.h"
#include "refhost/traced.h"

namespace gnx::refhost {

// Shared shape of the definitions that carry a reference, a handle and a label.
template <class Base, class Self>
class RefDefinition : public Base, public Traced, public std::enable_shared_from_this<Self> {
 public:
  RefDefinition(std::shared_ptr<CallTrace> trace, std::string_view class_name, std::int32_t kind)
      : Traced(std::move(trace), class_name), kind_(kind) {}
  host::Ptr<host::ItemRef> Ref() const override { return this->Get("Ref", ref); }
  void SetRef(host::Ptr<host::ItemRef> r) override { this->Put("SetRef", ref, std::move(r)); }
  host::Ptr<host::ItemHandle> Item() override {
    this->Rec("Item");
    return std::make_shared<RefItemHandle>(this->Trace(), ref.value_or(nullptr), kind_,
                                           this->shared_from_this());
  }

  std::optional<host::Ptr<host::ItemRef>> ref;

 private:
  std::int32_t kind_;
};

}  // namespace gnx::refhost
