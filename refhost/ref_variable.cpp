/*
 * Implements the recorded members of variable definitions and their parts. Each member first
 * records its call and arguments in the trace, then reads or writes plain containers the reference
 * host can inspect directly. Host positions are 1-based and map onto 0-based vectors, while
 * enumeration entries keep their add order and are searched linearly.
 */
#include "refhost/ref_variable.h"

#include <algorithm>

#include "host/host_error.h"

namespace gnx::refhost {

void RefIndexValueList::Add(std::int16_t v) {
  Rec("Add", v);
  values.push_back(v);
}
std::int32_t RefIndexValueList::Count() const {
  Rec("Count");
  return static_cast<std::int32_t>(values.size());
}
std::int16_t RefIndexValueList::Item(std::int32_t position) const {
  Rec("Item", position);
  // Positions run from 1 to Count: with three values, Item(1) is values[0], and Item(0) or Item(4)
  // throws kInvalidArgument.
  if (position < 1 || position > static_cast<std::int32_t>(values.size())) {
    throw host::HostError(host::error::kInvalidArgument,
                          "IndexValueList: no value at position " + std::to_string(position));
  }
  return values[static_cast<std::size_t>(position - 1)];
}

void RefVarType::SetMinValue(std::int32_t range, double v) {
  Rec("SetMinValue", range, v);
  // One value per range number; writing the same range again replaces the earlier value.
  minValues[range] = v;
}
void RefVarType::SetMaxValue(std::int32_t range, double v) {
  Rec("SetMaxValue", range, v);
  maxValues[range] = v;
}

host::Ptr<host::EnumValue> RefVarType::EnumValue(std::int64_t v) const {
  Rec("EnumValue", v);
  // The first entry added with value v wins, later duplicates are never found, and a null result
  // means there is no entry.
  auto it = std::find_if(enumValues.begin(), enumValues.end(),
                         [v](const auto& e) { return e.first == v; });
  return it == enumValues.end() ? nullptr : it->second;
}

void RefVarType::AddEnumValue(std::int64_t v, host::Ptr<host::EnumValue> entry) {
  Rec("AddEnumValue", v, entry);
  enumValues.emplace_back(v, std::move(entry));
}

void RefVarType::AddBitEnumValue(std::int64_t mask, host::Ptr<host::BitEnumValue> entry) {
  Rec("AddBitEnumValue", mask, entry);
  bitEnumValues.emplace_back(mask, std::move(entry));
}

RefVariableDef::RefVariableDef(std::shared_ptr<CallTrace> trace, bool initial_validity)
    : RefDefinition(trace, "VariableDef", host::kind::kVariable),
      classes(std::make_shared<RefFlagSet>(trace, "FlagSet")),
      type(std::make_shared<RefVarType>(trace)),
      initialValidity(initial_validity) {}

host::Ptr<host::FlagSet> RefVariableDef::Class() const {
  Rec("Class");
  return classes;
}

host::Ptr<host::VarType> RefVariableDef::Type() const {
  Rec("Type");
  return type;
}

void RefVariableDef::SetType(host::Ptr<host::VarType> t) {
  Rec("SetType", t);
  type = std::move(t);
  // typeReplaced stays true from here on, even if the replacement is the object that was already
  // there.
  typeReplaced = true;
}

bool RefVariableDef::Validity() const {
  Rec("Validity");
  return validityWritten.value_or(initialValidity);
}

host::VarValue RefVariableDef::Value() const {
  Rec("Value");
  return value;
}

void RefVariableDef::SetValue(const host::VarValue& v) {
  Rec("SetValue", v);
  // The value is stored as given, with no check against the type.
  value = v;
}

}  // namespace gnx::refhost
