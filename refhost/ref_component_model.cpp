/*
 * Backs the component model's helper objects with plain containers: the error log keeps texts in a
 * vector read by 1-based position, and the status bytes keep a byte vector read by 0-based index.
 * Each of their methods records itself through Rec before checking its arguments, so a failing
 * call still shows in the trace. The component model hands out its item list, its error log and
 * method built-ins, the last through whatever builtinsSource is installed.
 */
#include "refhost/ref_component_model.h"

#include "host/host_error.h"

namespace gnx::refhost {

void RefErrorLog::Add(const std::string& text) {
  Rec("Add", text);
  texts.push_back(text);
}
std::int32_t RefErrorLog::Count() const {
  Rec("Count");
  return static_cast<std::int32_t>(texts.size());
}
std::string RefErrorLog::Item(std::int32_t position) const {
  Rec("Item", position);
  // Positions are 1-based: with three texts, 1 to 3 are valid, and 0 or 4 throw kInvalidArgument.
  if (position < 1 || position > static_cast<std::int32_t>(texts.size())) {
    throw host::HostError(host::error::kInvalidArgument,
                          "ErrorLog: no text at position " + std::to_string(position));
  }
  return texts[static_cast<std::size_t>(position - 1)];
}

std::int32_t RefStatusBytes::Size() const {
  Rec("Size");
  return static_cast<std::int32_t>(bytes.size());
}
void RefStatusBytes::SetSize(std::int32_t size) {
  Rec("SetSize", size);
  // Accepts 0 to 255; a new size resets every byte to zero and discards the earlier contents.
  if (size < 0 || size > 255) {
    throw host::HostError(host::error::kInvalidArgument,
                          "StatusBytes: size " + std::to_string(size) + " out of range");
  }
  bytes.assign(static_cast<std::size_t>(size), 0);
}
std::uint8_t RefStatusBytes::GetByte(std::int32_t index) const {
  Rec("GetByte", index);
  // Indexes here are 0-based, unlike ErrorLog positions: a size-3 object accepts 0 to 2.
  if (index < 0 || index >= static_cast<std::int32_t>(bytes.size())) {
    throw host::HostError(host::error::kInvalidArgument,
                          "StatusBytes: no byte " + std::to_string(index));
  }
  return bytes[static_cast<std::size_t>(index)];
}
void RefStatusBytes::SetByte(std::int32_t index, std::uint8_t value) {
  Rec("SetByte", index, value);
  if (index < 0 || index >= static_cast<std::int32_t>(bytes.size())) {
    throw host::HostError(host::error::kInvalidArgument,
                          "StatusBytes: no byte " + std::to_string(index));
  }
  bytes[static_cast<std::size_t>(index)] = value;
}

RefComponentModel::RefComponentModel(std::shared_ptr<CallTrace> trace,
                                     std::shared_ptr<RefItemList> item_list)
    : Traced(trace, "ComponentModel", false),
      items(std::move(item_list)),
      errorLog(std::make_shared<RefErrorLog>(trace)) {}

host::Ptr<host::ItemList> RefComponentModel::Items() {
  Rec("Items");
  return items;
}

host::Ptr<host::ErrorLog> RefComponentModel::ErrorLog() {
  Rec("ErrorLog");
  return errorLog;
}

host::Ptr<host::IBuiltins> RefComponentModel::GetBuiltins(const host::Ptr<host::Object>& obj,
                                                          const std::string& name) {
  Rec("GetBuiltins", obj, name);
  // With no source installed the request fails with kNotFound rather than returning null.
  if (!builtinsSource) {
    throw host::HostError(host::error::kNotFound,
                          "no method built-ins are available for '" + name + "'");
  }
  return builtinsSource(obj, name);
}

}  // namespace gnx::refhost
