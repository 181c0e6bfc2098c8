// The host's ordered lists, with the insertion rule of Add(item, before, after).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/host_error.h"
#include "refhost/traced.h"

namespace gnx::refhost {

// Inserts `item` into `items` as Add(item, before, after) does: 1-based
// positions; `before` inserts in front of that position, `after` behind it,
// both 0 append. A position outside the list is a host error.
template <class T>
void InsertAt(std::vector<T>& items, T item, std::int32_t before, std::int32_t after) {
  const auto count = static_cast<std::int32_t>(items.size());
  if (before != 0 && after != 0) {
    throw host::HostError(host::error::kInvalidArgument, "Add: both before and after given");
  }
  if (before != 0) {
    if (before < 1 || before > (count == 0 ? 1 : count)) {
      throw host::HostError(host::error::kInvalidArgument,
                            "Add: before position " + std::to_string(before) + " out of range");
    }
    items.insert(items.begin() + (before - 1), std::move(item));
  } else if (after != 0) {
    if (after < 1 || after > count) {
      throw host::HostError(host::error::kInvalidArgument,
                            "Add: after position " + std::to_string(after) + " out of range");
    }
    items.insert(items.begin() + after, std::move(item));
  } else {
    items.push_back(std::move(item));
  }
}

template <class Base, class T>
class RefList : public Base, public Traced {
 public:
  RefList(std::shared_ptr<CallTrace> trace, std::string_view class_name)
      : Traced(std::move(trace), class_name) {}

  void Add(std::shared_ptr<T> item, std::int32_t before, std::int32_t after) override {
    Rec("Add", item, before, after);
    InsertAt(items, std::move(item), before, after);
  }
  std::int32_t Count() const override {
    Rec("Count");
    return static_cast<std::int32_t>(items.size());
  }
  std::shared_ptr<T> Item(std::int32_t position) const override {
    Rec("Item", position);
    if (position < 1 || position > static_cast<std::int32_t>(items.size())) {
      throw host::HostError(host::error::kInvalidArgument,
                            TraceName() + ": no item at position " + std::to_string(position));
    }
    return items[static_cast<std::size_t>(position - 1)];
  }

  // Read by the reference host itself (not recorded).
  std::vector<std::shared_ptr<T>> items;
};

}  // namespace gnx::refhost
