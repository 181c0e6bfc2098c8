#include "com/marshal.h"

namespace gnx::com {

namespace {

// A portable object of no host class the bindings know: it crosses as a
// plain COM object that only this module can unwrap.
class ObjectStub : public Stub<host::Object> {
 public:
  using Stub::Stub;
};

// A COM object of no host interface the bindings know: it passes through the
// core untouched and goes out again as itself.
class ObjectProxy : public host::Object, public ProxyBase {
 public:
  using ProxyBase::ProxyBase;
};

}  // namespace

std::atomic<long>& LiveProxies() {
  static std::atomic<long> count{0};
  return count;
}

ProxyBase::ProxyBase(IUnknown* p) : p_(ComPtr<IUnknown>::Borrow(p)) { ++LiveProxies(); }
ProxyBase::~ProxyBase() { --LiveProxies(); }

std::shared_ptr<host::Object> NativeOf(IUnknown* p) {
  ComPtr<INativeObject> native;
  if (p == nullptr ||
      FAILED(p->QueryInterface(__uuidof(INativeObject), reinterpret_cast<void**>(native.Out()))) ||
      !native || native->Owner() != ModuleToken()) {
    return nullptr;
  }
  return static_cast<StubBase*>(native->Native())->Object();
}

ComPtr<IUnknown> ToCom(const std::shared_ptr<host::Object>& obj) {
  if (!obj) return nullptr;
  if (const auto* proxy = dynamic_cast<const ProxyBase*>(obj.get())) {
    return ComPtr<IUnknown>::Borrow(proxy->Unknown());
  }
#define GNX_COM_EXPORT_AS(H, I)                               \
  if (auto typed = std::dynamic_pointer_cast<host::H>(obj)) { \
    return ComPtr<IUnknown>::Attach(ToCom(typed).Detach());   \
  }
  GNX_COM_BINDINGS(GNX_COM_EXPORT_AS)
#undef GNX_COM_EXPORT_AS
  return ComPtr<IUnknown>::Attach(static_cast<INativeObject*>(new ObjectStub(obj)));
}

std::shared_ptr<host::Object> FromCom(IUnknown* p) {
  if (p == nullptr) return nullptr;
  if (auto native = NativeOf(p)) return native;
#define GNX_COM_IMPORT_AS(H, I)                                                             \
  {                                                                                         \
    ComPtr<I> typed;                                                                        \
    if (SUCCEEDED(p->QueryInterface(__uuidof(I), reinterpret_cast<void**>(typed.Out()))) && \
        typed) {                                                                            \
      return Binding<host::H>::NewProxy(typed.Get());                                       \
    }                                                                                       \
  }
  GNX_COM_BINDINGS(GNX_COM_IMPORT_AS)
#undef GNX_COM_IMPORT_AS
  return std::make_shared<ObjectProxy>(p);
}

}  // namespace gnx::com
