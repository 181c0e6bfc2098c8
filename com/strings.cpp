/*
 * Converts between COM wide strings and BSTRs and the core's UTF-8 text, all through the UTF-16
 * conversions.
 */
#include "com/strings.h"

#include <new>

#include "com/utf.h"

namespace gnx::com {

// The casts between wchar_t and char16_t below rely on this.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "COM strings are UTF-16");

std::string Utf8(const wchar_t* text, std::size_t length) {
  if (text == nullptr) return {};
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

std::string FromBstr(BSTR text) { return Utf8(text, text == nullptr ? 0 : SysStringLen(text)); }

std::wstring Wide(std::string_view text) {
  const std::u16string u = Utf8ToUtf16(text);
  return std::wstring(reinterpret_cast<const wchar_t*>(u.data()), u.size());
}

BSTR NewBstr(std::string_view text) {
  const std::wstring w = Wide(text);
  // The explicit length keeps embedded NULs; a null result means no memory.
  BSTR b = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  if (b == nullptr) throw std::bad_alloc();
  return b;
}

}  // namespace gnx::com
