/*
 * Loads a type description from the type library embedded in the server module. Host errors become
 * their numbers, and any other exception becomes E_OUTOFMEMORY.
 */
#include "com/dual_object.h"

#include "com/module.h"
#include "host/host_error.h"

namespace gnx::com {

HRESULT LoadServerTypeInfo(REFGUID guid, ITypeInfo** out) {
  try {
    const std::wstring path = ModulePath(ServerModule());
    ComPtr<ITypeLib> library;
    // REGKIND_NONE loads the library without registering it.
    const HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Out());
    if (FAILED(hr)) return hr;
    return library->GetTypeInfoOfGuid(guid, out);
  } catch (const host::HostError& e) {
    return static_cast<HRESULT>(e.Number());
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace gnx::com
