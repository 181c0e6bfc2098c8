/*
 * Helpers shared by the Windows tests: a single process-wide TestContext, the path of the
 * in-process server as registered for DDDataModel, splitting a directory off a path, and a check
 * that loads a copy of the server from the root of drive C: and asks its KernelInformation object
 * for ServerPath. That check runs in a fixed order. It copies the registered file, loads the copy
 * and gets a class factory and an object from its exports. It reads ServerPath, releases the
 * objects, asks DllCanUnloadNow, frees the module and deletes the copy.
 */
#include "tests/com/windows/test_context.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "GNX5D_4A_0501.h"
#include "com/com_ptr.h"
#include "com/strings.h"
#include "tests/com/windows/com_client.h"

namespace gnx::wintest {

// A function-local static, so every caller shares one object, created on first use.
TestContext& Context() {
  static TestContext context;
  return context;
}

std::wstring RegisteredServerPath() {
  wchar_t clsid[40] = {};
  StringFromGUID2(__uuidof(::DDDataModel), clsid, 40);
  const std::wstring key = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
  wchar_t path[1024] = {};
  // RegQueryValueW counts the buffer in bytes; one wchar_t is held back so the last character of
  // the zeroed buffer stays a terminator.
  LONG size = sizeof path - sizeof(wchar_t);
  // Any failure, including a class with no registration, yields an empty path.
  if (RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), path, &size) != ERROR_SUCCESS) return {};
  return path;
}

std::wstring DirectoryOf(const std::wstring& path) {
  // Both separators count. With neither, the directory is empty; "C:\\x.dll" gives "C:".
  const auto pos = path.find_last_of(L"\\/");
  return pos == std::wstring::npos ? std::wstring() : path.substr(0, pos);
}

void ServerPathOfAServerInADriveRoot() {
  const std::wstring copy = L"C:\\GNX5D_4A_0501.dll";
  // FALSE lets the copy overwrite a file left at that path.
  EXPECT_TRUE(CopyFileW(RegisteredServerPath().c_str(), copy.c_str(), FALSE) != FALSE)
      << "copying the server to C:\\";
  HMODULE module = LoadLibraryW(copy.c_str());
  EXPECT_TRUE(module != nullptr) << "loading the copy";
  if (module != nullptr) {
    // Both exports are looked up by name, and a missing one leaves a null pointer that is tested
    // before any call.
    auto get = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    auto can_unload = reinterpret_cast<CanUnload>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    {
      // Scoped so that factory and info are released before DllCanUnloadNow is asked, which the
      // S_OK expectation below relies on.
      ComPtr<IClassFactory> factory;
      ComPtr<IKernelInformation> info;
      EXPECT_TRUE(get != nullptr && SUCCEEDED(get(__uuidof(::KernelInformation), IID_IClassFactory,
                                                  reinterpret_cast<void**>(factory.Out()))))
          << "DllGetClassObject of the copy";
      if (factory) {
        factory->CreateInstance(nullptr, __uuidof(IKernelInformation),
                                reinterpret_cast<void**>(info.Out()));
      }
      EXPECT_TRUE(static_cast<bool>(info)) << "KernelInformation of the copy";
      if (info) {
        BSTR path = nullptr;
        EXPECT_TRUE(SUCCEEDED(info->get_ServerPath(&path))) << "ServerPath of the copy";
        // The directory of C:\\GNX5D_4A_0501.dll, without its separator.
        EXPECT_EQ(com::FromBstr(path), std::string("C:")) << "ServerPath of a server in C:\\";
        SysFreeString(path);
      }
    }
    if (can_unload != nullptr) {
      EXPECT_EQ(HrText(can_unload()), HrText(S_OK)) << "DllCanUnloadNow of the copy";
    }
    FreeLibrary(module);
  }
  // Runs whether or not the copy or the load succeeded.
  DeleteFileW(copy.c_str());
}

}  // namespace gnx::wintest
