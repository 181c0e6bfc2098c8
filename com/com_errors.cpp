/*
 * Converts between host error numbers and HRESULTs and moves error text through the thread's COM
 * error object in both directions.
 */
#include "com/com_errors.h"

#include <oleauto.h>

#include <cstdio>

#include "com/com_ptr.h"
#include "com/strings.h"

namespace gnx::com {

HRESULT HresultOf(std::int32_t number) {
  // A negative number already has the failure bit set, so it is used as the HRESULT unchanged.
  if (number < 0) return static_cast<HRESULT>(number);
  // For example, error 5 becomes 0x800A0005; zero and numbers above 65535 fall through to E_FAIL.
  if (number >= 1 && number <= 0xFFFF) {
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, static_cast<unsigned>(number));
  }
  return E_FAIL;
}

HRESULT ReportError(HRESULT hr, const std::string& text, REFIID iid) {
  ComPtr<ICreateErrorInfo> create;
  if (SUCCEEDED(CreateErrorInfo(create.Out()))) {
    const std::wstring description = Wide(text);
    create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
    create->SetGUID(iid);
    create->SetSource(const_cast<LPOLESTR>(ErrorSource()));
    if (auto info = create.As<IErrorInfo>()) SetErrorInfo(0, info);
  }
  return hr;
}

void ThrowFailure(HRESULT hr, IUnknown* obj, REFIID iid) {
  ComPtr<IErrorInfo> info;
  // GetErrorInfo takes and clears the thread's error object even when its text goes unused.
  const bool has_info = GetErrorInfo(0, info.Out()) == S_OK && info;
  std::string text;
  ComPtr<ISupportErrorInfo> support;
  // Its description is used only when obj reports through ISupportErrorInfo that iid sets error
  // objects.
  if (has_info && obj != nullptr &&
      SUCCEEDED(
          obj->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(support.Out()))) &&
      support->InterfaceSupportsErrorInfo(iid) == S_OK) {
    BSTR description = nullptr;
    if (SUCCEEDED(info->GetDescription(&description))) {
      text = FromBstr(description);
      SysFreeString(description);
    }
  }
  if (text.empty()) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "host call failed (0x%08lX)",
                  static_cast<unsigned long>(hr));
    text = buffer;
  }
  throw host::HostError(static_cast<std::int32_t>(hr), text);
}

}  // namespace gnx::com
