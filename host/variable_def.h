// Variable definitions and their types, enumeration entries and status classes.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/flag_set.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"
#include "host/property.h"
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
  GNX_ENUM_VALUE_PROPERTIES(GNX_HOST_PROPERTY)
};

class OutputStatus : public Object {
 public:
  GNX_OUTPUT_STATUS_PROPERTIES(GNX_HOST_PROPERTY)
  virtual void SetFlag(std::int32_t n, bool on) = 0;
  virtual bool Flag(std::int32_t n) const = 0;
};

class StatusClass : public Object {
 public:
  GNX_STATUS_CLASS_PROPERTIES(GNX_HOST_PROPERTY)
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
  GNX_BIT_ENUM_VALUE_PROPERTIES(GNX_HOST_PROPERTY)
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
  GNX_VAR_TYPE_PROPERTIES(GNX_HOST_PROPERTY)
  virtual void SetMinValue(std::int32_t range, double value) = 0;
  virtual void SetMaxValue(std::int32_t range, double value) = 0;
  // The entry with this value, or Nothing.
  virtual Ptr<host::EnumValue> EnumValue(std::int64_t value) const = 0;
  virtual void AddEnumValue(std::int64_t value, Ptr<host::EnumValue> entry) = 0;
  virtual void AddBitEnumValue(std::int64_t mask, Ptr<BitEnumValue> entry) = 0;
};

class VariableDef : public Definition {
 public:
  GNX_VARIABLE_DEF_PROPERTIES(GNX_HOST_PROPERTY)
  virtual Ptr<FlagSet> Class() const = 0;
  virtual void SetHandling(std::int32_t bit, bool on) = 0;
  virtual bool Handling(std::int32_t bit) const = 0;
};

}  // namespace gnx::host
