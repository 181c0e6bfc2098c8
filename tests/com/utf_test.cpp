// UTF-8 <-> UTF-16 conversion of the COM layer: texts of the description
// arrive whole, and malformed input is replaced, never dropped or crashed on.
#include "com/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace gnx::com {
namespace {

TEST(Utf, TextsOfEveryPlaneRoundTrip) {
  const std::string texts[] = {
      "",
      "Level (Microwave)",
      "|en|linear|de|linear|fr|Lin\xC3\xA9"
      "aire|es|lineal",                          // two-byte sequences
      "Distance\r\nunit|de|Distanz\r\neinheit",  // line breaks stay
      "\xE2\x82\xAC 100",                        // three bytes: euro sign
      "\xF0\x9D\x84\x9E clef",                   // four bytes: a surrogate pair
      std::string("embedded\0NUL", 12),
  };
  for (const auto& text : texts) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9D\x84\x9E"), std::u16string(u"\xD834\xDD1E"));
  EXPECT_EQ(Utf8ToUtf16("\xC3\xA4"), std::u16string(u"\x00E4"));
}

TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                        u"b"),
            "a\xEF\xBF\xBD"
            "b");                                     // lone high surrogate
  EXPECT_EQ(Utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");  // lone low surrogate
  EXPECT_EQ(Utf16ToUtf8(u"\xD800\xD800\xDC00"), "\xEF\xBF\xBD\xF0\x90\x80\x80");
}

TEST(Utf, MalformedUtf8IsReplacedPerInvalidSubpart) {
  struct Case {
    std::string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"\x80", u"\xFFFD"},                                // stray continuation byte
      {"a\xC3", u"a\xFFFD"},                              // truncated at the end
      {"\xC3(", u"\xFFFD("},                              // truncated before ASCII
      {"\xC0\xAF", u"\xFFFD\xFFFD"},                      // overlong form
      {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
      {"\xE2\x82", u"\xFFFD"},                            // one subpart cut short
      {"\xFF", u"\xFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace gnx::com
