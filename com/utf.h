// Conversion between the UTF-8 text of the portable core and the UTF-16 text
// of COM strings. Portable: no Windows headers.
#pragma once

#include <string>
#include <string_view>

namespace gnx::com {

// Each unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Each byte sequence that is not well-formed UTF-8 (a stray continuation byte,
// a truncated or overlong sequence, an encoded surrogate, a value above
// U+10FFFF) becomes one U+FFFD per maximal invalid subpart.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace gnx::com
