#include "com/com_host_factory.h"

#include <cstdio>
#include "gnx_host_classes.h"

#include "com/marshal.h"

namespace gnx::com {

namespace {

// A new object of the host class `Class`, seen as the host class `H`.
template <class H, class Class>
std::shared_ptr<H> Create(const char* class_name) {
  using I = typename Binding<H>::Interface;
  ComPtr<I> obj;
  SetErrorInfo(0, nullptr);  // what the creation reports, and nothing older
  const HRESULT hr = CoCreateInstance(__uuidof(Class), nullptr, CLSCTX_INPROC_SERVER, __uuidof(I),
                                      reinterpret_cast<void**>(obj.Out()));
  if (FAILED(hr) || !obj) {
    // The host library's class factory may say why.
    std::string text;
    ComPtr<IErrorInfo> info;
    BSTR description = nullptr;
    if (GetErrorInfo(0, info.Out()) == S_OK && info &&
        SUCCEEDED(info->GetDescription(&description))) {
      text = FromBstr(description);
      SysFreeString(description);
    }
    if (text.empty()) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
      text = std::string("the host class ") + class_name + " cannot be created (" + code + ")";
    }
    throw host::HostError(static_cast<std::int32_t>(FAILED(hr) ? hr : E_NOINTERFACE), text);
  }
  return FromCom(obj.Get());
}

}  // namespace

#define GNX_COM_CREATE(H) \
  host::Ptr<host::H> ComHostFactory::Create##H() { return Create<host::H, ::H>(#H); }
GNX_HOST_CREATED_CLASSES(GNX_COM_CREATE)
#undef GNX_COM_CREATE

}  // namespace gnx::com
