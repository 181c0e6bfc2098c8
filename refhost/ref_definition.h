// Shared shape of the definitions that carry a reference and an item handle.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "host/item_ref.h"
#include "refhost/ref_items.h"
#include "refhost/ref_property.h"
#include "refhost/traced.h"

namespace gnx::refhost {

// Shared shape of the definitions that carry a reference, a handle and a label.
template <class Base, class Self>
class RefDefinition : public Base, public Traced, public std::enable_shared_from_this<Self> {
 public:
  RefDefinition(std::shared_ptr<CallTrace> trace, std::string_view class_name, std::int32_t kind)
      : Traced(std::move(trace), class_name), kind_(kind) {}
  GNX_DEFINITION_PROPERTIES(GNX_REF_PROPERTY)
  host::Ptr<host::ItemHandle> Item() override {
    this->Rec("Item");
    return std::make_shared<RefItemHandle>(this->Trace(), ref.value_or(nullptr), kind_,
                                           this->shared_from_this());
  }

 private:
  std::int32_t kind_;
};

// RefClass: the reference host's definition of items of kind `kind` whose
// class has nothing but the properties of the list PROPERTIES.
#define GNX_REF_PROPERTY_DEFINITION(Class, kind, PROPERTIES)         \
  class Ref##Class : public RefDefinition<host::Class, Ref##Class> { \
   public:                                                           \
    explicit Ref##Class(std::shared_ptr<CallTrace> trace)            \
        : RefDefinition(std::move(trace), #Class, kind) {}           \
    PROPERTIES(GNX_REF_PROPERTY)                                     \
  };

}  // namespace gnx::refhost
