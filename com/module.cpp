// The entry points of the in-process server: DllMain, DllGetClassObject and
// DllCanUnloadNow (registration is in registration.cpp).
#include "com/module.h"

#include <new>

#include "GNX5D_4A_0501.h"
#include "com/class_factory.h"
#include "com/dd_data_model_object.h"
#include "com/kernel_information_object.h"
#include "com/marshal.h"

namespace gnx::com {

namespace {
HMODULE g_module = nullptr;
}  // namespace

HMODULE ServerModule() { return g_module; }

const wchar_t* ErrorSource() { return L"GNX5D_4A_0501"; }

}  // namespace gnx::com

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gnx::com::g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* ppv) {
  using gnx::com::ClassFactory;
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  ClassFactory::Maker make = nullptr;
  if (clsid == __uuidof(::KernelInformation)) {
    make = gnx::com::NewKernelInformation;
  } else if (clsid == __uuidof(::DDDataModel)) {
    make = gnx::com::NewDDDataModel;
  } else {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  auto* factory = new (std::nothrow) ClassFactory(make);
  if (factory == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = factory->QueryInterface(riid, ppv);
  factory->Release();
  return hr;
}

// The server may go when none of its objects and no server lock is alive and
// it holds no object of the host's.
STDAPI DllCanUnloadNow() {
  return gnx::com::LiveObjects() == 0 && gnx::com::ServerLocks() == 0 &&
                 gnx::com::LiveProxies() == 0
             ? S_OK
             : S_FALSE;
}
