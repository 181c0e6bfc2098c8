// Carries host objects across the COM boundary in both directions. Every host
// class has one COM interface (its binding). A portable object goes out as a
// stub that implements the interface over it; a COM object comes in as a
// proxy that implements the host class over the interface. A stub of this
// module that comes back is unwrapped to its portable object, and a proxy
// that goes out again hands back the COM object it stands for, so an object
// keeps its identity however often it crosses.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "com/com_errors.h"
#include "com/com_object.h"
#include "com/com_ptr.h"
#include "com/strings.h"
#include "com/variant.h"
#include "gnx_host.h"
#include "host/factory.h"
#include "host/host_error.h"

namespace gnx::com {

// Host class and COM interface, most derived first within each family (the
// order in which an object of unknown class is matched).
#define GNX_COM_BINDINGS(X)                  \
  X(VariableDef, IHostVariableDef)           \
  X(CommandDef, IHostCommandDef)             \
  X(MenuDef, IHostMenuDef)                   \
  X(MethodDef, IHostMethodDef)               \
  X(CollectionDef, IHostCollectionDef)       \
  X(ArrayDef, IHostArrayDef)                 \
  X(UnitRelation, IHostUnitRelation)         \
  X(RefreshRelation, IHostRefreshRelation)   \
  X(ItemRef, IHostItemRef)                   \
  X(ItemHandle, IHostItemHandle)             \
  X(ItemList, IHostItemList)                 \
  X(MethodClassSet, IHostMethodClassSet)     \
  X(FlagSet, IHostFlagSet)                   \
  X(VarType, IHostVarType)                   \
  X(BitEnumValue, IHostBitEnumValue)         \
  X(EnumValue, IHostEnumValue)               \
  X(StatusClass, IHostStatusClass)           \
  X(OutputStatus, IHostOutputStatus)         \
  X(StatusClassList, IHostStatusClassList)   \
  X(IndexValueList, IHostIndexValueList)     \
  X(ActionList, IHostActionList)             \
  X(RefList, IHostRefList)                   \
  X(TransactionDef, IHostTransactionDef)     \
  X(TransactionList, IHostTransactionList)   \
  X(DataItem, IHostDataItem)                 \
  X(DataItemList, IHostDataItemList)         \
  X(ResponseCode, IHostResponseCode)         \
  X(ResponseCodeList, IHostResponseCodeList) \
  X(MenuItem, IHostMenuItem)                 \
  X(MenuItemList, IHostMenuItemList)         \
  X(CollectionMember, IHostCollectionMember) \
  X(MemberList, IHostMemberList)             \
  X(ArrayElement, IHostArrayElement)         \
  X(ElementList, IHostElementList)           \
  X(Collection, IHostCollection)             \
  X(ErrorLog, IHostErrorLog)                 \
  X(StatusBytes, IHostStatusBytes)           \
  X(IKernel, ::IKernel)                      \
  X(IComponentModel, ::IComponentModel)      \
  X(IBuiltins, ::IBuiltins)

template <class H>
struct Binding;
template <class I>
struct HostOf;

// Defines how objects of one binding cross: the stub class that exposes a
// portable object and the proxy class that stands for a COM object.
#define GNX_COM_DEFINE_BINDING(H, StubClass, ProxyClass)                                        \
  Binding<host::H>::Interface* Binding<host::H>::NewStub(const std::shared_ptr<host::H>& obj) { \
    return new StubClass(obj);                                                                  \
  }                                                                                             \
  std::shared_ptr<host::H> Binding<host::H>::NewProxy(Binding<host::H>::Interface* p) {         \
    return std::make_shared<ProxyClass>(p);                                                     \
  }

#define GNX_COM_DECLARE_BINDING(H, I)                       \
  template <>                                               \
  struct Binding<host::H> {                                 \
    using Interface = I;                                    \
    static I* NewStub(const std::shared_ptr<host::H>& obj); \
    static std::shared_ptr<host::H> NewProxy(I* p);         \
  };                                                        \
  template <>                                               \
  struct HostOf<I> {                                        \
    using type = host::H;                                   \
  };
GNX_COM_BINDINGS(GNX_COM_DECLARE_BINDING)
#undef GNX_COM_DECLARE_BINDING

// Live proxies of this module (each holds one reference to a COM object).
std::atomic<long>& LiveProxies();

// What every proxy has: the COM object it stands for.
class ProxyBase {
 public:
  explicit ProxyBase(IUnknown* p);
  virtual ~ProxyBase();
  ProxyBase(const ProxyBase&) = delete;
  ProxyBase& operator=(const ProxyBase&) = delete;

