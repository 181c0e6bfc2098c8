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
#include "refhost/traced.h"

namespace gnx::refhost {

class RefEnumValue : public host::BitEnumValue, public Traced {
 public:
  RefEnumValue(std::shared_ptr<CallTrace> trace, std::string_view class_name)
      : Traced(std::move(trace), class_name) {}
  std::int64_t Value() const override { return Get("Value", value); }
  void SetValue(std::int64_t v) override { Put("SetValue", value, v); }
  std::string Description() const override { return Get("Description", description); }
  void SetDescription(const std::string& t) override { Put("SetDescription", description, t); }
  std::string Help() const override { return Get("Help", help); }
  void SetHelp(const std::string& t) override { Put("SetHelp", help, t); }
  host::Ptr<host::Object> FunctionalClass() const override {
    return Get("FunctionalClass", functionalClass);
  }
  void SetFunctionalClass(host::Ptr<host::Object> c) override {
    Put("SetFunctionalClass", functionalClass, std::move(c));
  }
  host::Ptr<host::StatusClassList> StatusClasses() const override {
    return Get("StatusClasses", statusClasses);
  }
  void SetStatusClasses(host::Ptr<host::StatusClassList> c) override {
    Put("SetStatusClasses", statusClasses, std::move(c));
  }
  host::Ptr<host::ItemRef> Action() const override { return Get("Action", action); }
  void SetAction(host::Ptr<host::ItemRef> a) override { Put("SetAction", action, std::move(a)); }

  std::optional<std::int64_t> value;
  std::optional<std::string> description, help;
  std::optional<host::Ptr<host::Object>> functionalClass;
  std::optional<host::Ptr<host::StatusClassList>> statusClasses;
  std::optional<host::Ptr<host::ItemRef>> action;
};

class RefOutputStatus : public host::OutputStatus, public Traced {
 public:
  explicit RefOutputStatus(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "OutputStatus") {}
  std::int32_t Kind() const override { return Get("Kind", kind); }
  void SetKind(std::int32_t k) override { Put("SetKind", kind, k); }
  void SetFlag(std::int32_t n, bool on) override;
  bool Flag(std::int32_t n) const override;

  std::optional<std::int32_t> kind;
  std::map<std::int32_t, bool> flags;  // flags written, with their value
};

class RefStatusClass : public host::StatusClass, public Traced {
 public:
  explicit RefStatusClass(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "StatusClass") {}
  host::Ptr<host::OutputStatus> OutputStatus() const override {
    return Get("OutputStatus", outputStatus);
  }
  void SetOutputStatus(host::Ptr<host::OutputStatus> s) override {
    Put("SetOutputStatus", outputStatus, std::move(s));
  }

  std::optional<host::Ptr<host::OutputStatus>> outputStatus;
};

class RefStatusClassList : public RefList<host::StatusClassList, host::StatusClass> {
 public:
  explicit RefStatusClassList(std::shared_ptr<CallTrace> trace)
      : RefList(std::move(trace), "StatusClassList") {}
  void SetFlag(std::int32_t n, bool on) override;
  bool Flag(std::int32_t n) const override;

  std::map<std::int32_t, bool> flags;  // flags written, with their value
};

class RefIndexValueList : public host::IndexValueList, public Traced {
 public:
  explicit RefIndexValueList(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "IndexValueList") {}
  void Add(std::int16_t v) override;
  std::int32_t Count() const override;
  std::int16_t Item(std::int32_t position) const override;

  std::vector<std::int16_t> values;
};

class RefVarType : public host::VarType, public Traced {
 public:
  explicit RefVarType(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "VarType") {}
  std::int32_t TypeCode() const override { return Get("TypeCode", typeCode, -1); }
  void SetTypeCode(std::int32_t c) override { Put("SetTypeCode", typeCode, c); }
  std::int32_t Size() const override { return Get("Size", size); }
  void SetSize(std::int32_t s) override { Put("SetSize", size, s); }
  double ScalingFactor() const override { return Get("ScalingFactor", scalingFactor, 1.0); }
  void SetScalingFactor(double f) override { Put("SetScalingFactor", scalingFactor, f); }
  std::string DisplayFormat() const override { return Get("DisplayFormat", displayFormat); }
  void SetDisplayFormat(const std::string& f) override {
    Put("SetDisplayFormat", displayFormat, f);
  }
  std::string EditFormat() const override { return Get("EditFormat", editFormat); }
  void SetEditFormat(const std::string& f) override { Put("SetEditFormat", editFormat, f); }
  std::int16_t ArithmeticOptions() const override {
    return Get("ArithmeticOptions", arithmeticOptions);
  }
  void SetArithmeticOptions(std::int16_t o) override {
    Put("SetArithmeticOptions", arithmeticOptions, o);
  }
  void SetMinValue(std::int32_t range, double v) override;
  void SetMaxValue(std::int32_t range, double v) override;
  std::int64_t HighestEnumValue() const override {
    return Get("HighestEnumValue", highestEnumValue);
  }
  void SetHighestEnumValue(std::int64_t v) override {
    Put("SetHighestEnumValue", highestEnumValue, v);
  }
  std::int64_t HighestBitMask() const override { return Get("HighestBitMask", highestBitMask); }
  void SetHighestBitMask(std::int64_t m) override { Put("SetHighestBitMask", highestBitMask, m); }
  host::Ptr<host::EnumValue> EnumValue(std::int64_t v) const override;
  void AddEnumValue(std::int64_t v, host::Ptr<host::EnumValue> entry) override;
  void AddBitEnumValue(std::int64_t mask, host::Ptr<host::BitEnumValue> entry) override;
  host::Ptr<host::ArrayDef> IndexArray() const override { return Get("IndexArray", indexArray); }
  void SetIndexArray(host::Ptr<host::ArrayDef> a) override {
    Put("SetIndexArray", indexArray, std::move(a));
  }
  host::Ptr<host::IndexValueList> IndexValues() const override {
    return Get("IndexValues", indexValues);
  }
  void SetIndexValues(host::Ptr<host::IndexValueList> v) override {
    Put("SetIndexValues", indexValues, std::move(v));
  }

