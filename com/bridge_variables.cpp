// Variable definitions, their types, enumeration entries and status classes,
// in both directions.
#include "com/marshal.h"

namespace gnx::com {

namespace {

using host::Ptr;

// Classes of nothing but properties: their proxies and stubs.
GNX_COM_PROPERTY_OBJECT(EnumValue, GNX_ENUM_VALUE_PROPERTIES)
GNX_COM_PROPERTY_OBJECT(StatusClass, GNX_STATUS_CLASS_PROPERTIES)

// ---- proxies ------------------------------------------------------------------

class BitEnumValueProxy : public Proxy<host::BitEnumValue, IHostBitEnumValue> {
 public:
  using Proxy::Proxy;
  // A bit entry carries both property lists, the plain enum-entry ones and the bit ones, so the
  // proxy expands both macros.
  GNX_ENUM_VALUE_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  GNX_BIT_ENUM_VALUE_PROPERTIES(GNX_COM_PROXY_PROPERTY)
};

class OutputStatusProxy : public Proxy<host::OutputStatus, IHostOutputStatus> {
 public:
  using Proxy::Proxy;
  GNX_OUTPUT_STATUS_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  GNX_COM_PROXY_FLAGS(SetFlag, Flag)
};

// A list proxy over StatusClass elements that also carries the flag members SetFlag and Flag.
class StatusClassListProxy
    : public ListProxy<host::StatusClassList, IHostStatusClassList, host::StatusClass> {
 public:
  using ListProxy::ListProxy;
  GNX_COM_PROXY_FLAGS(SetFlag, Flag)
};

// Written by hand: values cross as 16-bit SHORTs while positions and Count use 32-bit LONGs.
class IndexValueListProxy : public Proxy<host::IndexValueList, IHostIndexValueList> {
 public:
  using Proxy::Proxy;
  void Add(std::int16_t value) override { Call(&IHostIndexValueList::Add, value); }
  std::int32_t Count() const override { return Get<std::int32_t>(&IHostIndexValueList::get_Count); }
  std::int16_t Item(std::int32_t position) const override {
    return Get<std::int16_t>(&IHostIndexValueList::get_Item, position);
  }
};

class VarTypeProxy : public Proxy<host::VarType, IHostVarType> {
 public:
  using Proxy::Proxy;
  using I = IHostVarType;
  GNX_VAR_TYPE_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  void SetMinValue(std::int32_t range, double value) override {
    Call(&I::SetMinValue, range, value);
  }
  void SetMaxValue(std::int32_t range, double value) override {
    Call(&I::SetMaxValue, range, value);
  }
  // Entries are keyed by a 64-bit value, the hyper of the COM signature; bit entries are keyed by
  // mask instead.
  Ptr<host::EnumValue> EnumValue(std::int64_t value) const override {
    return Get<Ptr<host::EnumValue>>(&I::EnumValue, value);
  }
  // entry is a portable pointer taken by value; the proxy hands it with value to the COM
  // AddEnumValue.
  void AddEnumValue(std::int64_t value, Ptr<host::EnumValue> entry) override {
    Call(&I::AddEnumValue, value, entry);
  }
  void AddBitEnumValue(std::int64_t mask, Ptr<host::BitEnumValue> entry) override {
    Call(&I::AddBitEnumValue, mask, entry);
  }
};

// Besides the property list and the Handling flags, Class returns the variable's class as a
// portable FlagSet.
class VariableDefProxy : public DefinitionProxy<host::VariableDef, IHostVariableDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostVariableDef;
  GNX_VARIABLE_DEF_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  GNX_COM_PROXY_FLAGS(SetHandling, Handling)
  Ptr<host::FlagSet> Class() const override { return Get<Ptr<host::FlagSet>>(&I::get_Class); }
};

// ---- stubs ------------------------------------------------------------------

class BitEnumValueStub : public HostStub<host::BitEnumValue, IHostBitEnumValue> {
 public:
  using HostStub::HostStub;
  // Mirrors BitEnumValueProxy: both property lists, so a COM caller sees plain and bit properties
  // on one object.
  GNX_ENUM_VALUE_PROPERTIES(GNX_COM_STUB_PROPERTY)
  GNX_BIT_ENUM_VALUE_PROPERTIES(GNX_COM_STUB_PROPERTY)
};

class OutputStatusStub : public HostStub<host::OutputStatus, IHostOutputStatus> {
 public:
  using HostStub::HostStub;
  GNX_OUTPUT_STATUS_PROPERTIES(GNX_COM_STUB_PROPERTY)
  GNX_COM_STUB_FLAGS(SetFlag, Flag)
};

class StatusClassListStub
    : public ListStub<host::StatusClassList, IHostStatusClassList, IHostStatusClass> {
 public:
  using ListStub::ListStub;
  GNX_COM_STUB_FLAGS(SetFlag, Flag)
};

// Add goes through Run since it returns nothing, and the two readers go through Get.
class IndexValueListStub : public HostStub<host::IndexValueList, IHostIndexValueList> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE Add(SHORT value) override {
    return Run([&] { Obj().Add(value); });
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    return Get(out, [&] { return Obj().Count(); });
  }
  // position is a LONG, the value it yields a SHORT.
  HRESULT STDMETHODCALLTYPE get_Item(LONG position, SHORT* out) override {
    return Get(out, [&] { return Obj().Item(position); });
  }
};

