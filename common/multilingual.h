// Multilingual texts: one string of segments, each introduced by a language
// tag "|xx|" (two lower-case letters between vertical bars); text before the
// first tag is English. The component stores and hands over every text whole;
// picking one language is for readers of the texts (hosts and tools).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gnx::common {

struct TextSegment {
  std::string language;  // "en" for the untagged default segment
  std::string text;
};

// The segments of `text` in their order. The untagged text before the first
// tag is a segment of language "en" when it is not empty (or when the text has
// no tag at all).
std::vector<TextSegment> SplitSegments(std::string_view text);

// The segment of `text` for `language`; English when that language is missing,
// and the first segment when English is missing too.
std::string SegmentFor(std::string_view text, std::string_view language);

}  // namespace gnx::common
