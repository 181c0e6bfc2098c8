/*
 * Splits a multilingual string into language segments and picks one of them. NextTag finds the
 * next valid "|xx|" tag, SplitSegments walks from tag to tag, and SegmentFor falls back from the
 * asked language to English and then to the first segment.
 */
#include "common/multilingual.h"

namespace gnx::common {

namespace {

// True when a language tag starts at `pos`.
bool TagAt(std::string_view s, std::size_t pos) {
  // All four characters must fit and match, so a bar near the end, or "|EN|" with upper-case
  // letters, stays plain text.
  return pos + 4 <= s.size() && s[pos] == '|' && s[pos + 3] == '|' && s[pos + 1] >= 'a' &&
         s[pos + 1] <= 'z' && s[pos + 2] >= 'a' && s[pos + 2] <= 'z';
}

std::size_t NextTag(std::string_view s, std::size_t from) {
  for (std::size_t p = s.find('|', from); p != std::string_view::npos; p = s.find('|', p + 1)) {
    if (TagAt(s, p)) return p;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<TextSegment> SplitSegments(std::string_view text) {
  std::vector<TextSegment> out;
  std::size_t tag = NextTag(text, 0);
  std::string_view head = text.substr(0, tag == std::string_view::npos ? text.size() : tag);
  // An empty head is dropped only when a tag follows: "" gives one empty "en" segment, while
  // "|de|x" gives only the "de" segment.
  if (!head.empty() || tag == std::string_view::npos) out.push_back({"en", std::string(head)});
  while (tag != std::string_view::npos) {
    // For "a|de|b", tag is 1 and start is 5, so the segment is "de" with text "b".
    std::size_t start = tag + 4;
    std::size_t next = NextTag(text, start);
    std::size_t end = next == std::string_view::npos ? text.size() : next;
    out.push_back(
        {std::string(text.substr(tag + 1, 2)), std::string(text.substr(start, end - start))});
    tag = next;
  }
  return out;
}

std::string SegmentFor(std::string_view text, std::string_view language) {
  auto segments = SplitSegments(text);
  if (segments.empty()) return {};
  for (const auto& s : segments) {
    if (s.language == language) return s.text;
  }
  for (const auto& s : segments) {
    if (s.language == "en") return s.text;
  }
  return segments.front().text;
}

}  // namespace gnx::common
