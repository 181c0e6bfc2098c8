// Variable definitions and their parts in the reference host.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/variable_def.h"
#include "refhost/ref_definition.h"
#include "refhost/ref_items.h"
#include "refhost/ref_list.h"
#include "refhost/ref_property.h"
#include "refhost/traced.h"

namespace gnx::refhost {

// One traced class carries the properties of both the enum and bit-enum value lists, and the
// caller picks the trace name it is recorded under.
class RefEnumValue : public host::BitEnumValue, public Traced {
 public:
  RefEnumValue(std::shared_ptr<CallTrace> trace, std::string_view class_name)
      : Traced(std::move(trace), class_name) {}
  GNX_ENUM_VALUE_PROPERTIES(GNX_REF_PROPERTY)
  GNX_BIT_ENUM_VALUE_PROPERTIES(GNX_REF_PROPERTY)
};

// Output status properties plus numbered flags, each number keeping the value last written.
class RefOutputStatus : public host::OutputStatus, public Traced {
 public:
  explicit RefOutputStatus(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "OutputStatus") {}
  GNX_OUTPUT_STATUS_PROPERTIES(GNX_REF_PROPERTY)
  void SetFlag(std::int32_t n, bool on) override { SetFlagOf("SetFlag", flags, n, on); }
  bool Flag(std::int32_t n) const override { return FlagOf("Flag", flags, n); }

  Flags flags;
};

// Expands to RefStatusClass, a traced object with only the status class properties.
GNX_REF_PROPERTY_OBJECT(StatusClass, GNX_STATUS_CLASS_PROPERTIES)

class RefStatusClassList : public RefList<host::StatusClassList, host::StatusClass> {
 public:
  // Besides its ordered items, the status class list keeps numbered flags of its own, recorded
  // under StatusClassList.
  explicit RefStatusClassList(std::shared_ptr<CallTrace> trace)
      : RefList(std::move(trace), "StatusClassList") {}
  void SetFlag(std::int32_t n, bool on) override { SetFlagOf("SetFlag", flags, n, on); }
  bool Flag(std::int32_t n) const override { return FlagOf("Flag", flags, n); }

  Flags flags;
};

// Holds plain 16-bit index values rather than host objects, so Add takes no before or after
// position and always appends.
class RefIndexValueList : public host::IndexValueList, public Traced {
 public:
  explicit RefIndexValueList(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "IndexValueList") {}
  void Add(std::int16_t v) override;
  std::int32_t Count() const override;
  std::int16_t Item(std::int32_t position) const override;

  // Kept in Add order; reading this member directly records nothing in the trace.
  std::vector<std::int16_t> values;
};

class RefVarType : public host::VarType, public Traced {
 public:
  explicit RefVarType(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "VarType") {}
  GNX_VAR_TYPE_PROPERTIES(GNX_REF_PROPERTY)
  // No type yet: -1; no scaling yet: 1.
  std::int32_t TypeCode() const override { return Get("TypeCode", typeCode, -1); }
  void SetTypeCode(std::int32_t c) override { Put("SetTypeCode", typeCode, c); }
  double ScalingFactor() const override { return Get("ScalingFactor", scalingFactor, 1.0); }
  void SetScalingFactor(double f) override { Put("SetScalingFactor", scalingFactor, f); }
  void SetMinValue(std::int32_t range, double v) override;
  void SetMaxValue(std::int32_t range, double v) override;
  host::Ptr<host::EnumValue> EnumValue(std::int64_t v) const override;
  void AddEnumValue(std::int64_t v, host::Ptr<host::EnumValue> entry) override;
  void AddBitEnumValue(std::int64_t mask, host::Ptr<host::BitEnumValue> entry) override;

  std::optional<std::int32_t> typeCode;
  std::optional<double> scalingFactor;
  // Keyed by range number, so a range with only one bound written has no entry in the other map.
  std::map<std::int32_t, double> minValues, maxValues;
  // These are vectors, not maps: entries keep their add order, and a value added twice appears
  // twice.
  std::vector<std::pair<std::int64_t, host::Ptr<host::EnumValue>>> enumValues;
  // Bit enum entries are keyed by mask and are not searched by EnumValue.
  std::vector<std::pair<std::int64_t, host::Ptr<host::BitEnumValue>>> bitEnumValues;
};

class RefVariableDef : public RefDefinition<host::VariableDef, RefVariableDef> {
 public:
  // initial_validity is what Validity answers until SetValidity writes a value; the class set and
  // the type are made here along with the definition.
  RefVariableDef(std::shared_ptr<CallTrace> trace, bool initial_validity);
  GNX_VARIABLE_DEF_PROPERTIES(GNX_REF_PROPERTY)
  host::Ptr<host::FlagSet> Class() const override;
  void SetHandling(std::int32_t bit, bool on) override {
    SetFlagOf("SetHandling", handling, bit, on);
  }
  bool Handling(std::int32_t bit) const override { return FlagOf("Handling", handling, bit); }
  host::Ptr<host::VarType> Type() const override;
  void SetType(host::Ptr<host::VarType> t) override;
  bool Validity() const override;
  void SetValidity(bool v) override { Put("SetValidity", validityWritten, v); }
  host::VarValue Value() const override;
  void SetValue(const host::VarValue& v) override;

  std::shared_ptr<RefFlagSet> classes;  // the host's class flag set
  Flags handling;                       // handling bits written, with their value
  host::Ptr<host::VarType> type;        // the host supplies one; SetType replaces it
  // Set only by SetType and never cleared here, so it tells a replaced type apart from the one
  // made at construction.
  bool typeReplaced = false;
  bool initialValidity;
  std::optional<bool> validityWritten;
  // Default-constructed until SetValue is called; Value returns it as stored.
  host::VarValue value;
};

}  // namespace gnx::refhost
