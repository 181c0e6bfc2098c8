/*
 * Converts text between UTF-8 and UTF-16 one code point at a time: each decoder builds a char32_t
 * and hands it to the matching encoder, turning every malformed unit or sequence into U+FFFD
 * instead of failing.
 */
#include "com/utf.h"

#include <cstdint>

namespace gnx::com {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Takes a scalar up to U+10FFFF; e.g. U+00E9 becomes C3 A9 (0xC0|3, 0x80|0x29).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // E.g. U+1F600: 0xF600 splits into D83D and DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The range the second byte of a sequence must lie in, given its first byte:
// it rules out overlong forms, surrogates and values above U+10FFFF.
std::pair<std::uint8_t, std::uint8_t> SecondByteRange(std::uint8_t lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};
    case 0xED:
      return {0x80, 0x9F};
    case 0xF0:
      return {0x90, 0xBF};
    case 0xF4:
      return {0x80, 0x8F};
    default:
      return {0x80, 0xBF};
  }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // A high surrogate counts only with a low one right after it; e.g. D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = U+1F600.
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Each input byte yields at most one UTF-16 unit, so this reserve is an upper bound.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t c = 0;
    // C0 and C1 would only start overlong forms and F5 and above exceed U+10FFFF, so they fall
    // through with stray continuation bytes to a single replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    } else {
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    // Take continuation bytes while they fit; a sequence cut short is one
    // invalid subpart, replaced once.
    std::size_t taken = 1;
    while (taken < length && i + taken < text.size()) {
      const auto b = static_cast<std::uint8_t>(text[i + taken]);
      const auto [low, high] =
          taken == 1 ? SecondByteRange(lead) : std::pair<std::uint8_t, std::uint8_t>{0x80, 0xBF};
      // The offending byte is not consumed, so it is read again as a lead: E0 80 gives two U+FFFD,
      // while E2 82 41 gives one U+FFFD then A.
      if (b < low || b > high) break;
      c = (c << 6) | (b & 0x3F);
      ++taken;
    }
    AppendUtf16(out, taken == length ? c : kReplacement);
    i += taken;
  }
  return out;
}

}  // namespace gnx::com
