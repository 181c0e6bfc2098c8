// KernelInformation through COM: every member, created by ProgID and by
// CLSID, against the portable build's answers; the icons; the default
// interface; the class factory.
#include <windows.h>

#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "GNX5D_4A_0501.h"
#include "server/icons.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/test_context.h"
#include "views/describe_json.h"

namespace gnx::wintest {
namespace {

using tools::Json;

// A string property through COM.
std::string Text(IKernelInformation* info,
                 HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(BSTR*), const char* what) {
  // Starts null so the SysFreeString below is harmless if the getter leaves it unset, since
  // SysFreeString accepts null.
  BSTR value = nullptr;
  const HRESULT hr = (info->*get)(&value);
  // A failed call is recorded, but the text is still returned, so the caller's comparison also
  // reports the value it got.
  EXPECT_TRUE(SUCCEEDED(hr)) << std::string(what) + " succeeds (" + HrText(hr) + ")";
  std::string text = com::FromBstr(value);
  // The caller owns the returned BSTR. It is copied into UTF-8 first and then freed.
  SysFreeString(value);
  return text;
}

void CompareWithPortable(IKernelInformation* info, const std::string& how) {
  // The portable build's answers for the path the server is registered under are the reference for
  // every member checked below.
  const Json expected = tools::DescribeInfo(com::Utf8(RegisteredServerPath()));
  using I = IKernelInformation;
  EXPECT_EQ(Text(info, &I::get_DeviceDescription, "DeviceDescription"),
            expected["DeviceDescription"].get<std::string>())
      << how + " DeviceDescription";
  EXPECT_EQ(Text(info, &I::get_DeviceName, "DeviceName"), expected["DeviceName"].get<std::string>())
      << how + " DeviceName";
  EXPECT_EQ(Text(info, &I::get_ExternalHelpFile, "ExternalHelpFile"),
            expected["ExternalHelpFile"].get<std::string>())
      << how + " ExternalHelpFile";
  // Compared with a literal rather than with the description, so the leading blank is checked
  // exactly.
  EXPECT_EQ(Text(info, &I::get_GetLocalVersion, "GetLocalVersion"), std::string(" 1.4.188.39"))
      << how + " GetLocalVersion keeps its leading blank";
  EXPECT_EQ(Text(info, &I::get_ManufacturerName, "ManufacturerName"),
            expected["ManufacturerName"].get<std::string>())
      << how + " ManufacturerName";
  EXPECT_EQ(Text(info, &I::get_ServerName, "ServerName"), expected["ServerName"].get<std::string>())
      << how + " ServerName";
  const std::string server_path = Text(info, &I::get_ServerPath, "ServerPath");
  // The same value is checked twice: once against the loaded module's directory and once against
  // the portable answer. Both must name one directory.
  EXPECT_EQ(server_path, com::Utf8(DirectoryOf(LoadedServerPath())))
      << how + " ServerPath is the directory the server was loaded from";
  EXPECT_EQ(server_path, expected["ServerPath"].get<std::string>()) << how + " ServerPath";
  // Empty text fails here too. For example, a path ending in a directory name passes, while the
  // same path with a final backslash fails.
  EXPECT_TRUE(!server_path.empty() && server_path.back() != '\\')
      << how + " ServerPath has no trailing separator";
  // Fifteen indices from -1 to 13. Each is looked up in the description under its decimal text,
  // such as "-1".
  for (int index = -1; index <= 13; ++index) {
    BSTR value = nullptr;
    EXPECT_TRUE(SUCCEEDED(info->get_StdMenuEntry(index, &value))) << "StdMenuEntry succeeds";
    EXPECT_EQ(com::FromBstr(value),
              expected["StdMenuEntry"][std::to_string(index)].get<std::string>())
        << how + " StdMenuEntry(" + std::to_string(index) + ")";
    // Freed inside the loop, since each iteration receives a new BSTR.
    SysFreeString(value);
  }
  // Negative, small and very large indices must all give the one ExtMenuEntry value the
  // description holds.
  for (LONG index : {-1L, 0L, 1L, 12L, 13L, 100000L}) {
    // Preset to -7 so a getter that writes nothing shows up as a mismatch, unless the expected
    // value happens to be -7.
    LONG value = -7;
    EXPECT_TRUE(SUCCEEDED(info->get_ExtMenuEntry(index, &value))) << "ExtMenuEntry succeeds";
    EXPECT_EQ(value, expected["ExtMenuEntry"].get<LONG>())
        << how + " ExtMenuEntry(" + std::to_string(index) + ")";
  }
}

TEST(KernelInformationThroughCom, KernelInformationByProgIdAnswersAsThePortableBuild) {
  // Created by ProgID here and by CLSID in the next test. Both go through the same comparison, so
  // the two creation paths must agree.
  auto info = Create<IKernelInformation>(kKernelInformationProgId);
  CompareWithPortable(info, "by ProgID:");
}

TEST(KernelInformationThroughCom, KernelInformationByClsidAnswersAsThePortableBuild) {
  auto info = Create<IKernelInformation>(__uuidof(::KernelInformation));
  CompareWithPortable(info, "by CLSID:");
}

TEST(KernelInformationThroughCom, GetExtMenuDescriptionLeavesItsArgumentsAsPassed) {
  auto info = Create<IKernelInformation>(kKernelInformationProgId);
  // The id 4711 and the caller's BSTR, whose pointer is remembered, let the test see whether the
  // call writes, replaces or frees any of its in/out arguments.
  LONG id = 4711;
  BSTR name = com::NewBstr("caller's name");
  BSTR description = nullptr;  // a null string stays null
  const BSTR name_before = name;
  EXPECT_TRUE(SUCCEEDED(info->GetExtMenuDescription(3, &id, &name, &description))) << "succeeds";
  EXPECT_EQ(id, 4711L) << "ApplicationID untouched";
  // Pointer equality shows the BSTR was not replaced. Text equality shows it was not overwritten
  // in place.
  EXPECT_TRUE(name == name_before && com::FromBstr(name) == "caller's name") << "Name untouched";
  EXPECT_TRUE(description == nullptr) << "Description untouched";
  // Still the caller's string, so the caller frees it.
  SysFreeString(name);
}

#pragma pack(push, 2)
// The header of an RT_GROUP_ICON resource. The 2-byte packing keeps it at 6 bytes with no padding.
struct GroupIconDir {
  WORD reserved;
  WORD type;
  WORD count;
};
// One group entry, 14 bytes under the 2-byte packing. Its id names the RT_ICON resource that holds
// the image. With the header, one entry needs at least 20 bytes.
struct GroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Returns an empty span when the resource is absent, so callers test its size. The data stays
// owned by the loaded module.
std::span<const BYTE> Resource(HMODULE module, int id, LPCWSTR type) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

// The icon resource holds exactly the image of the portable build's icon
// file, and the picture object shows it at its size.
void CheckIcon(IPictureDisp* picture_disp, const server::IconResource& icon,
               const std::string& what) {
  // The picture is queried from the IPictureDisp the server returned. A null argument fails the
  // check without dereferencing it.
  ComPtr<IPicture> picture;
  EXPECT_TRUE(picture_disp != nullptr &&
              SUCCEEDED(picture_disp->QueryInterface(IID_IPicture,
                                                     reinterpret_cast<void**>(picture.Out()))))
      << what + " is a picture object";
  // The remaining checks need the picture, so they are skipped once its absence is recorded.
  if (!picture) return;
  // The getters' results are not checked. The zero presets make a failing getter show up as a
  // mismatch.
  SHORT type = 0;
  picture->get_Type(&type);
  EXPECT_EQ(type, static_cast<SHORT>(PICTYPE_ICON)) << what + " is an icon picture";
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  picture->get_Width(&width);
  picture->get_Height(&height);
  // Pixels to HIMETRIC at 96 dpi, with 2540 units per inch. A 32-pixel icon gives MulDiv(32, 2540,
  // 96) = 847, because MulDiv rounds 846.67 up.
  EXPECT_EQ(width, MulDiv(icon.width, 2540, 96)) << what + " width (HIMETRIC)";
  EXPECT_EQ(height, MulDiv(icon.height, 2540, 96)) << what + " height (HIMETRIC)";

  // The server module loaded by the earlier COM creation. Its resources are read directly from it.
  HMODULE server = GetModuleHandleW(kServerFile);
  const auto group = Resource(server, icon.resource, MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  EXPECT_TRUE(group.size() >= sizeof(GroupIconDir) + sizeof(GroupIconEntry))
      << what + " group resource";
  // Guards the memcpy reads below against a resource shorter than 20 bytes.
  if (group.size() < sizeof(GroupIconDir) + sizeof(GroupIconEntry)) return;
  GroupIconDir dir;
  GroupIconEntry entry;
  // Copied into local structs instead of casting the resource pointer, so the fields are read from
  // aligned storage.
  std::memcpy(&dir, group.data(), sizeof dir);
  std::memcpy(&entry, group.data() + sizeof dir, sizeof entry);
  // Only the first entry is read, so a count of 1 is what makes these checks cover the whole icon.
  EXPECT_EQ(dir.count, 1) << what + " holds one image";
  EXPECT_EQ(static_cast<int>(entry.width), icon.width) << what + " image width";
  EXPECT_EQ(static_cast<int>(entry.height), icon.height) << what + " image height";
  EXPECT_EQ(static_cast<int>(entry.bitCount), icon.bitsPerPixel) << what + " colour depth";
  // entry.id is the resource id of the single image in the group.
  const auto image = Resource(server, entry.id, MAKEINTRESOURCEW(3));  // RT_ICON
  const server::IconInfo parsed = server::ParseIcon(icon.bytes);
  // The image inside the portable icon file, at the offset and size ParseIcon found. The server's
  // RT_ICON must equal it byte for byte.
  const auto portable = icon.bytes.subspan(parsed.imageOffset, parsed.imageSize);
  // The size test comes first, so std::equal never reads past the end of portable.
  EXPECT_TRUE(image.size() == portable.size() &&
              std::equal(image.begin(), image.end(), portable.begin()))
      << what + " image is the portable build's";
}

TEST(KernelInformationThroughCom, IconsArePictureObjectsOfThePortableBuildsIcons) {
  auto info = Create<IKernelInformation>(kKernelInformationProgId);
  ComPtr<IPictureDisp> device;
  ComPtr<IPictureDisp> manufacturer;
  EXPECT_TRUE(SUCCEEDED(info->get_DeviceIcon(device.Out()))) << "DeviceIcon succeeds";
  EXPECT_TRUE(SUCCEEDED(info->get_ManufacturerIcon(manufacturer.Out())))
      << "ManufacturerIcon succeeds";
  // The numbers in the labels are the resource ids that the description comparison below asserts.
  CheckIcon(device, server::DeviceIcon(), "DeviceIcon (101)");
  CheckIcon(manufacturer, server::ManufacturerIcon(), "ManufacturerIcon (100)");
  // Only the resource numbers of this description are used here.
  const Json expected = tools::DescribeInfo("");
  EXPECT_EQ(server::DeviceIcon().resource, expected["DeviceIcon"]["resource"].get<int>()) << "101";
  EXPECT_EQ(server::ManufacturerIcon().resource,
            expected["ManufacturerIcon"]["resource"].get<int>())
      << "100";
}

// The default interfaces are dual with no members of their own; IDispatch
// describes them from the embedded type library.
template <class Dual, class Main>
void CheckDefaultInterface(const wchar_t* progid, const char* name) {
  // Main is the host interface created by ProgID. The dual interface and IDispatch are queried
  // from that same object.
  auto main = Create<Main>(progid);
  auto dual = main.template As<Dual>();
  auto dispatch = main.template As<IDispatch>();
  EXPECT_TRUE(static_cast<bool>(dual) && static_cast<bool>(dispatch))
      << std::string(name) + " and IDispatch are offered";
  if (!dispatch) return;
  UINT count = 0;
  dispatch->GetTypeInfoCount(&count);
  // Exactly one type info is expected.
  EXPECT_EQ(count, 1U) << std::string(name) + " type info count";
  ComPtr<ITypeInfo> type;
  EXPECT_TRUE(SUCCEEDED(dispatch->GetTypeInfo(0, 0, type.Out()))) << "GetTypeInfo";
  if (type) {
    TYPEATTR* attr = nullptr;
    type->GetTypeAttr(&attr);
    // The type info IDispatch hands out must describe the default dual interface, not the host
    // interface.
    EXPECT_TRUE(attr->guid == __uuidof(Dual)) << std::string(name) + " is described";
    type->ReleaseTypeAttr(attr);
  }
  // DeviceName is a member of IKernelInformation, so finding no DISPID for it shows IDispatch does
  // not expose the host interface by name.
  OLECHAR member[] = L"DeviceName";
  LPOLESTR names[] = {member};
  DISPID id = 0;
  EXPECT_EQ(HrText(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id)), HrText(DISP_E_UNKNOWNNAME))
      << std::string(name) + " has no members";
  // DISPID 1 with no arguments and null result pointers must be rejected as an unknown member
  // rather than dispatched.
  DISPPARAMS none{};
  EXPECT_EQ(
      HrText(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr)),
      HrText(DISP_E_MEMBERNOTFOUND))
      << std::string(name) + " invokes nothing";
}

TEST(KernelInformationThroughCom, DefaultInterfacesAreDualWithoutMembersOfTheirOwn) {
  CheckDefaultInterface<_KernelInformation, IKernelInformation>(kKernelInformationProgId,
                                                                "_KernelInformation");
  CheckDefaultInterface<_DDDataModel, IDDDataModel>(kDataModelProgId, "_DDDataModel");
}

TEST(KernelInformationThroughCom, ClassFactoriesCountServerLocks) {
  ComPtr<IClassFactory> factory;
  EXPECT_TRUE(
      SUCCEEDED(CoGetClassObject(__uuidof(::DDDataModel), CLSCTX_INPROC_SERVER, nullptr,
                                 IID_IClassFactory, reinterpret_cast<void**>(factory.Out()))))
      << "class object of DDDataModel";
  if (!factory) return;
  auto can_unload = reinterpret_cast<CanUnload>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(kServerFile), "DllCanUnloadNow")));
  // The lock is taken and then every factory reference is dropped, so only the lock can keep
  // DllCanUnloadNow at S_FALSE.
  factory->LockServer(TRUE);
  // A second reference is taken and both are reset, so no reference to the factory remains.
  auto held = factory;
  factory.Reset();
  held.Reset();
  EXPECT_EQ(HrText(can_unload()), HrText(S_FALSE)) << "a locked server stays";
  // A freshly obtained class object undoes the lock, so the lock is counted for the server and not
  // for the factory instance that took it.
  EXPECT_TRUE(
      SUCCEEDED(CoGetClassObject(__uuidof(::DDDataModel), CLSCTX_INPROC_SERVER, nullptr,
                                 IID_IClassFactory, reinterpret_cast<void**>(factory.Out()))))
      << "class object again";
  factory->LockServer(FALSE);
  ComPtr<IUnknown> aggregated;
  // Passing the factory itself as a non-null outer unknown asks for aggregation, which must be
  // refused.
  EXPECT_EQ(HrText(factory->CreateInstance(factory, IID_IUnknown,
                                           reinterpret_cast<void**>(aggregated.Out()))),
            HrText(CLASS_E_NOAGGREGATION))
      << "no aggregation";
  ComPtr<IUnknown> model;
  EXPECT_TRUE(SUCCEEDED(
      factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(model.Out()))))
      << "CreateInstance";
  // Now unlocked, only the live object keeps the server loaded.
  EXPECT_EQ(HrText(can_unload()), HrText(S_FALSE)) << "an object alive keeps the server";
  model.Reset();
  factory.Reset();
  // With no lock, object or factory left, the server reports S_OK.
  EXPECT_EQ(HrText(can_unload()), HrText(S_OK)) << "unlocked and released: the server may go";

  auto get = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(kServerFile), "DllGetClassObject")));
  ComPtr<IClassFactory> none;
  // IID_IUnknown is passed as the CLSID, one that names neither class of the server.
  EXPECT_EQ(HrText(get(IID_IUnknown, IID_IClassFactory, reinterpret_cast<void**>(none.Out()))),
            HrText(CLASS_E_CLASSNOTAVAILABLE))
      << "no class object for other CLSIDs";
}

}  // namespace

