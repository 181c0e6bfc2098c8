// Self-registration of the server: the two classes with their ProgIDs and the
// embedded type library. Unregistration removes exactly what registration
// writes and succeeds when there is nothing left to remove.
#include <windows.h>

#include <oleauto.h>

#include <string>

#include "GNX5D_4A_0501.h"
#include "com/com_ptr.h"
#include "com/module.h"
#include "host/host_error.h"

namespace gnx::com {

namespace {

struct ServerClass {
  const CLSID& clsid;
  const wchar_t* progId;
};

const ServerClass kClasses[] = {
    {__uuidof(::KernelInformation), L"GNX5D_4A_0501.KernelInformation"},
    {__uuidof(::DDDataModel), L"GNX5D_4A_0501.DDDataModel"},
};

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// Ends registration or unregistration with the failure `hr`.
struct Failure {
  HRESULT hr;
};
[[noreturn]] void Fail(HRESULT hr) { throw Failure{hr}; }
void CheckHr(HRESULT hr) {
  if (FAILED(hr)) Fail(hr);
}
void CheckWin32(LONG rc) {
  if (rc != ERROR_SUCCESS) Fail(HRESULT_FROM_WIN32(rc));
}

// Writes the default value (name null) or a named value of HKCR\`path`.
void SetValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &key, nullptr);
  CheckWin32(rc);
  rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  CheckWin32(rc);
}

bool KeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// The default value of HKCR\`path`, or empty when there is none.
std::wstring DefaultValue(const std::wstring& path) {
  wchar_t buffer[256] = {};
  LONG size = sizeof buffer - sizeof(wchar_t);
  if (RegQueryValueW(HKEY_CLASSES_ROOT, path.c_str(), buffer, &size) != ERROR_SUCCESS) return {};
  return buffer;
}

// Removes HKCR\`path` with everything below it; a key that is not there is
// no failure.
void DeleteTree(const std::wstring& path) {
  const LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
  if (rc == ERROR_FILE_NOT_FOUND) return;
  CheckWin32(rc);
  // RegDeleteTree empties the key; the key itself goes separately.
  const LONG gone = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
  if (gone != ERROR_FILE_NOT_FOUND) CheckWin32(gone);
}

ComPtr<ITypeLib> EmbeddedTypeLib(const std::wstring& path) {
  ComPtr<ITypeLib> library;
  CheckHr(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Out()));
  return library;
}

void Register() {
  const std::wstring path = ModulePath(ServerModule());
  auto library = EmbeddedTypeLib(path);
  TLIBATTR* attr = nullptr;
  CheckHr(library->GetLibAttr(&attr));
  const std::wstring libid = GuidText(attr->guid);
  const std::wstring version =
      std::to_wstring(attr->wMajorVerNum) + L"." + std::to_wstring(attr->wMinorVerNum);
  library->ReleaseTLibAttr(attr);

  for (const auto& c : kClasses) {
    const std::wstring clsid = GuidText(c.clsid);
    const std::wstring key = L"CLSID\\" + clsid;
    SetValue(c.progId, nullptr, c.progId);
    SetValue(std::wstring(c.progId) + L"\\CLSID", nullptr, clsid);
    SetValue(key, nullptr, c.progId);
    SetValue(key + L"\\InprocServer32", nullptr, path);
    SetValue(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    SetValue(key + L"\\ProgID", nullptr, c.progId);
    SetValue(key + L"\\TypeLib", nullptr, libid);
    SetValue(key + L"\\VERSION", nullptr, version);
  }
  // mingw declares the path parameter without const.
  CheckHr(RegisterTypeLib(library, const_cast<OLECHAR*>(path.c_str()), nullptr));
}

void Unregister() {
  for (const auto& c : kClasses) {
    const std::wstring clsid = GuidText(c.clsid);
    // A ProgID that now names another server's class is not ours to remove.
    const std::wstring progid_clsid = std::wstring(c.progId) + L"\\CLSID";
    if (KeyExists(c.progId) && (!KeyExists(progid_clsid) ||
                                _wcsicmp(DefaultValue(progid_clsid).c_str(), clsid.c_str()) == 0)) {
      DeleteTree(c.progId);
    }
    DeleteTree(L"CLSID\\" + clsid);
  }

  const std::wstring path = ModulePath(ServerModule());
  auto library = EmbeddedTypeLib(path);
  TLIBATTR* attr = nullptr;
  CheckHr(library->GetLibAttr(&attr));
  const TLIBATTR copy = *attr;
  library->ReleaseTLibAttr(attr);
  const std::wstring libid_key = L"TypeLib\\" + GuidText(copy.guid);
  const std::wstring version_key = libid_key + L"\\" + std::to_wstring(copy.wMajorVerNum) + L"." +
                                   std::to_wstring(copy.wMinorVerNum);
  if (KeyExists(version_key)) {
    CheckHr(UnRegisterTypeLib(copy.guid, copy.wMajorVerNum, copy.wMinorVerNum, copy.lcid,
                              copy.syskind));
  }
  // Whatever of the library's registration is left (an empty library key,
  // the default interfaces) goes as well.
  for (REFIID iid : {__uuidof(_KernelInformation), __uuidof(_DDDataModel)}) {
    const std::wstring key = L"Interface\\" + GuidText(iid);
    if (KeyExists(key) &&
        _wcsicmp(DefaultValue(key + L"\\TypeLib").c_str(), GuidText(copy.guid).c_str()) == 0) {
      DeleteTree(key);
    }
  }
  if (KeyExists(libid_key)) {
    HKEY key = nullptr;
    DWORD subkeys = 0;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, libid_key.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr);
      RegCloseKey(key);
      if (subkeys == 0) DeleteTree(libid_key);
    }
  }
}

template <class F>
HRESULT Run(F&& f) noexcept {
  try {
    f();
    return S_OK;
  } catch (const Failure& e) {
    return e.hr;
  } catch (const host::HostError& e) {
    return static_cast<HRESULT>(e.Number());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace

}  // namespace gnx::com

// A registration that fails half-way is undone, so nothing is left behind.
STDAPI DllRegisterServer() {
  const HRESULT hr = gnx::com::Run(gnx::com::Register);
  if (FAILED(hr)) gnx::com::Run(gnx::com::Unregister);
  return hr;
}

STDAPI DllUnregisterServer() { return gnx::com::Run(gnx::com::Unregister); }