  std::optional<std::int32_t> typeCode, size;
  std::optional<double> scalingFactor;
  std::optional<std::string> displayFormat, editFormat;
  std::optional<std::int16_t> arithmeticOptions;
  std::map<std::int32_t, double> minValues, maxValues;
  std::optional<std::int64_t> highestEnumValue, highestBitMask;
  std::vector<std::pair<std::int64_t, host::Ptr<host::EnumValue>>> enumValues;
  std::vector<std::pair<std::int64_t, host::Ptr<host::BitEnumValue>>> bitEnumValues;
  std::optional<host::Ptr<host::ArrayDef>> indexArray;
  std::optional<host::Ptr<host::IndexValueList>> indexValues;
};

class RefVariableDef : public RefDefinition<host::VariableDef, RefVariableDef> {
 public:
  RefVariableDef(std::shared_ptr<CallTrace> trace, bool initial_validity);
  std::string Label() const override { return Get("Label", label); }
  void SetLabel(const std::string& t) override { Put("SetLabel", label, t); }
  std::string Help() const override { return Get("Help", help); }
  void SetHelp(const std::string& t) override { Put("SetHelp", help, t); }
  host::Ptr<host::FlagSet> Class() const override;
  void SetHandling(std::int32_t bit, bool on) override;
  bool Handling(std::int32_t bit) const override;
  host::Ptr<host::VarType> Type() const override;
  void SetType(host::Ptr<host::VarType> t) override;
  bool Validity() const override;
  void SetValidity(bool v) override { Put("SetValidity", validityWritten, v); }
  std::string ConstantUnit() const override { return Get("ConstantUnit", constantUnit); }
  void SetConstantUnit(const std::string& u) override { Put("SetConstantUnit", constantUnit, u); }
  host::VarValue Value() const override;
  void SetValue(const host::VarValue& v) override;
  host::Ptr<host::ActionList> PreEditActions() const override {
    return Get("PreEditActions", preEdit);
  }
  void SetPreEditActions(host::Ptr<host::ActionList> a) override {
    Put("SetPreEditActions", preEdit, std::move(a));
  }
  host::Ptr<host::ActionList> PostEditActions() const override {
    return Get("PostEditActions", postEdit);
  }
  void SetPostEditActions(host::Ptr<host::ActionList> a) override {
    Put("SetPostEditActions", postEdit, std::move(a));
  }
  host::Ptr<host::ActionList> PreReadActions() const override {
    return Get("PreReadActions", preRead);
  }
  void SetPreReadActions(host::Ptr<host::ActionList> a) override {
    Put("SetPreReadActions", preRead, std::move(a));
  }
  host::Ptr<host::ActionList> PostReadActions() const override {
    return Get("PostReadActions", postRead);
  }
  void SetPostReadActions(host::Ptr<host::ActionList> a) override {
    Put("SetPostReadActions", postRead, std::move(a));
  }
  host::Ptr<host::ActionList> PostWriteActions() const override {
    return Get("PostWriteActions", postWrite);
  }
  void SetPostWriteActions(host::Ptr<host::ActionList> a) override {
    Put("SetPostWriteActions", postWrite, std::move(a));
  }

  std::optional<std::string> label, help, constantUnit;
  std::shared_ptr<RefFlagSet> classes;    // the host's class flag set
  std::map<std::int32_t, bool> handling;  // handling bits written, with their value
  host::Ptr<host::VarType> type;          // the host supplies one; SetType replaces it
  bool typeReplaced = false;
  bool initialValidity;
  std::optional<bool> validityWritten;
  host::VarValue value;
  std::optional<host::Ptr<host::ActionList>> preEdit, postEdit, preRead, postRead, postWrite;
};

}  // namespace gnx::refhost
