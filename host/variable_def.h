// Variable definitions and their types, enumeration entries and status classes.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/flag_set.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"
#include "host/var_value.h"

namespace gnx::host {

// Variable type codes (VarType::TypeCode).
namespace type_code {
inline constexpr std::int32_t kFloat = 0;
inline constexpr std::int32_t kInteger = 2;
inline constexpr std::int32_t kUnsigned = 3;
inline constexpr std::int32_t kEnumerated = 4;
inline constexpr std::int32_t kBitEnumerated = 5;
inline constexpr std::int32_t kIndex = 6;
inline constexpr std::int32_t kPackedAscii = 8;
inline constexpr std::int32_t kDate = 11;
}  // namespace type_code

// Variable class bits (VariableDef::Class).
namespace class_bit {
inline constexpr std::int32_t kHart = 7;
inline constexpr std::int32_t kDevice = 8;
inline constexpr std::int32_t kDynamic = 9;
inline constexpr std::int32_t kDiagnostic = 10;
inline constexpr std::int32_t kLocal = 12;
}  // namespace class_bit

// Handling bits (VariableDef::SetHandling).
namespace handling {
inline constexpr std::int32_t kWrite = 0;
inline constexpr std::int32_t kRead = 1;
}  // namespace handling

class EnumValue : public Object {
 public:
  virtual std::int64_t Value() const = 0;
  virtual void SetValue(std::int64_t v) = 0;
  virtual std::string Description() const = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual std::string Help() const = 0;
  virtual void SetHelp(const std::string& text) = 0;
};

class OutputStatus : public Object {
 public:
  virtual std::int32_t Kind() const = 0;
  virtual void SetKind(std::int32_t kind) = 0;
  virtual void SetFlag(std::int32_t n, bool on) = 0;
  virtual bool Flag(std::int32_t n) const = 0;
};

class StatusClass : public Object {
 public:
  virtual Ptr<host::OutputStatus> OutputStatus() const = 0;
  virtual void SetOutputStatus(Ptr<host::OutputStatus> status) = 0;
};

// The status classes of one bit entry: a list of StatusClass objects and the
// set of status class flags.
class StatusClassList : public List<StatusClass> {
 public:
  virtual void SetFlag(std::int32_t n, bool on) = 0;
  virtual bool Flag(std::int32_t n) const = 0;
};

class BitEnumValue : public EnumValue {
 public:
  virtual Ptr<Object> FunctionalClass() const = 0;
  virtual void SetFunctionalClass(Ptr<Object> functional_class) = 0;
  virtual Ptr<StatusClassList> StatusClasses() const = 0;
  virtual void SetStatusClasses(Ptr<StatusClassList> classes) = 0;
  virtual Ptr<ItemRef> Action() const = 0;
  virtual void SetAction(Ptr<ItemRef> action) = 0;
};

// The 16-bit index values of an INDEX type.
class IndexValueList : public Object {
 public:
  virtual void Add(std::int16_t value) = 0;
  virtual std::int32_t Count() const = 0;
  virtual std::int16_t Item(std::int32_t position) const = 0;  // 1-based
};

class VarType : public Object {
 public:
  virtual std::int32_t TypeCode() const = 0;
  virtual void SetTypeCode(std::int32_t code) = 0;
  virtual std::int32_t Size() const = 0;
  virtual void SetSize(std::int32_t size) = 0;
  virtual double ScalingFactor() const = 0;
  virtual void SetScalingFactor(double factor) = 0;
  virtual std::string DisplayFormat() const = 0;
  virtual void SetDisplayFormat(const std::string& format) = 0;
  virtual std::string EditFormat() const = 0;
  virtual void SetEditFormat(const std::string& format) = 0;
  // A 16-bit attribute of numeric types whose meaning belongs to the host; the
  // component sets it to 0 with the other arithmetic attributes.
  virtual std::int16_t ArithmeticOptions() const = 0;
  virtual void SetArithmeticOptions(std::int16_t options) = 0;
  virtual void SetMinValue(std::int32_t range, double value) = 0;
  virtual void SetMaxValue(std::int32_t range, double value) = 0;
  virtual std::int64_t HighestEnumValue() const = 0;
  virtual void SetHighestEnumValue(std::int64_t value) = 0;
  virtual std::int64_t HighestBitMask() const = 0;
  virtual void SetHighestBitMask(std::int64_t mask) = 0;
  // The entry with this value, or Nothing.
  virtual Ptr<host::EnumValue> EnumValue(std::int64_t value) const = 0;
  virtual void AddEnumValue(std::int64_t value, Ptr<host::EnumValue> entry) = 0;
  virtual void AddBitEnumValue(std::int64_t mask, Ptr<BitEnumValue> entry) = 0;
  virtual Ptr<ArrayDef> IndexArray() const = 0;
  virtual void SetIndexArray(Ptr<ArrayDef> array) = 0;
  virtual Ptr<IndexValueList> IndexValues() const = 0;
  virtual void SetIndexValues(Ptr<IndexValueList> values) = 0;
};

class VariableDef : public Definition {
 public:
  virtual std::string Label() const = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual std::string Help() const = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual Ptr<FlagSet> Class() const = 0;
  virtual void SetHandling(std::int32_t bit, bool on) = 0;
  virtual bool Handling(std::int32_t bit) const = 0;
  virtual Ptr<VarType> Type() const = 0;
  virtual void SetType(Ptr<VarType> type) = 0;
  virtual bool Validity() const = 0;
  virtual void SetValidity(bool valid) = 0;
  virtual std::string ConstantUnit() const = 0;
  virtual void SetConstantUnit(const std::string& unit) = 0;
  // The current value the host holds for the variable.
  virtual VarValue Value() const = 0;
  virtual void SetValue(const VarValue& value) = 0;
  virtual Ptr<ActionList> PreEditActions() const = 0;
  virtual void SetPreEditActions(Ptr<ActionList> actions) = 0;
  virtual Ptr<ActionList> PostEditActions() const = 0;
  virtual void SetPostEditActions(Ptr<ActionList> actions) = 0;
  virtual Ptr<ActionList> PreReadActions() const = 0;
  virtual void SetPreReadActions(Ptr<ActionList> actions) = 0;
  virtual Ptr<ActionList> PostReadActions() const = 0;
  virtual void SetPostReadActions(Ptr<ActionList> actions) = 0;
  virtual Ptr<ActionList> PostWriteActions() const = 0;
  virtual void SetPostWriteActions(Ptr<ActionList> actions) = 0;
};

}  // namespace gnx::host
