// COM strings (BSTR, wide strings) to and from the UTF-8 text of the core.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

namespace gnx::com {

std::string Utf8(const wchar_t* text, std::size_t length);
inline std::string Utf8(const std::wstring& text) { return Utf8(text.data(), text.size()); }
// The whole BSTR, embedded NULs included; a null BSTR is the empty string.
std::string FromBstr(BSTR text);
std::wstring Wide(std::string_view text);

// A new BSTR holding `text` (the caller frees it); throws std::bad_alloc.
BSTR NewBstr(std::string_view text);

// A BSTR that lives as long as this object: an [in] argument of a call.
class BstrArg {
 public:
  explicit BstrArg(std::string_view text) : b_(NewBstr(text)) {}
  BstrArg(const BstrArg&) = delete;
  BstrArg& operator=(const BstrArg&) = delete;
  ~BstrArg() { SysFreeString(b_); }
  operator BSTR() const { return b_; }  // NOLINT: passes as an [in] argument

 private:
  BSTR b_;
};

}  // namespace gnx::com