// Collects the same keys as the portable description, but from the COM server, so the two can be
// compared as JSON.
tools::Json DescribeInfoThroughCom(IKernelInformation* info) {
  using I = IKernelInformation;
  Json j;
  j["DeviceDescription"] = Text(info, &I::get_DeviceDescription, "DeviceDescription");
  j["DeviceName"] = Text(info, &I::get_DeviceName, "DeviceName");
  j["ExternalHelpFile"] = Text(info, &I::get_ExternalHelpFile, "ExternalHelpFile");
  j["GetLocalVersion"] = Text(info, &I::get_GetLocalVersion, "GetLocalVersion");
  j["ManufacturerName"] = Text(info, &I::get_ManufacturerName, "ManufacturerName");
  j["ServerName"] = Text(info, &I::get_ServerName, "ServerName");
  j["ServerPath"] = Text(info, &I::get_ServerPath, "ServerPath");
  Json menus = Json::object();
  // The same fifteen indices as CompareWithPortable. Failed calls are not checked here.
  for (int index = -1; index <= 13; ++index) {
    BSTR value = nullptr;
    info->get_StdMenuEntry(index, &value);
    menus[std::to_string(index)] = com::FromBstr(value);
    SysFreeString(value);
  }
  j["StdMenuEntry"] = menus;
  // Only index 0 is read. CompareWithPortable expects every index to give this same value.
  LONG entry = -1;
  info->get_ExtMenuEntry(0, &entry);
  j["ExtMenuEntry"] = entry;
  // For one icon getter and its resource id, this converts the picture size back to pixels and
  // takes the colour depth from the group entry.
  const auto icon = [&](HRESULT (STDMETHODCALLTYPE I::*get)(IPictureDisp**), int resource) {
    ComPtr<IPictureDisp> disp;
    (info->*get)(disp.Out());
    auto picture = disp.As<IPicture>();
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    // Without an IPicture, width and height stay 0 and so report 0 pixels.
    if (picture) {
      picture->get_Width(&width);
      picture->get_Height(&height);
    }
    const auto group = Resource(GetModuleHandleW(kServerFile), resource, MAKEINTRESOURCEW(14));
    GroupIconEntry e{};
    // e stays zero-initialised when the group resource is missing or short, which gives
    // bitsPerPixel 0.
    if (group.size() >= sizeof(GroupIconDir) + sizeof e) {
      std::memcpy(&e, group.data() + sizeof(GroupIconDir), sizeof e);
    }
    // HIMETRIC back to pixels, the reverse of CheckIcon: MulDiv(847, 96, 2540) = 32.
    return Json{{"resource", resource},
                {"width", MulDiv(width, 96, 2540)},
                {"height", MulDiv(height, 96, 2540)},
                {"bitsPerPixel", e.bitCount}};
  };
  j["DeviceIcon"] = icon(&I::get_DeviceIcon, server::kDeviceIconResource);
  j["ManufacturerIcon"] = icon(&I::get_ManufacturerIcon, server::kManufacturerIconResource);
  return j;
}

}  // namespace gnx::wintest