  IUnknown* Unknown() const { return p_.Get(); }
  // The interface `I` of the COM object (a new reference); a host error when
  // the object has no such interface.
  template <class I>
  ComPtr<I> Query() const {
    auto q = p_.As<I>();
    if (!q) {
      throw host::HostError(static_cast<std::int32_t>(E_NOINTERFACE),
                            "the object does not offer the interface this call needs");
    }
    return q;
  }

 private:
  ComPtr<IUnknown> p_;
};

// The portable object behind `p` when `p` is one of this module's stubs.
std::shared_ptr<host::Object> NativeOf(IUnknown* p);

// Out: the COM interface of a host object (a new reference; null for null).
template <class H>
ComPtr<typename Binding<H>::Interface> ToCom(const std::shared_ptr<H>& obj) {
  using I = typename Binding<H>::Interface;
  if (!obj) return nullptr;
  if (const auto* proxy =
          dynamic_cast<const ProxyBase*>(static_cast<const host::Object*>(obj.get()))) {
    return proxy->Query<I>();
  }
  return ComPtr<I>::Attach(Binding<H>::NewStub(obj));
}

// In: the host object of a COM interface (null for null).
template <class I>
std::shared_ptr<typename HostOf<I>::type> FromCom(I* p) {
  using H = typename HostOf<I>::type;
  if (p == nullptr) return nullptr;
  if (auto native = NativeOf(p)) {
    auto typed = std::dynamic_pointer_cast<H>(native);
    if (!typed) {
      throw host::HostError(static_cast<std::int32_t>(E_NOINTERFACE),
                            "the object is not of the class this call needs");
    }
    return typed;
  }
  return Binding<H>::NewProxy(p);
}

// Objects of any class (the host's Object): matched against every binding.
ComPtr<IUnknown> ToCom(const std::shared_ptr<host::Object>& obj);
std::shared_ptr<host::Object> FromCom(IUnknown* p);

// ---- values of calls -----------------------------------------------------

inline bool Bool(VARIANT_BOOL b) { return b != VARIANT_FALSE; }
inline VARIANT_BOOL ComBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// The [in] argument that carries `v` to a COM call; it lives until the end of
// the full expression.
inline VARIANT_BOOL Arg(bool v) { return ComBool(v); }
inline BstrArg Arg(const std::string& v) { return BstrArg(v); }
inline VariantArg Arg(const host::VarValue& v) { return VariantArg(v); }
template <class H>
auto Arg(const std::shared_ptr<H>& v) {
  return ToCom(v);
}
template <class T>
requires std::is_arithmetic_v<T> T Arg(T v) { return v; }

// Holds the [out] value of a COM call and frees it afterwards.
template <class C>
class OutValue {
 public:
  OutValue() {
    if constexpr (std::is_same_v<C, VARIANT>) VariantInit(&v_);
  }
  OutValue(const OutValue&) = delete;
  OutValue& operator=(const OutValue&) = delete;
  ~OutValue() {
    if constexpr (std::is_same_v<C, BSTR>) {
      SysFreeString(v_);
    } else if constexpr (std::is_same_v<C, VARIANT>) {
      VariantClear(&v_);
    } else if constexpr (std::is_pointer_v<C>) {
      if (v_ != nullptr) v_->Release();
    }
  }
  C* Ptr() { return &v_; }
  C& Value() { return v_; }

