// Variable definitions, their types, enumeration entries and status classes,
// in both directions.
#include "server/com/marshal.h"

namespace gnx::com {

namespace {

using host::Ptr;

// ---- proxies ------------------------------------------------------------------

template <class Host, class I>
class EnumValueProxyOf : public Proxy<Host, I> {
 public:
  using Proxy<Host, I>::Proxy;
  // Each accessor forwards to the same-named member of IHostEnumValue: getters through Get, typed
  // by the value they return, and setters through Call. The base class depends on the template
  // parameters, so its members must be reached as this->Get and this->template Get. The
  // non-template subclasses below can call them without the prefix.
  std::int64_t Value() const override {
    return this->template Get<std::int64_t>(&IHostEnumValue::get_Value);
  }
  void SetValue(std::int64_t v) override { this->Call(&IHostEnumValue::put_Value, v); }
  // Strings are std::string on this side. The matching stubs turn incoming BSTRs into std::string
  // with FromBstr.
  std::string Description() const override {
    return this->template Get<std::string>(&IHostEnumValue::get_Description);
  }
  void SetDescription(const std::string& t) override {
    this->Call(&IHostEnumValue::put_Description, t);
  }
  std::string Help() const override {
    return this->template Get<std::string>(&IHostEnumValue::get_Help);
  }
  void SetHelp(const std::string& t) override { this->Call(&IHostEnumValue::put_Help, t); }
};

using EnumValueProxy = EnumValueProxyOf<host::EnumValue, IHostEnumValue>;

// Bit enumeration entry: the plain entry's value, description and help come from EnumValueProxyOf,
// and three object references are added. Object-valued properties are written through the putref_
// members, which in COM assign a reference rather than a value. Getters return host::Ptr wrappers
// of the referenced objects.
class BitEnumValueProxy : public EnumValueProxyOf<host::BitEnumValue, IHostBitEnumValue> {
 public:
  using EnumValueProxyOf::EnumValueProxyOf;
  using I = IHostBitEnumValue;
  // The functional class is typed only as a generic host::Object, and the stub side takes it as a
  // bare IUnknown, so no narrower interface is assumed for it.
  Ptr<host::Object> FunctionalClass() const override {
    return Get<Ptr<host::Object>>(&I::get_FunctionalClass);
  }
  void SetFunctionalClass(Ptr<host::Object> c) override { Call(&I::putref_FunctionalClass, c); }
  // Status classes are held as one list object; replacing them means passing a whole
  // StatusClassList to SetStatusClasses.
  Ptr<host::StatusClassList> StatusClasses() const override {
    return Get<Ptr<host::StatusClassList>>(&I::get_StatusClasses);
  }
  void SetStatusClasses(Ptr<host::StatusClassList> c) override {
    Call(&I::putref_StatusClasses, c);
  }
  // The action is an ItemRef, read and written as an object reference like the two members above.
  Ptr<host::ItemRef> Action() const override { return Get<Ptr<host::ItemRef>>(&I::get_Action); }
  void SetAction(Ptr<host::ItemRef> a) override { Call(&I::putref_Action, a); }
};

// Output status: an integer kind plus flags addressed by number. The flags have no property form,
// so reading and writing both go through method members that take the flag number.
class OutputStatusProxy : public Proxy<host::OutputStatus, IHostOutputStatus> {
 public:
  using Proxy::Proxy;
  using I = IHostOutputStatus;
  std::int32_t Kind() const override { return Get<std::int32_t>(&I::get_Kind); }
  void SetKind(std::int32_t k) override { Call(&I::put_Kind, k); }
  void SetFlag(std::int32_t n, bool on) override { Call(&I::SetFlag, n, on); }
  // Get passes n on to IHostOutputStatus::Flag ahead of the out parameter, the same way Item and
  // EnumValue below pass their key.
  bool Flag(std::int32_t n) const override { return Get<bool>(&I::Flag, n); }
};

// A status class exposes only its output status, held as an object reference.
class StatusClassProxy : public Proxy<host::StatusClass, IHostStatusClass> {
 public:
  using Proxy::Proxy;
  Ptr<host::OutputStatus> OutputStatus() const override {
    return Get<Ptr<host::OutputStatus>>(&IHostStatusClass::get_OutputStatus);
  }
  void SetOutputStatus(Ptr<host::OutputStatus> s) override {
    Call(&IHostStatusClass::putref_OutputStatus, s);
  }
};

// Element access comes from ListProxy with host::StatusClass as the element type. This class adds
// list-wide flags with the same SetFlag and Flag shape as OutputStatus.
class StatusClassListProxy
    : public ListProxy<host::StatusClassList, IHostStatusClassList, host::StatusClass> {
 public:
  using ListProxy::ListProxy;
  void SetFlag(std::int32_t n, bool on) override { Call(&IHostStatusClassList::SetFlag, n, on); }
  bool Flag(std::int32_t n) const override { return Get<bool>(&IHostStatusClassList::Flag, n); }
};

// Positions are 32-bit while the stored values are 16-bit std::int16_t, so a wider integer passed
// to Add is implicitly narrowed.
class IndexValueListProxy : public Proxy<host::IndexValueList, IHostIndexValueList> {
 public:
  using Proxy::Proxy;
  void Add(std::int16_t value) override { Call(&IHostIndexValueList::Add, value); }
  std::int32_t Count() const override { return Get<std::int32_t>(&IHostIndexValueList::get_Count); }
  // position is passed to get_Item as is; no bounds check is made on this side.
  std::int16_t Item(std::int32_t position) const override {
    return Get<std::int16_t>(&IHostIndexValueList::get_Item, position);
  }
};

// Type of a variable: code, size, scaling, formats, arithmetic options, numbered min and max
// ranges, enumeration entries and index data. Min and max have setters only, keyed by a range
// number, so they cannot be read back through this class.
class VarTypeProxy : public Proxy<host::VarType, IHostVarType> {
 public:
  using Proxy::Proxy;
  using I = IHostVarType;
  std::int32_t TypeCode() const override { return Get<std::int32_t>(&I::get_TypeCode); }
  void SetTypeCode(std::int32_t c) override { Call(&I::put_TypeCode, c); }
  std::int32_t Size() const override { return Get<std::int32_t>(&I::get_Size); }
  void SetSize(std::int32_t s) override { Call(&I::put_Size, s); }
  double ScalingFactor() const override { return Get<double>(&I::get_ScalingFactor); }
  void SetScalingFactor(double f) override { Call(&I::put_ScalingFactor, f); }
  std::string DisplayFormat() const override { return Get<std::string>(&I::get_DisplayFormat); }
  void SetDisplayFormat(const std::string& f) override { Call(&I::put_DisplayFormat, f); }
  std::string EditFormat() const override { return Get<std::string>(&I::get_EditFormat); }
  void SetEditFormat(const std::string& f) override { Call(&I::put_EditFormat, f); }
  std::int16_t ArithmeticOptions() const override {
    return Get<std::int16_t>(&I::get_ArithmeticOptions);
  }
  void SetArithmeticOptions(std::int16_t o) override { Call(&I::put_ArithmeticOptions, o); }
  // range selects which min or max is set; the bound is always a double, whatever TypeCode holds.
  void SetMinValue(std::int32_t range, double value) override {
    Call(&I::SetMinValue, range, value);
  }
  void SetMaxValue(std::int32_t range, double value) override {
    Call(&I::SetMaxValue, range, value);
  }
  // Both highest values are stored as plain 64-bit numbers. Nothing here keeps them in step with
  // the entries added through AddEnumValue or AddBitEnumValue.
  std::int64_t HighestEnumValue() const override {
    return Get<std::int64_t>(&I::get_HighestEnumValue);
  }
  void SetHighestEnumValue(std::int64_t v) override { Call(&I::put_HighestEnumValue, v); }
  std::int64_t HighestBitMask() const override { return Get<std::int64_t>(&I::get_HighestBitMask); }
  void SetHighestBitMask(std::int64_t m) override { Call(&I::put_HighestBitMask, m); }
  // Looks up a plain entry by its value. AddEnumValue stores entries under a value and
  // AddBitEnumValue under a mask, so the two kinds are keyed differently.
  Ptr<host::EnumValue> EnumValue(std::int64_t value) const override {
    return Get<Ptr<host::EnumValue>>(&I::EnumValue, value);
  }
  void AddEnumValue(std::int64_t value, Ptr<host::EnumValue> entry) override {
    Call(&I::AddEnumValue, value, entry);
  }
  void AddBitEnumValue(std::int64_t mask, Ptr<host::BitEnumValue> entry) override {
    Call(&I::AddBitEnumValue, mask, entry);
  }
  // The index array and index value list are object references, both set through putref_ members.
  Ptr<host::ArrayDef> IndexArray() const override {
    return Get<Ptr<host::ArrayDef>>(&I::get_IndexArray);
  }
  void SetIndexArray(Ptr<host::ArrayDef> a) override { Call(&I::putref_IndexArray, a); }
  Ptr<host::IndexValueList> IndexValues() const override {
    return Get<Ptr<host::IndexValueList>>(&I::get_IndexValues);
  }
  void SetIndexValues(Ptr<host::IndexValueList> v) override { Call(&I::putref_IndexValues, v); }
};

// Variable definition: label, help, a class flag set, numbered handling bits, type, validity,
// constant unit, value and five action lists. The members shared with other definitions come from
// DefinitionProxy.
class VariableDefProxy : public DefinitionProxy<host::VariableDef, IHostVariableDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostVariableDef;
  std::string Label() const override { return Get<std::string>(&I::get_Label); }
  void SetLabel(const std::string& t) override { Call(&I::put_Label, t); }
  std::string Help() const override { return Get<std::string>(&I::get_Help); }
  void SetHelp(const std::string& t) override { Call(&I::put_Help, t); }
  // Class has a getter only, unlike the other object members of this class.
  Ptr<host::FlagSet> Class() const override { return Get<Ptr<host::FlagSet>>(&I::get_Class); }
  // Handling is addressed bit by bit: SetHandling(bit, on) sets or clears one bit and
  // Handling(bit) reads it back.
  void SetHandling(std::int32_t bit, bool on) override { Call(&I::SetHandling, bit, on); }
  bool Handling(std::int32_t bit) const override { return Get<bool>(&I::Handling, bit); }
  Ptr<host::VarType> Type() const override { return Get<Ptr<host::VarType>>(&I::get_Type); }
  void SetType(Ptr<host::VarType> t) override { Call(&I::putref_Type, t); }
  bool Validity() const override { return Get<bool>(&I::get_Validity); }
  void SetValidity(bool v) override { Call(&I::put_Validity, v); }
  std::string ConstantUnit() const override { return Get<std::string>(&I::get_ConstantUnit); }
  void SetConstantUnit(const std::string& u) override { Call(&I::put_ConstantUnit, u); }
  // The value is host::VarValue here and a VARIANT in the stub, where ValueOf converts the
  // incoming one.
  host::VarValue Value() const override { return Get<host::VarValue>(&I::get_Value); }
  void SetValue(const host::VarValue& v) override { Call(&I::put_Value, v); }
  // The five action-list getters share the private Actions helper; their setters call the putref_
  // members directly.
  Ptr<host::ActionList> PreEditActions() const override { return Actions(&I::get_PreEditActions); }
  void SetPreEditActions(Ptr<host::ActionList> a) override { Call(&I::putref_PreEditActions, a); }
  Ptr<host::ActionList> PostEditActions() const override {
    return Actions(&I::get_PostEditActions);
  }
  void SetPostEditActions(Ptr<host::ActionList> a) override { Call(&I::putref_PostEditActions, a); }
  Ptr<host::ActionList> PreReadActions() const override { return Actions(&I::get_PreReadActions); }
  void SetPreReadActions(Ptr<host::ActionList> a) override { Call(&I::putref_PreReadActions, a); }
  Ptr<host::ActionList> PostReadActions() const override {
    return Actions(&I::get_PostReadActions);
  }
  void SetPostReadActions(Ptr<host::ActionList> a) override { Call(&I::putref_PostReadActions, a); }
  Ptr<host::ActionList> PostWriteActions() const override {
    return Actions(&I::get_PostWriteActions);
  }
  void SetPostWriteActions(Ptr<host::ActionList> a) override {
    Call(&I::putref_PostWriteActions, a);
  }

