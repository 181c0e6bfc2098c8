/*
 * Makes each host class creatable through COM in this process by registering a class object for
 * it. Every class object builds its objects through one static RefFactory, which HostLibrary::Use
 * sets and clears. While none is set, Factory throws a HostError with E_UNEXPECTED, and com::Guard
 * turns it into the failed HRESULT that CreateInstance returns. Registration lasts from
 * HostLibrary's constructor to its destructor.
 */
#include "tests/com/windows/host_library.h"

#include <functional>
#include <stdexcept>

#include "com/marshal.h"
#include "gnx_host_classes.h"
#include "refhost/ref_items.h"

namespace gnx::com {
// Error objects of the host library name it as their source.
const wchar_t* ErrorSource() { return L"GNXHartHost"; }
}  // namespace gnx::com

namespace gnx::wintest {

namespace {

using com::ComPtr;

// One factory is shared by all class objects; Use replaces it, and the flag-set makers read its
// Trace.
std::shared_ptr<refhost::RefFactory>& Current() {
  static std::shared_ptr<refhost::RefFactory> factory;
  return factory;
}

refhost::RefFactory& Factory() {
  auto& f = Current();
  if (!f) {
    throw host::HostError(static_cast<std::int32_t>(E_UNEXPECTED),
                          "no reference host is in use for new host objects");
  }
  return *f;
}

template <class H>
ComPtr<IUnknown> Out(const std::shared_ptr<H>& obj) {
  // Detach hands the reference of ToCom's result over to Attach, so the count is not raised a
  // second time.
  return ComPtr<IUnknown>::Attach(com::ToCom(obj).Detach());
}

// The class object of one host class.
class HostClassFactory : public com::ComObject<IClassFactory> {
 public:
  using Maker = ComPtr<IUnknown> (*)();
  explicit HostClassFactory(Maker make) : make_(make) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    ComPtr<IUnknown> obj;
    // The maker runs inside com::Guard, so a thrown error becomes an HRESULT instead of crossing
    // the COM boundary.
    const HRESULT hr = com::Guard(IID_IClassFactory, [&] { obj = make_(); });
    if (FAILED(hr)) return hr;
    // The local ComPtr drops its own reference on return, so on success the caller's interface
    // keeps the object alive.
    return obj->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  Maker make_;
};

struct HostClass {
  const CLSID& clsid;
  HostClassFactory::Maker make;
};

// One entry per class listed by GNX_HOST_CREATED_CLASSES, each calling the factory's Create member
// of the same name.
#define GNX_HOST_CLASS(H) {__uuidof(::H), [] { return Out(Factory().Create##H()); }},

const HostClass kHostClasses[] = {
    GNX_HOST_CREATED_CLASSES(GNX_HOST_CLASS)
    // The flag sets, which the component receives but never creates.
    {__uuidof(::FlagSet),
     [] {
       // Both flag-set classes are RefFlagSet objects, told apart only by the name they give the
       // trace.
       host::Ptr<host::FlagSet> s =
           std::make_shared<refhost::RefFlagSet>(Factory().Trace(), "FlagSet");
       return Out(s);
     }},
    {__uuidof(::MethodClassSet),
     [] {
       host::Ptr<host::MethodClassSet> s =
           std::make_shared<refhost::RefFlagSet>(Factory().Trace(), "MethodClassSet");
       return Out(s);
     }},
};
#undef GNX_HOST_CLASS

}  // namespace

HostLibrary::HostLibrary() {
  for (const auto& c : kHostClasses) {
    ComPtr<IClassFactory> factory = ComPtr<IClassFactory>::Attach(new HostClassFactory(c.make));
    DWORD cookie = 0;
    const HRESULT hr =
        CoRegisterClassObject(c.clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    if (FAILED(hr)) throw std::runtime_error("CoRegisterClassObject failed");
    // Each cookie is kept so that the destructor can revoke exactly the registrations made here.
    cookies_.push_back(cookie);
  }
}

HostLibrary::~HostLibrary() {
  for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
}

void HostLibrary::Use(std::shared_ptr<refhost::RefFactory> factory) {
  Current() = std::move(factory);
}

}  // namespace gnx::wintest