 private:
  C v_{};
};

// The portable value of type T of an [out] value.
template <class T, class C>
T Convert(C& c) {
  if constexpr (std::is_same_v<T, std::string>) {
    return FromBstr(c);
  } else if constexpr (std::is_same_v<T, bool>) {
    return Bool(c);
  } else if constexpr (std::is_same_v<T, host::VarValue>) {
    return ValueOf(c);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return static_cast<T>(c);
  } else {
    return FromCom(c);
  }
}

// Stores a portable result into an [out] argument (which holds nothing yet).
inline void Store(BSTR* out, const std::string& v) { *out = NewBstr(v); }
inline void Store(VARIANT_BOOL* out, bool v) { *out = ComBool(v); }
inline void Store(VARIANT* out, const host::VarValue& v) { StoreValue(out, v); }
template <class I, class H>
void Store(I** out, const std::shared_ptr<H>& v) {
  *out = ToCom(v).Detach();
}
template <class C, class T>
requires std::is_arithmetic_v<C> && std::is_arithmetic_v<T>
void Store(C* out, T v) { *out = static_cast<C>(v); }

// Empties an [out] argument before the call that fills it, so a failure
// leaves no garbage behind.
template <class C>
void Clear(C* out) {
  if constexpr (std::is_same_v<C, VARIANT>) {
    VariantInit(out);
  } else {
    *out = C{};
  }
}

// Stores what `f` returns into the [out] argument `out`, with the failures of
// `f` (and a missing `out`) turned into the failed result of interface `iid`.
template <class C, class F>
HRESULT GuardedGet(REFIID iid, C* out, F&& f) noexcept {
  return Guard(iid, [&] {
    Required(out, "the result argument");
    Clear(out);
    Store(out, f());
  });
}

template <class... P>
struct LastOf;
template <class T>
struct LastOf<T> {
  using type = T;
};
template <class T, class... R>
struct LastOf<T, R...> {
  using type = typename LastOf<R...>::type;
};

// ---- properties (host/properties.def) ---------------------------------------

// An object of any class (Obj(Object)) crosses as IUnknown.
using IHostObject = IUnknown;

// The COM type of a property of type T, and the name of its setter: put_X for
// values, putref_X for objects.
#define GNX_COM_TYPE(T) GNX_CAT(GNX_COM_TYPE_, T)
#define GNX_COM_TYPE_Long LONG
#define GNX_COM_TYPE_Short SHORT
#define GNX_COM_TYPE_Hyper hyper
#define GNX_COM_TYPE_Double DOUBLE
#define GNX_COM_TYPE_Bool VARIANT_BOOL
#define GNX_COM_TYPE_Text BSTR
#define GNX_COM_TYPE_Variant VARIANT
#define GNX_COM_TYPE_Obj(C) IHost##C*
#define GNX_COM_PUT(T, Name) GNX_CAT(GNX_CAT(GNX_COM_PUT_, T), Name)
#define GNX_COM_PUT_Long put_
#define GNX_COM_PUT_Short put_
#define GNX_COM_PUT_Hyper put_
#define GNX_COM_PUT_Double put_
#define GNX_COM_PUT_Bool put_
#define GNX_COM_PUT_Text put_
#define GNX_COM_PUT_Variant put_
#define GNX_COM_PUT_Obj(C) putref_

// A proxy's getter and setter of a property: calls of the interface's.
#define GNX_COM_PROXY_PROPERTY(Class, Name, Setter, Type, member, param, Start)    \
  GNX_PROPERTY_TYPE(Type) Name() const override {                                  \
    return this->template Get<GNX_PROPERTY_TYPE(Type)>(&IHost##Class::get_##Name); \
  }                                                                                \
  void Setter(GNX_PROPERTY_IN(Type) v) override {                                  \
    this->Call(&IHost##Class::GNX_COM_PUT(Type, Name), v);                         \
  }

// A stub's getter and setter of a property: calls of the host object's.
#define GNX_COM_STUB_PROPERTY(Class, Name, Setter, Type, member, param, Start)          \
  HRESULT STDMETHODCALLTYPE get_##Name(GNX_COM_TYPE(Type) * out) override {             \
    return this->Get(out, [&] { return this->Obj().Name(); });                          \
  }                                                                                     \
  HRESULT STDMETHODCALLTYPE GNX_COM_PUT(Type, Name)(GNX_COM_TYPE(Type) v) override {    \
    return this->Run([&] { this->Obj().Setter(Convert<GNX_PROPERTY_TYPE(Type)>(v)); }); \
  }

// Flags by number (of flag sets, output statuses, status classes, menu items,
// handling bits): the members Setter(n, on) and Getter(n) of a proxy and of a
// stub, whose class names its COM interface Interface.
#define GNX_COM_PROXY_FLAGS(Setter, Getter)                                                \
  void Setter(std::int32_t n, bool on) override { this->Call(&Interface::Setter, n, on); } \
  bool Getter(std::int32_t n) const override {                                             \
    return this->template Get<bool>(&Interface::Getter, n);                                \
  }
#define GNX_COM_STUB_FLAGS(Setter, Getter)                               \
  HRESULT STDMETHODCALLTYPE Setter(LONG n, VARIANT_BOOL on) override {   \
    return this->Run([&] { this->Obj().Setter(n, Bool(on)); });          \
  }                                                                      \
  HRESULT STDMETHODCALLTYPE Getter(LONG n, VARIANT_BOOL* out) override { \
    return this->Get(out, [&] { return this->Obj().Getter(n); });        \
  }

// ---- proxies ---------------------------------------------------------------

// Implements host class `Host` over the COM interface `I`: every member is a
// call of the matching interface member, its failure a host error.
template <class Host, class I>
class Proxy : public Host, public ProxyBase {
 public:
  using Interface = I;
  explicit Proxy(I* p) : ProxyBase(p) {}

 protected:
  I* Iface() const { return static_cast<I*>(Unknown()); }

  // A member whose last parameter is its result.
  template <class T, class J, class... P, class... A>
  T Get(HRESULT (STDMETHODCALLTYPE J::*m)(P...), const A&... a) const {
    using Out = std::remove_pointer_t<typename LastOf<P...>::type>;
    OutValue<Out> out;
    J* j = Iface();
    Check((j->*m)(Arg(a)..., out.Ptr()), j, __uuidof(J));
    return Convert<T>(out.Value());
  }
  // A member without result.
  template <class J, class... P, class... A>
  void Call(HRESULT (STDMETHODCALLTYPE J::*m)(P...), const A&... a) const {
    J* j = Iface();
    Check((j->*m)(Arg(a)...), j, __uuidof(J));
  }
};

// Common members of definitions.
template <class Host, class I>
class DefinitionProxy : public Proxy<Host, I> {
 public:
  using Proxy<Host, I>::Proxy;
  GNX_DEFINITION_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  host::Ptr<host::ItemHandle> Item() override {
    return this->template Get<host::Ptr<host::ItemHandle>>(&IHostDefinition::get_Item);
  }
};

// Lists: Add(item, before, after), Count, Item(position).
template <class Host, class I, class ItemT>
class ListProxy : public Proxy<Host, I> {
 public:
  using Proxy<Host, I>::Proxy;
  void Add(std::shared_ptr<ItemT> item, std::int32_t before, std::int32_t after) override {
    this->Call(&I::Add, item, before, after);
  }
  std::int32_t Count() const override { return this->template Get<std::int32_t>(&I::get_Count); }
  std::shared_ptr<ItemT> Item(std::int32_t position) const override {
    return this->template Get<std::shared_ptr<ItemT>>(&I::get_Item, position);
  }
};

// ---- stubs -----------------------------------------------------------------

// Implements the COM interface `I` (and the interfaces `Extra`) over host
// object `Host`.
template <class Host, class I, class... Extra>
class HostStub : public Stub<Host, I, Extra...> {
 public:
  using Stub<Host, I, Extra...>::Stub;

 protected:
  // Runs `f`, turning whatever it throws into the failed result.
  template <class F>
  HRESULT Run(F&& f) {
    return Guard(__uuidof(I), std::forward<F>(f));
  }
  // Stores what `f` returns into the [out] argument `out`.
  template <class C, class F>
  HRESULT Get(C* out, F&& f) {
    return GuardedGet(__uuidof(I), out, std::forward<F>(f));
  }
};

template <class Host, class I>
class DefinitionStub : public HostStub<Host, I> {
 public:
  using HostStub<Host, I>::HostStub;
  GNX_DEFINITION_PROPERTIES(GNX_COM_STUB_PROPERTY)
  HRESULT STDMETHODCALLTYPE get_Item(IHostItemHandle** out) override {
    return this->Get(out, [&] { return this->Obj().Item(); });
  }
};

template <class Host, class I, class ItemI>
class ListStub : public HostStub<Host, I> {
 public:
  using HostStub<Host, I>::HostStub;
  HRESULT STDMETHODCALLTYPE Add(ItemI* item, LONG before, LONG after) override {
    return this->Run([&] { this->Obj().Add(FromCom(item), before, after); });
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    return this->Get(out, [&] { return this->Obj().Count(); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG position, ItemI** out) override {
    return this->Get(out, [&] { return this->Obj().Item(position); });
  }
};

// ListProxy and ListStub of the host's list class List of Item objects.
#define GNX_COM_LIST(List, Item)                                      \
  using List##Proxy = ListProxy<host::List, IHost##List, host::Item>; \
  using List##Stub = ListStub<host::List, IHost##List, IHost##Item>;

// ClassProxy and ClassStub of a host class that has nothing but the
// properties of the list PROPERTIES (of host/properties.def): objects, on top
// of Proxy and HostStub, and definitions, on top of DefinitionProxy and
// DefinitionStub.
#define GNX_COM_PROPERTY_OBJECT(Class, PROPERTIES) \
  GNX_COM_PROPERTY_CLASS(Class, Proxy, HostStub, PROPERTIES)
#define GNX_COM_PROPERTY_DEFINITION(Class, PROPERTIES) \
  GNX_COM_PROPERTY_CLASS(Class, DefinitionProxy, DefinitionStub, PROPERTIES)
#define GNX_COM_PROPERTY_CLASS(Class, ProxyOn, StubOn, PROPERTIES) \
  class Class##Proxy : public ProxyOn<host::Class, IHost##Class> { \
   public:                                                         \
    using Base = ProxyOn<host::Class, IHost##Class>;               \
    using Base::Base;                                              \
    PROPERTIES(GNX_COM_PROXY_PROPERTY)                             \
  };                                                               \
  class Class##Stub : public StubOn<host::Class, IHost##Class> {   \
   public:                                                         \
    using Base = StubOn<host::Class, IHost##Class>;                \
    using Base::Base;                                              \
    PROPERTIES(GNX_COM_STUB_PROPERTY)                              \
  };

}  // namespace gnx::com
