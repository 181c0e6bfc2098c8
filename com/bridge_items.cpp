// Item references, handles, the item list, flag sets, reference lists, the
// generic collection, the error log and status bytes, in both directions.
#include "com/marshal.h"

namespace gnx::com {

namespace {

using host::Ptr;

// ---- proxies: the host class over its COM interface -------------------------

class ItemRefProxy : public Proxy<host::ItemRef, IHostItemRef> {
 public:
  using Proxy::Proxy;
  // Each proxy method forwards to the matching interface method. Call is used where nothing is
  // returned, and Get<T> where the interface's result comes back as the host type T.
  void SetTarget(const std::string& name, std::int32_t kind) override {
    Call(&IHostItemRef::SetTarget, name, kind);
  }
  std::string Name() const override { return Get<std::string>(&IHostItemRef::get_Name); }
  // The name is read through the get_Name property getter, while the kind goes through the plain
  // method GetKind.
  std::int32_t GetKind() const override { return Get<std::int32_t>(&IHostItemRef::GetKind); }
};

class ItemHandleProxy : public Proxy<host::ItemHandle, IHostItemHandle> {
 public:
  using Proxy::Proxy;
  // Each accessor hands back a host pointer made from what the COM side returns through the
  // interface.
  Ptr<host::ItemRef> Ref() const override {
    return Get<Ptr<host::ItemRef>>(&IHostItemHandle::get_Ref);
  }
  // Each As* call asks the object behind the interface for one definition type. What comes back
  // for an item of another kind is decided on that side.
  Ptr<host::VariableDef> AsVariable() const override {
    return Get<Ptr<host::VariableDef>>(&IHostItemHandle::AsVariable);
  }
  Ptr<host::MethodDef> AsMethod() const override {
    return Get<Ptr<host::MethodDef>>(&IHostItemHandle::AsMethod);
  }
  Ptr<host::ArrayDef> AsArray() const override {
    return Get<Ptr<host::ArrayDef>>(&IHostItemHandle::AsArray);
  }
  Ptr<host::CollectionDef> AsCollection() const override {
    return Get<Ptr<host::CollectionDef>>(&IHostItemHandle::AsCollection);
  }
};

class ItemListProxy : public Proxy<host::ItemList, IHostItemList> {
 public:
  using Proxy::Proxy;
  void Add(Ptr<host::ItemHandle> handle) override { Call(&IHostItemList::Add, handle); }
  // Lookup is by reference, which crosses as a pointer; At looks up by a position instead.
  Ptr<host::ItemHandle> Item(const Ptr<host::ItemRef>& ref) const override {
    return Get<Ptr<host::ItemHandle>>(&IHostItemList::get_Item, ref);
  }
  std::int32_t Count() const override { return Get<std::int32_t>(&IHostItemList::get_Count); }
  Ptr<host::ItemHandle> At(std::int32_t position) const override {
    return Get<Ptr<host::ItemHandle>>(&IHostItemList::At, position);
  }
};

// One template serves both the plain flag set and the method class set, so both get the same
// SetFlag and Flag pair from the macro.
template <class Host, class I>
class FlagSetProxy : public Proxy<Host, I> {
 public:
  using Proxy<Host, I>::Proxy;
  using Interface = I;
  GNX_COM_PROXY_FLAGS(SetFlag, Flag)
};

class ErrorLogProxy : public Proxy<host::ErrorLog, IHostErrorLog> {
 public:
  using Proxy::Proxy;
  void Add(const std::string& text) override { Call(&IHostErrorLog::Add, text); }
  std::int32_t Count() const override { return Get<std::int32_t>(&IHostErrorLog::get_Count); }
  // The position is passed to the COM side unchanged.
  std::string Item(std::int32_t position) const override {
    return Get<std::string>(&IHostErrorLog::get_Item, position);
  }
};

class StatusBytesProxy : public Proxy<host::StatusBytes, IHostStatusBytes> {
 public:
  using Proxy::Proxy;
  // The named properties come from the macro list, and single bytes are reached by index through
  // GetByte and SetByte.
  GNX_STATUS_BYTES_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  std::uint8_t GetByte(std::int32_t index) const override {
    return Get<std::uint8_t>(&IHostStatusBytes::GetByte, index);
  }
  void SetByte(std::int32_t index, std::uint8_t value) override {
    Call(&IHostStatusBytes::SetByte, index, value);
  }
};

// ---- stubs: the COM interface over the host class ---------------------------

class ItemRefStub : public HostStub<host::ItemRef, IHostItemRef> {
 public:
  using HostStub::HostStub;
  // Each stub method wraps the host call in a lambda. Run is used for calls without a result, and
  // Get stores the result in the out parameter; both yield the HRESULT the COM caller receives. A
  // BSTR argument is turned into a std::string by FromBstr before the host sees it.
  HRESULT STDMETHODCALLTYPE SetTarget(BSTR name, LONG kind) override {
    return Run([&] { Obj().SetTarget(FromBstr(name), kind); });
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    return Get(out, [&] { return Obj().Name(); });
  }
  HRESULT STDMETHODCALLTYPE GetKind(LONG* out) override {
    return Get(out, [&] { return Obj().GetKind(); });
  }
};

class ItemHandleStub : public HostStub<host::ItemHandle, IHostItemHandle> {
 public:
  using HostStub::HostStub;
  // Host pointers returned by the object go out through the out parameter as interface pointers.
  HRESULT STDMETHODCALLTYPE get_Ref(IHostItemRef** out) override {
    return Get(out, [&] { return Obj().Ref(); });
  }
  HRESULT STDMETHODCALLTYPE AsVariable(IHostVariableDef** out) override {
    return Get(out, [&] { return Obj().AsVariable(); });
  }
  HRESULT STDMETHODCALLTYPE AsMethod(IHostMethodDef** out) override {
    return Get(out, [&] { return Obj().AsMethod(); });
  }
  HRESULT STDMETHODCALLTYPE AsArray(IHostArrayDef** out) override {
    return Get(out, [&] { return Obj().AsArray(); });
  }
  HRESULT STDMETHODCALLTYPE AsCollection(IHostCollectionDef** out) override {
    return Get(out, [&] { return Obj().AsCollection(); });
  }
};

class ItemListStub : public HostStub<host::ItemList, IHostItemList> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE Add(IHostItemHandle* handle) override {
    // FromCom turns the incoming interface pointer back into a host object before the host list
    // stores it.
    return Run([&] { Obj().Add(FromCom(handle)); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(IHostItemRef* ref, IHostItemHandle** out) override {
    return Get(out, [&] { return Obj().Item(FromCom(ref)); });
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    return Get(out, [&] { return Obj().Count(); });
  }
  HRESULT STDMETHODCALLTYPE At(LONG position, IHostItemHandle** out) override {
    // The COM position is passed straight to the host list's At.
    return Get(out, [&] { return Obj().At(position); });
  }
};

template <class Host, class I>
class FlagSetStub : public HostStub<Host, I> {
 public:
  using HostStub<Host, I>::HostStub;
  GNX_COM_STUB_FLAGS(SetFlag, Flag)
};

class ErrorLogStub : public HostStub<host::ErrorLog, IHostErrorLog> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE Add(BSTR text) override {
    return Run([&] { Obj().Add(FromBstr(text)); });
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    return Get(out, [&] { return Obj().Count(); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG position, BSTR* out) override {
    return Get(out, [&] { return Obj().Item(position); });
  }
};

class StatusBytesStub : public HostStub<host::StatusBytes, IHostStatusBytes> {
 public:
  using HostStub::HostStub;
  GNX_STATUS_BYTES_PROPERTIES(GNX_COM_STUB_PROPERTY)
  HRESULT STDMETHODCALLTYPE GetByte(LONG index, BYTE* out) override {
    // The index and byte are passed straight through to the host object in both directions.
    return Get(out, [&] { return Obj().GetByte(index); });
  }
  HRESULT STDMETHODCALLTYPE SetByte(LONG index, BYTE value) override {
    return Run([&] { Obj().SetByte(index, value); });
  }
};

using MethodClassSetStub = FlagSetStub<host::MethodClassSet, IHostMethodClassSet>;
using MethodClassSetProxy = FlagSetProxy<host::MethodClassSet, IHostMethodClassSet>;
// Two list classes over ItemRef and one over Object. Each use of the macro defines the NameStub
// and NameProxy classes that the bindings below refer to.
GNX_COM_LIST(ActionList, ItemRef)
GNX_COM_LIST(RefList, ItemRef)
GNX_COM_LIST(Collection, Object)

}  // namespace

// Each binding ties a host class to its stub and proxy. The flag set's binding is written out by
// hand below, because its choice of stub depends on the object's runtime type.
GNX_COM_DEFINE_BINDING(ItemRef, ItemRefStub, ItemRefProxy)
GNX_COM_DEFINE_BINDING(ItemHandle, ItemHandleStub, ItemHandleProxy)
GNX_COM_DEFINE_BINDING(ItemList, ItemListStub, ItemListProxy)
GNX_COM_DEFINE_BINDING(MethodClassSet, MethodClassSetStub, MethodClassSetProxy)
GNX_COM_DEFINE_BINDING(ActionList, ActionListStub, ActionListProxy)
GNX_COM_DEFINE_BINDING(RefList, RefListStub, RefListProxy)
GNX_COM_DEFINE_BINDING(Collection, CollectionStub, CollectionProxy)
GNX_COM_DEFINE_BINDING(ErrorLog, ErrorLogStub, ErrorLogProxy)
GNX_COM_DEFINE_BINDING(StatusBytes, StatusBytesStub, StatusBytesProxy)

// A flag set that is a method class set goes out as one, so the receiver can
// use it as either.
IHostFlagSet* Binding<host::FlagSet>::NewStub(const std::shared_ptr<host::FlagSet>& obj) {
  // For example, a shared_ptr<FlagSet> that holds a MethodClassSet casts to non-null here and goes
  // out as a MethodClassSetStub. Any other flag set gets the plain flag-set stub.
  if (auto methods = std::dynamic_pointer_cast<host::MethodClassSet>(obj)) {
    return new MethodClassSetStub(methods);
  }
  return new FlagSetStub<host::FlagSet, IHostFlagSet>(obj);
}
std::shared_ptr<host::FlagSet> Binding<host::FlagSet>::NewProxy(IHostFlagSet* p) {
  // Incoming flag sets always become a plain FlagSet proxy, even when the object behind p is a
  // method class set.
  return std::make_shared<FlagSetProxy<host::FlagSet, IHostFlagSet>>(p);
}

}  // namespace gnx::com
