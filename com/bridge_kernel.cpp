// The kernel, the component model and the method built-ins, in both
// directions.
#include "com/marshal.h"

namespace gnx::com {

namespace {

using host::Ptr;

// ---- proxies ------------------------------------------------------------------

class KernelProxy : public Proxy<host::IKernel, ::IKernel> {
 public:
  using Proxy::Proxy;
  using I = ::IKernel;
  // Every method here passes a pointer to the ::IKernel member plus its portable arguments to Get,
  // whose template argument names the portable type the COM out value comes back as; the four
  // lookups differ only in that type.
  Ptr<host::VariableDef> GetVariable(const Ptr<host::ItemRef>& ref) override {
    return Get<Ptr<host::VariableDef>>(&I::GetVariable, ref);
  }
  Ptr<host::ArrayDef> GetArray(const Ptr<host::ItemRef>& ref) override {
    return Get<Ptr<host::ArrayDef>>(&I::GetArray, ref);
  }
  Ptr<host::CollectionDef> GetCollection(const Ptr<host::ItemRef>& ref) override {
    return Get<Ptr<host::CollectionDef>>(&I::GetCollection, ref);
  }
  Ptr<host::MethodDef> GetMethod(const Ptr<host::ItemRef>& ref) override {
    return Get<Ptr<host::MethodDef>>(&I::GetMethod, ref);
  }
  // The index crosses as a 32-bit value, matching the LONG the stub receives, so it reaches the
  // host unchanged.
  Ptr<host::ItemHandle> ResolveArrayElement(const Ptr<host::ArrayDef>& array,
                                            std::int32_t index) override {
    return Get<Ptr<host::ItemHandle>>(&I::ResolveArrayElement, array, index);
  }
  Ptr<host::ItemHandle> ResolveMember(const Ptr<host::CollectionDef>& collection,
                                      const std::string& name) override {
    return Get<Ptr<host::ItemHandle>>(&I::ResolveMember, collection, name);
  }
};

class ComponentModelProxy : public Proxy<host::IComponentModel, ::IComponentModel> {
 public:
  using Proxy::Proxy;
  using I = ::IComponentModel;
  // Portable names drop the get_ prefix that marks a COM property getter; the proxy maps Items and
  // ErrorLog back to get_Items and get_ErrorLog.
  Ptr<host::ItemList> Items() override { return Get<Ptr<host::ItemList>>(&I::get_Items); }
  Ptr<host::ErrorLog> ErrorLog() override { return Get<Ptr<host::ErrorLog>>(&I::get_ErrorLog); }
  // obj travels as a plain portable object and arrives at the stub as an IUnknown, so any object
  // can be asked for its built-ins.
  Ptr<host::IBuiltins> GetBuiltins(const Ptr<host::Object>& obj, const std::string& name) override {
    return Get<Ptr<host::IBuiltins>>(&I::GetBuiltins, obj, name);
  }
};

class BuiltinsProxy : public Proxy<host::IBuiltins, ::IBuiltins> {
 public:
  using Proxy::Proxy;
  using I = ::IBuiltins;
  // The stub side answers in a VARIANT_BOOL, so Get returns a bool here and the conversion between
  // the two forms is left to the marshalling helpers.
  bool GetAbortFlag() override { return Get<bool>(&I::GetAbortFlag); }
  Ptr<host::RefList> AbortMethods() override {
    return Get<Ptr<host::RefList>>(&I::get_AbortMethods);
  }
  // Methods with a result use Get; methods without one, like the SetReaction group below, use
  // Call, which returns nothing.
  std::int32_t AddAbortMethod(const std::string& name) override {
    return Get<std::int32_t>(&I::AddAbortMethod, name);
  }
  void SetReactionA(std::int32_t mask, std::int32_t r) override { Call(&I::SetReactionA, mask, r); }
  void SetReactionB(std::int32_t mask, std::int32_t r) override { Call(&I::SetReactionB, mask, r); }
  void SetReactionC(std::int32_t r) override { Call(&I::SetReactionC, r); }
  void SetReactionD(std::int32_t r) override { Call(&I::SetReactionD, r); }
  void SetReactionE(std::int32_t mask, std::int32_t r) override { Call(&I::SetReactionE, mask, r); }
  void SetReactionF(std::int32_t r) override { Call(&I::SetReactionF, r); }
  std::int32_t Acknowledge(const std::string& prompt, std::int32_t options) override {
    return Get<std::int32_t>(&I::Acknowledge, prompt, options);
  }
  void SetPromptItems(const Ptr<host::Collection>& items) override {
    Call(&I::SetPromptItems, items);
  }
  void DisplayResponseStatus(std::int32_t command, std::int32_t code) override {
    Call(&I::DisplayResponseStatus, command, code);
  }
  // Int, Long and Float follow COM's SHORT, LONG and DOUBLE: GetInt yields 16 bits, GetLong 32.
  std::int16_t GetInt(const std::string& name) override {
    return Get<std::int16_t>(&I::GetInt, name);
  }
  std::int32_t GetLong(const std::string& name) override {
    return Get<std::int32_t>(&I::GetLong, name);
  }
  double GetFloat(const std::string& name) override { return Get<double>(&I::GetFloat, name); }
  std::int32_t PutInt(const std::string& name, std::int16_t v) override {
    return Get<std::int32_t>(&I::PutInt, name, v);
  }
  std::int32_t PutLong(const std::string& name, std::int32_t v) override {
    return Get<std::int32_t>(&I::PutLong, name, v);
  }
  // PutFloat sends a 32-bit float although GetFloat reads a double, so a value such as 0.1 is
  // narrowed before it crosses and may read back slightly different.
  std::int32_t PutFloat(const std::string& name, float v) override {
    return Get<std::int32_t>(&I::PutFloat, name, v);
  }
  std::int32_t Assign(const std::string& destination, const std::string& source) override {
    return Get<std::int32_t>(&I::Assign, destination, source);
  }
  std::int32_t SaveValues() override { return Get<std::int32_t>(&I::SaveValues); }
  std::int32_t SendCommand(std::int32_t command) override {
    return Get<std::int32_t>(&I::SendCommand, command);
  }
  std::int32_t SendTransaction(std::int32_t command, std::int32_t transaction) override {
    return Get<std::int32_t>(&I::SendTransaction, command, transaction);
  }
  // status is a portable object and goes to the stub as an IHostStatusBytes pointer.
  std::int32_t SendWithStatus(std::int32_t command, const Ptr<host::StatusBytes>& status) override {
    return Get<std::int32_t>(&I::SendWithStatus, command, status);
  }
  // Asks the wrapped COM object for ::IBuiltins2 and keeps only whether it answered; the temporary
  // pointer from As goes out of scope at the end of the statement. A BuiltinsStub of this module
  // answers yes, since it lists that interface.
  bool OffersBuiltins2() override {
    return static_cast<bool>(ComPtr<IUnknown>::Borrow(Unknown()).As<::IBuiltins2>());
  }
};

// ---- stubs ------------------------------------------------------------------

class KernelStub : public HostStub<host::IKernel, ::IKernel> {
 public:
  using HostStub::HostStub;
  // Stub methods run the portable call inside a lambda and hand it to Get, which writes the result
  // to out and turns the outcome into the returned HRESULT; FromCom turns the incoming COM pointer
  // into its portable counterpart.
  HRESULT STDMETHODCALLTYPE GetVariable(IHostItemRef* ref, IHostVariableDef** out) override {
    return Get(out, [&] { return Obj().GetVariable(FromCom(ref)); });
  }
  HRESULT STDMETHODCALLTYPE GetArray(IHostItemRef* ref, IHostArrayDef** out) override {
    return Get(out, [&] { return Obj().GetArray(FromCom(ref)); });
  }
  HRESULT STDMETHODCALLTYPE GetCollection(IHostItemRef* ref, IHostCollectionDef** out) override {
    return Get(out, [&] { return Obj().GetCollection(FromCom(ref)); });
  }
  HRESULT STDMETHODCALLTYPE GetMethod(IHostItemRef* ref, IHostMethodDef** out) override {
    return Get(out, [&] { return Obj().GetMethod(FromCom(ref)); });
  }
  // LONG is 32 bits on Windows, so index reaches ResolveArrayElement exactly as the proxy sent it.
  HRESULT STDMETHODCALLTYPE ResolveArrayElement(IHostArrayDef* array, LONG index,
                                                IHostItemHandle** out) override {
    return Get(out, [&] { return Obj().ResolveArrayElement(FromCom(array), index); });
  }
  HRESULT STDMETHODCALLTYPE ResolveMember(IHostCollectionDef* collection, BSTR name,
                                          IHostItemHandle** out) override {
    // FromBstr converts the COM string name into a std::string before the lookup.
    return Get(out, [&] { return Obj().ResolveMember(FromCom(collection), FromBstr(name)); });
  }
};

class ComponentModelStub : public HostStub<host::IComponentModel, ::IComponentModel> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE get_Items(IHostItemList** out) override {
    return Get(out, [&] { return Obj().Items(); });
  }
  HRESULT STDMETHODCALLTYPE get_ErrorLog(IHostErrorLog** out) override {
    return Get(out, [&] { return Obj().ErrorLog(); });
  }
  // obj arrives as a bare IUnknown; FromCom gives the portable object, unwrapping one of this
  // module's stubs (see INativeObject) rather than wrapping it again.
  HRESULT STDMETHODCALLTYPE GetBuiltins(IUnknown* obj, BSTR name, ::IBuiltins** out) override {
    return Get(out, [&] { return Obj().GetBuiltins(FromCom(obj), FromBstr(name)); });
  }
};

// The built-ins object of a run offers both built-ins interfaces; the second
// has no members the component calls.
class BuiltinsStub : public HostStub<host::IBuiltins, ::IBuiltins, ::IBuiltins2> {
 public:
  using HostStub::HostStub;
  // out is a VARIANT_BOOL, filled by Get from the portable bool.
  HRESULT STDMETHODCALLTYPE GetAbortFlag(VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().GetAbortFlag(); });
  }
  HRESULT STDMETHODCALLTYPE get_AbortMethods(IHostRefList** out) override {
    return Get(out, [&] { return Obj().AbortMethods(); });
  }
  HRESULT STDMETHODCALLTYPE AddAbortMethod(BSTR name, LONG* out) override {
    return Get(out, [&] { return Obj().AddAbortMethod(FromBstr(name)); });
  }
  // Members without a result use Run, which returns only the HRESULT of the call and has no out
  // parameter to fill.
  HRESULT STDMETHODCALLTYPE SetReactionA(LONG mask, LONG r) override {
    return Run([&] { Obj().SetReactionA(mask, r); });
  }
  HRESULT STDMETHODCALLTYPE SetReactionB(LONG mask, LONG r) override {
    return Run([&] { Obj().SetReactionB(mask, r); });
  }
  HRESULT STDMETHODCALLTYPE SetReactionC(LONG r) override {
    return Run([&] { Obj().SetReactionC(r); });
  }
  HRESULT STDMETHODCALLTYPE SetReactionD(LONG r) override {
    return Run([&] { Obj().SetReactionD(r); });
  }
  HRESULT STDMETHODCALLTYPE SetReactionE(LONG mask, LONG r) override {
    return Run([&] { Obj().SetReactionE(mask, r); });
  }
  HRESULT STDMETHODCALLTYPE SetReactionF(LONG r) override {
    return Run([&] { Obj().SetReactionF(r); });
  }
  HRESULT STDMETHODCALLTYPE Acknowledge(BSTR prompt, LONG options, LONG* out) override {
    return Get(out, [&] { return Obj().Acknowledge(FromBstr(prompt), options); });
  }
  HRESULT STDMETHODCALLTYPE SetPromptItems(IHostCollection* items) override {
    return Run([&] { Obj().SetPromptItems(FromCom(items)); });
  }
  HRESULT STDMETHODCALLTYPE DisplayResponseStatus(LONG command, LONG code) override {
    return Run([&] { Obj().DisplayResponseStatus(command, code); });
  }
  HRESULT STDMETHODCALLTYPE GetInt(BSTR name, SHORT* out) override {
    return Get(out, [&] { return Obj().GetInt(FromBstr(name)); });
  }
  HRESULT STDMETHODCALLTYPE GetLong(BSTR name, LONG* out) override {
    return Get(out, [&] { return Obj().GetLong(FromBstr(name)); });
  }
  HRESULT STDMETHODCALLTYPE GetFloat(BSTR name, DOUBLE* out) override {
    return Get(out, [&] { return Obj().GetFloat(FromBstr(name)); });
  }
  // PutInt, PutLong and PutFloat each take the value in the COM type of its size and return a LONG
  // result through out, as the proxy's Get of std::int32_t expects.
  HRESULT STDMETHODCALLTYPE PutInt(BSTR name, SHORT v, LONG* out) override {
    return Get(out, [&] { return Obj().PutInt(FromBstr(name), v); });
  }
  HRESULT STDMETHODCALLTYPE PutLong(BSTR name, LONG v, LONG* out) override {
    return Get(out, [&] { return Obj().PutLong(FromBstr(name), v); });
  }
  HRESULT STDMETHODCALLTYPE PutFloat(BSTR name, FLOAT v, LONG* out) override {
    return Get(out, [&] { return Obj().PutFloat(FromBstr(name), v); });
  }
  HRESULT STDMETHODCALLTYPE Assign(BSTR destination, BSTR source, LONG* out) override {
    return Get(out, [&] { return Obj().Assign(FromBstr(destination), FromBstr(source)); });
  }
  HRESULT STDMETHODCALLTYPE SaveValues(LONG* out) override {
    return Get(out, [&] { return Obj().SaveValues(); });
  }
  HRESULT STDMETHODCALLTYPE SendCommand(LONG command, LONG* out) override {
    return Get(out, [&] { return Obj().SendCommand(command); });
  }
  HRESULT STDMETHODCALLTYPE SendTransaction(LONG command, LONG transaction, LONG* out) override {
    return Get(out, [&] { return Obj().SendTransaction(command, transaction); });
  }
  // status arrives as IHostStatusBytes and becomes a portable object via FromCom before
  // SendWithStatus runs.
  HRESULT STDMETHODCALLTYPE SendWithStatus(LONG command, IHostStatusBytes* status,
                                           LONG* out) override {
    return Get(out, [&] { return Obj().SendWithStatus(command, FromCom(status)); });
  }
};

}  // namespace

// Each binding pairs a portable interface with the stub that exposes a portable object to COM and
// the proxy that exposes a COM object to portable code, which is how both directions of this file
// meet.
GNX_COM_DEFINE_BINDING(IKernel, KernelStub, KernelProxy)
GNX_COM_DEFINE_BINDING(IComponentModel, ComponentModelStub, ComponentModelProxy)
GNX_COM_DEFINE_BINDING(IBuiltins, BuiltinsStub, BuiltinsProxy)

}  // namespace gnx::com
