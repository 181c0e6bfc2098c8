// The server's registration, type library and version resource.
#include <windows.h>

#include <oleauto.h>
#include <winver.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GNX5D_4A_0501.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/test_context.h"

namespace gnx::wintest {
namespace {

// Braced GUID text of 38 characters plus NUL fits in 40. The zeroed buffer yields empty text if
// the conversion fails.
std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// The value `name` (null: the default value) of HKCR\`path`, or "<absent>".
std::string Value(const std::wstring& path, const wchar_t* name = nullptr) {
  // Reads under HKEY_CLASSES_ROOT, where the class, ProgID, TypeLib and Interface keys are looked
  // up.
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    // A missing key, a missing value and a non-string value all give the same "<absent>" marker,
    // which none of the expected values equals.
    return "<absent>";
  }
  wchar_t buffer[1024] = {};
  // One wchar_t less than the buffer, 2046 of 2048 bytes, so the zeroed last character ends a
  // value stored without its NUL.
  DWORD size = sizeof buffer - sizeof(wchar_t);
  DWORD type = 0;
  const LONG rc =
      RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  // Only REG_SZ counts. Any other value type reads as absent.
  if (rc != ERROR_SUCCESS || type != REG_SZ) return "<absent>";
  return com::Utf8(buffer);
}

// The library id comes from the type library embedded in the registered server file. REGKIND_NONE
// loads it without registering it, so the checks see only what registration wrote.
GUID EmbeddedLibraryId() {
  ComPtr<ITypeLib> library;
  GUID id = GUID_NULL;
  if (SUCCEEDED(LoadTypeLibEx(RegisteredServerPath().c_str(), REGKIND_NONE, library.Out()))) {
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(library->GetLibAttr(&attr))) {
      id = attr->guid;
      library->ReleaseTLibAttr(attr);
    }
  }
  // GUID_NULL when loading fails, so the later TypeLib comparisons then fail.
  return id;
}

std::string Name(ITypeInfo* info, MEMBERID id = MEMBERID_NIL) {
  BSTR name = nullptr;
  if (FAILED(info->GetDocumentation(id, &name, nullptr, nullptr, nullptr))) return "<none>";
  std::string text = com::FromBstr(name);
  SysFreeString(name);
  return text;
}

// The platform of this build: what the type library's SYSKIND and its
// registry key are.
struct Platform {
  SYSKIND syskind;
  const wchar_t* key;
};
// Chosen at compile time from the pointer size. A 64-bit build expects SYS_WIN64 and the win64
// key.
constexpr Platform kPlatform =
    sizeof(void*) == 8 ? Platform{SYS_WIN64, L"win64"} : Platform{SYS_WIN32, L"win32"};

// The expected registration and type library description of one server class.
struct ServerClass {
  const CLSID& clsid;
  const wchar_t* progid;
  const char* defaultInterface;
  const char* hostInterface;
  std::vector<std::string> members;  // of the host interface, in slot order
};

// Built once on first call. The member lists are compared by index with the vtable, so their order
// must be the slot order.
const std::vector<ServerClass>& Classes() {
  static const std::vector<ServerClass> classes = {
      {__uuidof(::KernelInformation),
       kKernelInformationProgId,
       "_KernelInformation",
       "IKernelInformation",
       {"DeviceDescription", "DeviceIcon", "DeviceName", "ExternalHelpFile", "ExtMenuEntry",
        "GetExtMenuDescription", "GetLocalVersion", "ManufacturerIcon", "ManufacturerName",
        "ServerName", "ServerPath", "StdMenuEntry"}},
      {__uuidof(::DDDataModel),
       kDataModelProgId,
       "_DDDataModel",
       "IDDDataModel",
       {"ComputeArrayAttrs",
        "ComputeCmdAttrs",
        "ComputeCollectionAttrs",
        "ComputeEditDisplayAttrs",
        "ComputeMenuAttrs",
        "ComputeMethodAttrs",
        "ComputeMethodValidity",
        "ComputeRefreshSpecifier",
        "ComputeUnitSpecifier",
        "ComputeVarAttrs",
        "ComputeVarType",
        "ComputeVarValidity",
        "ComputeWriteAsOneSpecifier",
        "ExecuteMethodBody",
        "GetCompilerAttrs",
        "InitArrays",
        "InitCommands",
        "InitCollections",
        "InitEditDisplays",
        "InitMenus",
        "InitMethods",
        "InitRelations",
        "InitVariables"}},
  };
  return classes;
}

