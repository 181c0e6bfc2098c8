// A server class whose default interface is a dual interface without members
// of its own: IDispatch answers from the type library embedded in the server.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include "com/com_object.h"
#include "com/com_ptr.h"

namespace gnx::com {

// The type description of `guid` in the server's embedded type library.
HRESULT LoadServerTypeInfo(REFGUID guid, ITypeInfo** out);

template <class Dual, class Main>
class DualObject : public ComObject<Dual, Main> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return LoadServerTypeInfo(__uuidof(Dual), out);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    // The type description reads every name and writes every identifier
    // without looking whether they are there.
    if (count > 0 && (names == nullptr || ids == nullptr)) return E_POINTER;
    for (UINT i = 0; i < count; ++i) {
      if (names[i] == nullptr) return E_INVALIDARG;
    }
    ComPtr<ITypeInfo> info;
    const HRESULT hr = LoadServerTypeInfo(__uuidof(Dual), info.Out());
    if (FAILED(hr)) return hr;
    return DispGetIDsOfNames(info, names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    ComPtr<ITypeInfo> info;
    const HRESULT hr = LoadServerTypeInfo(__uuidof(Dual), info.Out());
    if (FAILED(hr)) return hr;
    return DispInvoke(static_cast<Dual*>(this), info, id, flags, params, result, exception,
                      arg_error);
  }
};

}  // namespace gnx::com