 private:
  // m is a pointer to an IHostVariableDef member using the COM calling convention whose out
  // parameter is IHostActionList**. Only the list getters fit that signature, and all five resolve
  // to the one Get<Ptr<host::ActionList>> call.
  Ptr<host::ActionList> Actions(HRESULT (STDMETHODCALLTYPE I::*m)(IHostActionList**)) const {
    return Get<Ptr<host::ActionList>>(m);
  }
};

// ---- stubs ------------------------------------------------------------------

template <class Host, class I>
class EnumValueStubOf : public HostStub<Host, I> {
 public:
  using HostStub<Host, I>::HostStub;
  // Stubs run the other way: a COM caller invokes these members and each forwards to the host
  // object from Obj(). Getters pass the out pointer and a lambda to Get; setters wrap their call
  // in Run. Both return the HRESULT those helpers produce. As in the proxy template, the dependent
  // base needs this->.
  HRESULT STDMETHODCALLTYPE get_Value(hyper* out) override {
    return this->Get(out, [&] { return this->Obj().Value(); });
  }
  HRESULT STDMETHODCALLTYPE put_Value(hyper v) override {
    return this->Run([&] { this->Obj().SetValue(v); });
  }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* out) override {
    return this->Get(out, [&] { return this->Obj().Description(); });
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR t) override {
    // BSTR arguments become std::string through FromBstr before they reach the host object.
    return this->Run([&] { this->Obj().SetDescription(FromBstr(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_Help(BSTR* out) override {
    return this->Get(out, [&] { return this->Obj().Help(); });
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR t) override {
    return this->Run([&] { this->Obj().SetHelp(FromBstr(t)); });
  }
};

using EnumValueStub = EnumValueStubOf<host::EnumValue, IHostEnumValue>;

// Adds the bit-only members on top of the inherited plain entry members. Incoming interface
// pointers are turned into host pointers with FromCom before the host setter runs.
class BitEnumValueStub : public EnumValueStubOf<host::BitEnumValue, IHostBitEnumValue> {
 public:
  using EnumValueStubOf::EnumValueStubOf;
  // The functional class goes out as IUnknown, matching the generic host::Object the host method
  // returns.
  HRESULT STDMETHODCALLTYPE get_FunctionalClass(IUnknown** out) override {
    return Get(out, [&] { return Obj().FunctionalClass(); });
  }
  HRESULT STDMETHODCALLTYPE putref_FunctionalClass(IUnknown* c) override {
    return Run([&] { Obj().SetFunctionalClass(FromCom(c)); });
  }
  HRESULT STDMETHODCALLTYPE get_StatusClasses(IHostStatusClassList** out) override {
    return Get(out, [&] { return Obj().StatusClasses(); });
  }
  HRESULT STDMETHODCALLTYPE putref_StatusClasses(IHostStatusClassList* c) override {
    return Run([&] { Obj().SetStatusClasses(FromCom(c)); });
  }
  HRESULT STDMETHODCALLTYPE get_Action(IHostItemRef** out) override {
    return Get(out, [&] { return Obj().Action(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Action(IHostItemRef* a) override {
    return Run([&] { Obj().SetAction(FromCom(a)); });
  }
};

// VARIANT_BOOL arguments are turned into bool with Bool on the way in. bool results go back
// through Get into the VARIANT_BOOL out parameter.
class OutputStatusStub : public HostStub<host::OutputStatus, IHostOutputStatus> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE get_Kind(LONG* out) override {
    return Get(out, [&] { return Obj().Kind(); });
  }
  HRESULT STDMETHODCALLTYPE put_Kind(LONG k) override {
    return Run([&] { Obj().SetKind(k); });
  }
  HRESULT STDMETHODCALLTYPE SetFlag(LONG n, VARIANT_BOOL on) override {
    return Run([&] { Obj().SetFlag(n, Bool(on)); });
  }
  // n is forwarded unchanged to the host object's Flag.
  HRESULT STDMETHODCALLTYPE Flag(LONG n, VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().Flag(n); });
  }
};

// Only the output-status reference of a status class is exposed to COM callers.
class StatusClassStub : public HostStub<host::StatusClass, IHostStatusClass> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE get_OutputStatus(IHostOutputStatus** out) override {
    return Get(out, [&] { return Obj().OutputStatus(); });
  }
  HRESULT STDMETHODCALLTYPE putref_OutputStatus(IHostOutputStatus* s) override {
    return Run([&] { Obj().SetOutputStatus(FromCom(s)); });
  }
};

// Element access comes from ListStub, whose element interface is IHostStatusClass; only the
// list-wide flags are added here.
class StatusClassListStub
    : public ListStub<host::StatusClassList, IHostStatusClassList, IHostStatusClass> {
 public:
  using ListStub::ListStub;
  HRESULT STDMETHODCALLTYPE SetFlag(LONG n, VARIANT_BOOL on) override {
    return Run([&] { Obj().SetFlag(n, Bool(on)); });
  }
  HRESULT STDMETHODCALLTYPE Flag(LONG n, VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().Flag(n); });
  }
};

// SHORT and LONG carry the host list's 16-bit values and 32-bit positions.
class IndexValueListStub : public HostStub<host::IndexValueList, IHostIndexValueList> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE Add(SHORT value) override {
    return Run([&] { Obj().Add(value); });
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    return Get(out, [&] { return Obj().Count(); });
  }
  // position is forwarded without a range check on this side.
  HRESULT STDMETHODCALLTYPE get_Item(LONG position, SHORT* out) override {
    return Get(out, [&] { return Obj().Item(position); });
  }
};

// Each member maps one-to-one onto the VarType method of the same meaning. LONG, SHORT, DOUBLE and
// hyper carry the host's 32-bit, 16-bit, double and 64-bit fields.
class VarTypeStub : public HostStub<host::VarType, IHostVarType> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE get_TypeCode(LONG* out) override {
    return Get(out, [&] { return Obj().TypeCode(); });
  }
  HRESULT STDMETHODCALLTYPE put_TypeCode(LONG c) override {
    return Run([&] { Obj().SetTypeCode(c); });
  }
  HRESULT STDMETHODCALLTYPE get_Size(LONG* out) override {
    return Get(out, [&] { return Obj().Size(); });
  }
  HRESULT STDMETHODCALLTYPE put_Size(LONG s) override {
    return Run([&] { Obj().SetSize(s); });
  }
  HRESULT STDMETHODCALLTYPE get_ScalingFactor(DOUBLE* out) override {
    return Get(out, [&] { return Obj().ScalingFactor(); });
  }
  HRESULT STDMETHODCALLTYPE put_ScalingFactor(DOUBLE f) override {
    return Run([&] { Obj().SetScalingFactor(f); });
  }
  HRESULT STDMETHODCALLTYPE get_DisplayFormat(BSTR* out) override {
    return Get(out, [&] { return Obj().DisplayFormat(); });
  }
  HRESULT STDMETHODCALLTYPE put_DisplayFormat(BSTR f) override {
    return Run([&] { Obj().SetDisplayFormat(FromBstr(f)); });
  }
  HRESULT STDMETHODCALLTYPE get_EditFormat(BSTR* out) override {
    return Get(out, [&] { return Obj().EditFormat(); });
  }
  HRESULT STDMETHODCALLTYPE put_EditFormat(BSTR f) override {
    return Run([&] { Obj().SetEditFormat(FromBstr(f)); });
  }
  HRESULT STDMETHODCALLTYPE get_ArithmeticOptions(SHORT* out) override {
    return Get(out, [&] { return Obj().ArithmeticOptions(); });
  }
  HRESULT STDMETHODCALLTYPE put_ArithmeticOptions(SHORT o) override {
    return Run([&] { Obj().SetArithmeticOptions(o); });
  }
  // Min and max arrive as a range number and a DOUBLE; as in the proxy, there are no getters for
  // them.
  HRESULT STDMETHODCALLTYPE SetMinValue(LONG range, DOUBLE value) override {
    return Run([&] { Obj().SetMinValue(range, value); });
  }
  HRESULT STDMETHODCALLTYPE SetMaxValue(LONG range, DOUBLE value) override {
    return Run([&] { Obj().SetMaxValue(range, value); });
  }
  HRESULT STDMETHODCALLTYPE get_HighestEnumValue(hyper* out) override {
    return Get(out, [&] { return Obj().HighestEnumValue(); });
  }
  HRESULT STDMETHODCALLTYPE put_HighestEnumValue(hyper v) override {
    return Run([&] { Obj().SetHighestEnumValue(v); });
  }
  HRESULT STDMETHODCALLTYPE get_HighestBitMask(hyper* out) override {
    return Get(out, [&] { return Obj().HighestBitMask(); });
  }
  HRESULT STDMETHODCALLTYPE put_HighestBitMask(hyper m) override {
    return Run([&] { Obj().SetHighestBitMask(m); });
  }
  // Looks up the entry stored under value and returns it through Get into the IHostEnumValue out
  // pointer.
  HRESULT STDMETHODCALLTYPE EnumValue(hyper value, IHostEnumValue** out) override {
    return Get(out, [&] { return Obj().EnumValue(value); });
  }
  // Entries arrive as interface pointers. FromCom turns each one into a host pointer before the
  // host stores it under its value, or under its mask for bit entries.
  HRESULT STDMETHODCALLTYPE AddEnumValue(hyper value, IHostEnumValue* entry) override {
    return Run([&] { Obj().AddEnumValue(value, FromCom(entry)); });
  }
  HRESULT STDMETHODCALLTYPE AddBitEnumValue(hyper mask, IHostBitEnumValue* entry) override {
    return Run([&] { Obj().AddBitEnumValue(mask, FromCom(entry)); });
  }
  HRESULT STDMETHODCALLTYPE get_IndexArray(IHostArrayDef** out) override {
    return Get(out, [&] { return Obj().IndexArray(); });
  }
  HRESULT STDMETHODCALLTYPE putref_IndexArray(IHostArrayDef* a) override {
    return Run([&] { Obj().SetIndexArray(FromCom(a)); });
  }
  HRESULT STDMETHODCALLTYPE get_IndexValues(IHostIndexValueList** out) override {
    return Get(out, [&] { return Obj().IndexValues(); });
  }
  HRESULT STDMETHODCALLTYPE putref_IndexValues(IHostIndexValueList* v) override {
    return Run([&] { Obj().SetIndexValues(FromCom(v)); });
  }
};

// COM face of a variable definition; the members shared with other definitions come from
// DefinitionStub.
class VariableDefStub : public DefinitionStub<host::VariableDef, IHostVariableDef> {
 public:
  using DefinitionStub::DefinitionStub;
  HRESULT STDMETHODCALLTYPE get_Label(BSTR* out) override {
    return Get(out, [&] { return Obj().Label(); });
  }
  HRESULT STDMETHODCALLTYPE put_Label(BSTR t) override {
    return Run([&] { Obj().SetLabel(FromBstr(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_Help(BSTR* out) override {
    return Get(out, [&] { return Obj().Help(); });
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR t) override {
    return Run([&] { Obj().SetHelp(FromBstr(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_Class(IHostFlagSet** out) override {
    return Get(out, [&] { return Obj().Class(); });
  }
  // bit is passed as given, and on is converted with Bool before SetHandling.
  HRESULT STDMETHODCALLTYPE SetHandling(LONG bit, VARIANT_BOOL on) override {
    return Run([&] { Obj().SetHandling(bit, Bool(on)); });
  }
  HRESULT STDMETHODCALLTYPE Handling(LONG bit, VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().Handling(bit); });
  }
  HRESULT STDMETHODCALLTYPE get_Type(IHostVarType** out) override {
    return Get(out, [&] { return Obj().Type(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Type(IHostVarType* t) override {
    return Run([&] { Obj().SetType(FromCom(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_Validity(VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().Validity(); });
  }
  HRESULT STDMETHODCALLTYPE put_Validity(VARIANT_BOOL v) override {
    return Run([&] { Obj().SetValidity(Bool(v)); });
  }
  HRESULT STDMETHODCALLTYPE get_ConstantUnit(BSTR* out) override {
    return Get(out, [&] { return Obj().ConstantUnit(); });
  }
  HRESULT STDMETHODCALLTYPE put_ConstantUnit(BSTR u) override {
    return Run([&] { Obj().SetConstantUnit(FromBstr(u)); });
  }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* out) override {
    return Get(out, [&] { return Obj().Value(); });
  }
  // The VARIANT is taken by value and converted to host::VarValue by ValueOf, so the host object
  // never receives the raw VARIANT.
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT v) override {
    return Run([&] { Obj().SetValue(ValueOf(v)); });
  }
  // The five action lists are plain get/putref pairs, each passing the whole list object.
  HRESULT STDMETHODCALLTYPE get_PreEditActions(IHostActionList** out) override {
    return Get(out, [&] { return Obj().PreEditActions(); });
  }
  HRESULT STDMETHODCALLTYPE putref_PreEditActions(IHostActionList* a) override {
    return Run([&] { Obj().SetPreEditActions(FromCom(a)); });
  }
  HRESULT STDMETHODCALLTYPE get_PostEditActions(IHostActionList** out) override {
    return Get(out, [&] { return Obj().PostEditActions(); });
  }
  HRESULT STDMETHODCALLTYPE putref_PostEditActions(IHostActionList* a) override {
    return Run([&] { Obj().SetPostEditActions(FromCom(a)); });
  }
  HRESULT STDMETHODCALLTYPE get_PreReadActions(IHostActionList** out) override {
    return Get(out, [&] { return Obj().PreReadActions(); });
  }
  HRESULT STDMETHODCALLTYPE putref_PreReadActions(IHostActionList* a) override {
    return Run([&] { Obj().SetPreReadActions(FromCom(a)); });
  }
  HRESULT STDMETHODCALLTYPE get_PostReadActions(IHostActionList** out) override {
    return Get(out, [&] { return Obj().PostReadActions(); });
  }
  HRESULT STDMETHODCALLTYPE putref_PostReadActions(IHostActionList* a) override {
    return Run([&] { Obj().SetPostReadActions(FromCom(a)); });
  }
  HRESULT STDMETHODCALLTYPE get_PostWriteActions(IHostActionList** out) override {
    return Get(out, [&] { return Obj().PostWriteActions(); });
  }
  HRESULT STDMETHODCALLTYPE putref_PostWriteActions(IHostActionList* a) override {
    return Run([&] { Obj().SetPostWriteActions(FromCom(a)); });
  }
};

}  // namespace

// Pairs each host type with its stub and proxy class. EnumValue is not in this list because its
// stub must be chosen at run time, below.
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
  // dynamic_pointer_cast yields null for an entry that is not a BitEnumValue, so such entries get
  // a plain EnumValueStub. A bit entry is wrapped through the cast pointer, which shares ownership
  // with obj. Returning a BitEnumValueStub as IHostEnumValue* requires IHostBitEnumValue to
  // convert to IHostEnumValue.
  if (auto bits = std::dynamic_pointer_cast<host::BitEnumValue>(obj)) {
    return new BitEnumValueStub(bits);
  }
  return new EnumValueStub(obj);
}
// Incoming entries are always wrapped as a plain EnumValueProxy. Callers on this side see only
// value, description and help, even if the COM object also supports IHostBitEnumValue.
std::shared_ptr<host::EnumValue> Binding<host::EnumValue>::NewProxy(IHostEnumValue* p) {
  return std::make_shared<EnumValueProxy>(p);
}

}  // namespace gnx::com