TEST(Registration, RegistrationWritesTheInProcessServerEntriesOfBothClasses) {
  const std::wstring path = RegisteredServerPath();
  // The registered path must exist as a file.
  EXPECT_TRUE(!path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
      << "InprocServer32 names an existing file";
  // Taken from the file rather than the registry, so each class's TypeLib entry is compared with
  // the library the server carries.
  const std::string libid = com::Utf8(GuidText(EmbeddedLibraryId()));
  for (const auto& c : Classes()) {
    const std::string progid = com::Utf8(c.progid);
    const std::string clsid = com::Utf8(GuidText(c.clsid));
    const std::wstring key = L"CLSID\\" + GuidText(c.clsid);
    // The ProgID must map to the CLSID, and the CLSID key must map back to the ProgID.
    EXPECT_EQ(Value(std::wstring(c.progid) + L"\\CLSID"), clsid) << progid + "\\CLSID";
    EXPECT_EQ(Value(key), progid) << "CLSID key of " + progid;
    EXPECT_EQ(Value(key + L"\\InprocServer32"), com::Utf8(path)) << "InprocServer32 of " + progid;
    // Apartment, the same model main uses when it initialises COM.
    EXPECT_EQ(Value(key + L"\\InprocServer32", L"ThreadingModel"), std::string("Apartment"))
        << "ThreadingModel of " + progid;
    EXPECT_EQ(Value(key + L"\\ProgID"), progid) << "ProgID of " + progid;
    EXPECT_EQ(Value(key + L"\\TypeLib"), libid) << "TypeLib of " + progid;
  }
}

TEST(Registration, TypeLibraryIsRegisteredWithBothClassesAndTheirDefaultInterfaces) {
  const GUID libid = EmbeddedLibraryId();
  ComPtr<ITypeLib> library;
  // Version 1.0 in the neutral locale 0. Both the registration and the embedded version are then
  // checked.
  EXPECT_TRUE(SUCCEEDED(LoadRegTypeLib(libid, 1, 0, 0, library.Out()))) << "LoadRegTypeLib 1.0";
  if (!library) return;
  BSTR name = nullptr;
  // Index -1 asks for the library's own name rather than a type's.
  library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
  EXPECT_EQ(com::FromBstr(name), std::string("GNX5D_4A_0501")) << "type library name";
  SysFreeString(name);
  TLIBATTR* attr = nullptr;
  if (SUCCEEDED(library->GetLibAttr(&attr))) {
    EXPECT_EQ(attr->wMajorVerNum, 1) << "major version";
    EXPECT_EQ(attr->wMinorVerNum, 0) << "minor version";
    // The library describes the server's own architecture (vtable offsets
    // in pointer units) and is registered under that platform's key.
    EXPECT_EQ(static_cast<int>(attr->syskind), static_cast<int>(kPlatform.syskind))
        << "system kind of the type library";
    library->ReleaseTLibAttr(attr);
  }
  EXPECT_EQ(Value(L"TypeLib\\" + GuidText(libid) + L"\\1.0\\0\\" + kPlatform.key),
            com::Utf8(RegisteredServerPath()))
      << "TypeLib\\...\\1.0\\0\\" + com::Utf8(kPlatform.key) + " names the server";
  for (const auto& c : Classes()) {
    ComPtr<ITypeInfo> coclass;
    EXPECT_TRUE(SUCCEEDED(library->GetTypeInfoOfGuid(c.clsid, coclass.Out())))
        << "coclass described";
    if (!coclass) continue;
    TYPEATTR* cattr = nullptr;
    coclass->GetTypeAttr(&cattr);
    // Exactly two implemented interfaces are expected, the default dual one and the host
    // interface, which the loop below visits.
    EXPECT_EQ(cattr->cImplTypes, 2) << std::string("interfaces of ") + c.defaultInterface;
    coclass->ReleaseTypeAttr(cattr);
    for (UINT i = 0; i < 2; ++i) {
      INT flags = 0;
      HREFTYPE ref = 0;
      ComPtr<ITypeInfo> implemented;
      coclass->GetImplTypeFlags(i, &flags);
      coclass->GetRefTypeOfImplType(i, &ref);
      coclass->GetRefTypeInfo(ref, implemented.Out());
      // An interface whose reference cannot be resolved is skipped.
      if (!implemented) continue;
      TYPEATTR* a = nullptr;
      implemented->GetTypeAttr(&a);
      // The default flag tells the dual interface apart from the host interface.
      if ((flags & IMPLTYPEFLAG_FDEFAULT) != 0) {
        EXPECT_EQ(Name(implemented), std::string(c.defaultInterface)) << "default interface";
        EXPECT_TRUE((a->wTypeFlags & TYPEFLAG_FHIDDEN) != 0) << "default interface is hidden";
        EXPECT_TRUE((a->wTypeFlags & TYPEFLAG_FDUAL) != 0) << "default interface is dual";
        // Its interface half: no members besides those of IDispatch.
        HREFTYPE vtable_ref = 0;
        ComPtr<ITypeInfo> vtable;
        // Index -1 on a dual dispinterface yields its vtable half, whose own function count is
        // checked.
        if (SUCCEEDED(implemented->GetRefTypeOfImplType(static_cast<UINT>(-1), &vtable_ref)) &&
            SUCCEEDED(implemented->GetRefTypeInfo(vtable_ref, vtable.Out()))) {
          TYPEATTR* v = nullptr;
          vtable->GetTypeAttr(&v);
          EXPECT_EQ(v->cFuncs, 0) << std::string("own members of ") + c.defaultInterface;
          vtable->ReleaseTypeAttr(v);
        }
        // The dual interface's IID must be registered under Interface with this same library id.
        const std::wstring key = L"Interface\\" + GuidText(a->guid);
        EXPECT_EQ(Value(key + L"\\TypeLib"), com::Utf8(GuidText(libid)))
            << std::string("registered interface ") + c.defaultInterface;
      } else {
        EXPECT_EQ(Name(implemented), std::string(c.hostInterface)) << "second interface";
        EXPECT_EQ(static_cast<int>(a->typekind), static_cast<int>(TKIND_INTERFACE))
            << std::string(c.hostInterface) + " is a vtable interface";
        EXPECT_EQ(static_cast<std::size_t>(a->cFuncs), c.members.size())
            << std::string("members of ") + c.hostInterface;
        // Bounded by both counts, so a count mismatch already reported above cannot index past the
        // expected list.
        for (UINT f = 0; f < a->cFuncs && f < c.members.size(); ++f) {
          FUNCDESC* fd = nullptr;
          if (FAILED(implemented->GetFuncDesc(f, &fd))) continue;
          EXPECT_EQ(Name(implemented, fd->memid), c.members[f]) << "member " + std::to_string(f);
          // Slot 3 + f: right after the three IUnknown slots.
          EXPECT_EQ(fd->oVft / static_cast<int>(sizeof(void*)), static_cast<int>(3 + f))
              << "slot of " + c.members[f];
          EXPECT_EQ(fd->elemdescFunc.tdesc.vt, VT_HRESULT) << c.members[f] + " returns an HRESULT";
          implemented->ReleaseFuncDesc(fd);
        }
      }
      implemented->ReleaseTypeAttr(a);
    }
  }
}

// present reports whether the string exists even when it is empty, so an empty expected value
// still requires the entry.
std::string VersionString(const std::vector<BYTE>& data, const wchar_t* name, bool* present) {
  void* value = nullptr;
  UINT length = 0;
  // 040904B0 is language 0409 followed by code page 04B0 (1200), the translation the test checks.
  const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  *present = VerQueryValueW(data.data(), query.c_str(), &value, &length) != FALSE;
  if (!*present || value == nullptr || length == 0) return {};
  // length counts characters including the terminating NUL, which is dropped here.
  return com::Utf8(static_cast<const wchar_t*>(value), length - 1);
}

TEST(Registration, VersionResourceCarriesTheServersIdentity) {
  const std::wstring path = RegisteredServerPath();
  DWORD unused = 0;
  // A size of zero means the file has no version resource.
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
  EXPECT_TRUE(size > 0) << "the server has a version resource";
  if (size == 0) return;
  std::vector<BYTE> data(size);
  EXPECT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()) != FALSE) << "reading it";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  EXPECT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) !=
              FALSE)
      << "fixed file info";
  if (fixed != nullptr) {
    // The MS word packs major and minor versions into its high and low 16 bits, so 1.4 is
    // 0x00010004. The LS word holds 188 and 39 the same way.
    EXPECT_EQ(fixed->dwFileVersionMS, (1UL << 16) | 4) << "file version 1.4";
    EXPECT_EQ(fixed->dwFileVersionLS, (188UL << 16) | 39) << "file version .188.39";
    EXPECT_EQ(fixed->dwProductVersionMS, (1UL << 16) | 4) << "product version 1.4";
    EXPECT_EQ(fixed->dwProductVersionLS, (0UL << 16) | 188) << "product version .0.188";
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32)) << "file OS";
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL)) << "file type";
  }
  WORD* translation = nullptr;
  // At least 4 bytes are needed for one language and code page pair of WORDs.
  EXPECT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length) != FALSE &&
              length >= 4)
      << "translation";
  if (translation != nullptr) {
    EXPECT_EQ(translation[0], 0x0409) << "language";
    EXPECT_EQ(translation[1], 1200) << "code page";
  }
  // OLESelfRegister must be present even though its value is empty.
  const std::pair<const wchar_t*, std::string> strings[] = {
      {L"CompanyName", "Orvanta"},        {L"ProductName", "Sondaro T / KRT 60x / V5.xx"},
      {L"FileVersion", "1.04.0188"},      {L"ProductVersion", "1.4.188.39"},
      {L"InternalName", "GNX5D_4A_0501"}, {L"OriginalFilename", "GNX5D_4A_0501.dll"},
      {L"OLESelfRegister", ""},
  };
  for (const auto& [name, expected] : strings) {
    bool present = false;
    const std::string value = VersionString(data, name, &present);
    EXPECT_TRUE(present) << com::Utf8(name) + " is present";
    EXPECT_EQ(value, expected) << com::Utf8(name);
  }
}

}  // namespace
}  // namespace gnx::wintest
