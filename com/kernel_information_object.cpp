/*
 * Exposes the component's identity to the host as a COM object over IKernelInformation, backed by
 * a server::KernelInformation built from the server module's path. Text and number properties go
 * through GuardedGet. The icon properties load the icon resource that the core names and wrap it
 * as an OLE picture. GetExtMenuDescription passes its in/out arguments through the core and writes
 * back only the strings that changed.
 */
#include "com/kernel_information_object.h"

#include <olectl.h>

#include "GNX5D_4A_0501.h"
#include "com/dual_object.h"
#include "com/marshal.h"
#include "com/module.h"
#include "server/kernel_information.h"

namespace gnx::com {

namespace {

// Icon resource `resource` of the server as an OLE picture object.
ComPtr<IPictureDisp> IconPicture(int resource) {
  // With zero width and height and no LR_DEFAULTSIZE, the icon loads at the resource's own size.
  auto* icon = static_cast<HICON>(
      LoadImageW(ServerModule(), MAKEINTRESOURCEW(resource), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  if (icon == nullptr) {
    // The Win32 error becomes an HRESULT carried as the host error's number.
    throw host::HostError(static_cast<std::int32_t>(HRESULT_FROM_WIN32(GetLastError())),
                          "icon resource " + std::to_string(resource) + " cannot be loaded");
  }
  // Zeroing the whole description leaves no stray union fields.
  PICTDESC desc{};
  desc.cbSizeofstruct = sizeof desc;
  desc.picType = PICTYPE_ICON;
  desc.icon.hicon = icon;
  ComPtr<IPictureDisp> picture;
  // The picture owns the icon from here on.
  const HRESULT hr = OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE,
                                              reinterpret_cast<void**>(picture.Out()));
  // On failure the picture never took the icon, so the handle is destroyed here to avoid leaking
  // it.
  if (FAILED(hr)) {
    DestroyIcon(icon);
    throw host::HostError(
        static_cast<std::int32_t>(hr),
        "icon resource " + std::to_string(resource) + " cannot be made a picture object");
  }
  return picture;
}

class KernelInformationObject : public DualObject<_KernelInformation, IKernelInformation> {
 public:
  // The core gets the server module's path, converted with Utf8.
  KernelInformationObject() : info_(Utf8(ModulePath(ServerModule()))) {}

  HRESULT STDMETHODCALLTYPE get_DeviceDescription(BSTR* out) override {
    return Get(out, [&] { return info_.DeviceDescription(); });
  }
  HRESULT STDMETHODCALLTYPE get_DeviceIcon(IPictureDisp** out) override {
    // Picture loads whichever resource number the core reports for the device icon.
    return Picture(out, info_.DeviceIcon().resource);
  }
  HRESULT STDMETHODCALLTYPE get_DeviceName(BSTR* out) override {
    return Get(out, [&] { return info_.DeviceName(); });
  }
  HRESULT STDMETHODCALLTYPE get_ExternalHelpFile(BSTR* out) override {
    return Get(out, [&] { return info_.ExternalHelpFile(); });
  }
  // The index goes to the core unchecked, and the LONG result is stored through the arithmetic
  // Store.
  HRESULT STDMETHODCALLTYPE get_ExtMenuEntry(LONG index, LONG* out) override {
    return Get(out, [&] { return info_.ExtMenuEntry(index); });
  }
  // The arguments go to the identity as they are and come back only where it
  // changed them, so the caller's values stay untouched.
  HRESULT STDMETHODCALLTYPE GetExtMenuDescription(LONG index, LONG* application_id, BSTR* name,
                                                  BSTR* description) override {
    return Run([&] {
      Required(application_id, "ApplicationID");
      Required(name, "Name");
      Required(description, "Description");
      // Working copies are made, and the before copies are kept so that unchanged strings can be
      // detected.
      std::int32_t id = *application_id;
      std::string name_text = FromBstr(*name);
      std::string description_text = FromBstr(*description);
      const std::string name_before = name_text;
      const std::string description_before = description_text;
      info_.GetExtMenuDescription(index, id, name_text, description_text);
      *application_id = id;
      Replace(name, name_text, name_before);
      Replace(description, description_text, description_before);
    });
  }
  HRESULT STDMETHODCALLTYPE get_GetLocalVersion(BSTR* out) override {
    return Get(out, [&] { return info_.GetLocalVersion(); });
  }
  HRESULT STDMETHODCALLTYPE get_ManufacturerIcon(IPictureDisp** out) override {
    return Picture(out, info_.ManufacturerIcon().resource);
  }
  HRESULT STDMETHODCALLTYPE get_ManufacturerName(BSTR* out) override {
    return Get(out, [&] { return info_.ManufacturerName(); });
  }
  HRESULT STDMETHODCALLTYPE get_ServerName(BSTR* out) override {
    return Get(out, [&] { return info_.ServerName(); });
  }
  HRESULT STDMETHODCALLTYPE get_ServerPath(BSTR* out) override {
    return Get(out, [&] { return info_.ServerPath(); });
  }
  HRESULT STDMETHODCALLTYPE get_StdMenuEntry(LONG index, BSTR* out) override {
    return Get(out, [&] { return info_.StdMenuEntry(index); });
  }

 private:
  template <class F>
  HRESULT Run(F&& f) {
    return Guard(__uuidof(IKernelInformation), std::forward<F>(f));
  }
  template <class C, class F>
  HRESULT Get(C* out, F&& f) {
    return GuardedGet(__uuidof(IKernelInformation), out, std::forward<F>(f));
  }
  // *out is nulled before loading, so a failure leaves the caller a null picture; Detach then
  // hands the single reference to the caller.
  HRESULT Picture(IPictureDisp** out, int resource) {
    return Run([&] {
      Required(out, "the result argument");
      *out = nullptr;
      *out = IconPicture(resource).Detach();
    });
  }
  // The new string is allocated before the old one is freed, so if NewBstr throws the slot still
  // holds the caller's string. An unchanged string keeps the caller's very BSTR.
  static void Replace(BSTR* slot, const std::string& now, const std::string& before) {
    if (now == before) return;
    BSTR fresh = NewBstr(now);
    SysFreeString(*slot);
    *slot = fresh;
  }

  server::KernelInformation info_;
};

}  // namespace

IUnknown* NewKernelInformation() {
  return static_cast<IKernelInformation*>(new KernelInformationObject());
}

}  // namespace gnx::com