// SetMinValue and SetMaxValue return nothing, so they go through Run; the lookups go through Get.
class VarTypeStub : public HostStub<host::VarType, IHostVarType> {
 public:
  using HostStub::HostStub;
  GNX_VAR_TYPE_PROPERTIES(GNX_COM_STUB_PROPERTY)
  HRESULT STDMETHODCALLTYPE SetMinValue(LONG range, DOUBLE value) override {
    return Run([&] { Obj().SetMinValue(range, value); });
  }
  HRESULT STDMETHODCALLTYPE SetMaxValue(LONG range, DOUBLE value) override {
    return Run([&] { Obj().SetMaxValue(range, value); });
  }
  // Looks up an entry by its 64-bit value and returns it through out as an IHostEnumValue.
  HRESULT STDMETHODCALLTYPE EnumValue(hyper value, IHostEnumValue** out) override {
    return Get(out, [&] { return Obj().EnumValue(value); });
  }
  // FromCom turns the incoming entry into a portable EnumValue before it is added.
  HRESULT STDMETHODCALLTYPE AddEnumValue(hyper value, IHostEnumValue* entry) override {
    return Run([&] { Obj().AddEnumValue(value, FromCom(entry)); });
  }
  HRESULT STDMETHODCALLTYPE AddBitEnumValue(hyper mask, IHostBitEnumValue* entry) override {
    return Run([&] { Obj().AddBitEnumValue(mask, FromCom(entry)); });
  }
};

class VariableDefStub : public DefinitionStub<host::VariableDef, IHostVariableDef> {
 public:
  using DefinitionStub::DefinitionStub;
  GNX_VARIABLE_DEF_PROPERTIES(GNX_COM_STUB_PROPERTY)
  HRESULT STDMETHODCALLTYPE get_Class(IHostFlagSet** out) override {
    return Get(out, [&] { return Obj().Class(); });
  }
  GNX_COM_STUB_FLAGS(SetHandling, Handling)
};

}  // namespace

// EnumValue has no binding macro here; its NewStub and NewProxy are written out below.
GNX_COM_DEFINE_BINDING(BitEnumValue, BitEnumValueStub, BitEnumValueProxy)
GNX_COM_DEFINE_BINDING(StatusClass, StatusClassStub, StatusClassProxy)
GNX_COM_DEFINE_BINDING(OutputStatus, OutputStatusStub, OutputStatusProxy)
GNX_COM_DEFINE_BINDING(StatusClassList, StatusClassListStub, StatusClassListProxy)
GNX_COM_DEFINE_BINDING(IndexValueList, IndexValueListStub, IndexValueListProxy)
GNX_COM_DEFINE_BINDING(VarType, VarTypeStub, VarTypeProxy)
GNX_COM_DEFINE_BINDING(VariableDef, VariableDefStub, VariableDefProxy)

// An entry that is a bit entry goes out as one, so the receiver can use it as
// either.
IHostEnumValue* Binding<host::EnumValue>::NewStub(const std::shared_ptr<host::EnumValue>& obj) {
  // A portable entry whose dynamic type is BitEnumValue gets a BitEnumValueStub; since that stub
  // is returned as an IHostEnumValue, its interface derives from IHostEnumValue, and
  // IsOrDerivesFrom lets QueryInterface answer both. Any other entry gets a plain EnumValueStub.
  if (auto bits = std::dynamic_pointer_cast<host::BitEnumValue>(obj)) {
    return new BitEnumValueStub(bits);
  }
  return new EnumValueStub(obj);
}
// The reverse is not split: every incoming IHostEnumValue becomes a plain EnumValueProxy, whatever
// else the COM object offers.
std::shared_ptr<host::EnumValue> Binding<host::EnumValue>::NewProxy(IHostEnumValue* p) {
  return std::make_shared<EnumValueProxy>(p);
}

}  // namespace gnx::com
