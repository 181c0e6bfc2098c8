// A class factory that makes one COM class: CreateInstance runs the given
// maker, LockServer counts server locks.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include "com/com_errors.h"
#include "com/com_object.h"
#include "com/com_ptr.h"

namespace gnx::com {

class ClassFactory : public ComObject<IClassFactory> {
 public:
  // `make` returns a new object (holding one reference) or throws.
  using Maker = IUnknown* (*)();
  explicit ClassFactory(Maker make) : make_(make) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    ComPtr<IUnknown> obj;
    const HRESULT hr = Guard(IID_IClassFactory, [&] { obj = ComPtr<IUnknown>::Attach(make_()); });
    if (FAILED(hr)) return hr;
    return obj->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      ++ServerLocks();
    } else {
      --ServerLocks();
    }
    return S_OK;
  }

 private:
  Maker make_;
};

}  // namespace gnx::com
