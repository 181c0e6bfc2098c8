/*
 * Renders any JSON value as indented plain text. PrintReadable starts Print at indent 0. Print
 * sends each object member to PrintMember, prints array items as "- " lines and recurses two
 * spaces deeper into nested containers. Scalars go through Scalar, which passes strings through
 * Text so that a multi-line string continues on lines indented past its key.
 */
#include "views/readable.h"

#include "common/multilingual.h"

namespace gnx::tools {

namespace {

// A text as one segment, its line breaks continued on indented lines.
std::string Text(const std::string& text, const std::string& language, int indent) {
  std::string s = common::SegmentFor(text, language);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Drops the '\r' of a CRLF pair so each break becomes one '\n' followed by indent+2 spaces; a
    // lone '\r' is kept. Example: "a\r\nb" at indent 2 gives "a\n    b".
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
    if (s[i] == '\n') out += std::string(static_cast<std::size_t>(indent) + 2, ' ');
  }
  return out;
}

std::string Scalar(const Json& v, const std::string& language, int indent) {
  if (v.is_string()) return Text(v.get<std::string>(), language, indent);
  if (v.is_null()) return "(none)";
  // Numbers and booleans are printed in their JSON form; strings took the Text path above, so they
  // appear without quotes.
  return v.dump();
}

bool IsScalar(const Json& v) { return !v.is_object() && !v.is_array(); }

void Print(std::ostream& out, const Json& v, const std::string& language, int indent);

void PrintMember(std::ostream& out, const std::string& key, const Json& v,
                 const std::string& language, int indent) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  if (IsScalar(v)) {
    out << pad << key << ": " << Scalar(v, language, indent) << '\n';
  } else if (v.empty()) {
    // An empty array or object gets a marker on the key line instead of a heading with nothing
    // under it.
    out << pad << key << ": " << (v.is_array() ? "(empty list)" : "(empty)") << '\n';
  } else {
    out << pad << key << ":\n";
    Print(out, v, language, indent + 2);
  }
}

void Print(std::ostream& out, const Json& v, const std::string& language, int indent) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  if (v.is_object()) {
    for (const auto& [key, value] : v.items()) PrintMember(out, key, value, language, indent);
  } else if (v.is_array()) {
    std::size_t n = 0;
    for (const auto& item : v) {
      ++n;
      if (IsScalar(item)) {
        // Scalar gets this level's indent, so continuation lines start indent+2 spaces in, past
        // the "- ".
        out << pad << "- " << Scalar(item, language, indent) << '\n';
      } else {
        // A nested item is numbered from 1 and its content printed two spaces deeper beneath that
        // number.
        out << pad << "- [" << n << "]\n";
        Print(out, item, language, indent + 2);
      }
    }
  } else {
    out << pad << Scalar(v, language, indent) << '\n';
  }
}

}  // namespace

void PrintReadable(std::ostream& out, const Json& value, const std::string& language) {
  Print(out, value, language, 0);
}

}  // namespace gnx::tools
