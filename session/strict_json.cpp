/*
 * Parses JSON in two passes. First a SAX pass with Checker refuses what the general parser would
 * accept, and names where the problem is. Only then does an ordinary parse build the value.
 * Checker keeps one Level per open object or array, holding the keys seen so far and the path
 * piece of the present element. When the parser fails, parse_error records a byte offset, and
 * Place turns it into a line and column. RefuseUnknownKeys checks an already parsed object against
 * allowed key names.
 */
#include "session/strict_json.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "session/whole_file.h"

namespace gnx::tools {

namespace {

// At most 64 characters of `s`, for messages.
std::string Short(const std::string& s) { return s.size() > 64 ? s.substr(0, 64) + "..." : s; }

// "line L, column C" of the byte at `offset` (counted from 0).
std::string Place(const std::string& text, std::size_t offset) {
  // Clamped so that a failure reported at the very end of the text cannot make the count below run
  // past it.
  offset = std::min(offset, text.size());
  const auto line = std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n') + 1;
  // Example: for "ab\ncd" and offset 4 (the 'd'), the line is 2, rfind finds the newline at 2, and
  // the column is 4 - 2 = 2. At offset 0 the column is 1 even when the text starts with a newline.
  const auto start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const auto column = start == std::string::npos || offset == 0 ? offset + 1 : offset - start;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Walks the parser's events: keys given twice and the depth are checked
// here; what the parser itself refuses comes to parse_error with its place.
class Checker {
 public:
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(Json::number_integer_t) { return Value(); }
  bool number_unsigned(Json::number_unsigned_t) { return Value(); }
  bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
  bool string(Json::string_t&) { return Value(); }
  bool binary(Json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Enter(true); }
  bool start_array(std::size_t) { return Enter(false); }
  bool end_object() { return Leave(); }
  bool end_array() { return Leave(); }
  // Keys are checked only within their own object: a nested or sibling object gets a fresh Level.
  // Path(false) leaves out this level's element, so for {"a":{"x":1,"x":2}} the message reads in
  // "/a".
  bool key(Json::string_t& name) {
    auto& level = levels_.back();
    if (!level.keys.insert(name).second) {
      why_ = "the key \"" + Short(name) + "\" is given twice " + Path(false);
      return false;
    }
    level.at = "/" + name;
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& e) {
    // The place where the token that failed begins.
    offset_ = position > token.size() ? position - token.size() : 0;
    // 406: a number the parser read but no double holds.
    why_ = e.id == 406 ? "a number out of range (beyond what a double holds)"
                       : "not valid JSON (cut short or damaged)";
    // Returning false ends sax_parse, which then returns false to ParseStrictJson.
    return false;
  }

  const std::string& Why() const { return why_; }
  std::optional<std::size_t> Offset() const { return offset_; }

 private:
  struct Level {
    bool object = false;
    std::set<std::string> keys;  // objects
    std::size_t index = 0;       // arrays: the next element's
    std::string at;              // the present element
  };

  // Where the present element is: in "/values/3/name", or at the top level.
  std::string Path(bool with_last) const {
    std::string path;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
      if (i + 1 < levels_.size() || with_last) path += levels_[i].at;
    }
    return path.empty() ? "at the top level" : "in \"" + Short(path) + "\"";
  }
  // Runs for every value, including one that opens an object or array. Inside an array it sets the
  // element's path piece and advances the counter, so the first element is "/0". Inside an object,
  // key() has already set it.
  bool Value() {
    if (!levels_.empty() && !levels_.back().object) {
      levels_.back().at = "/" + std::to_string(levels_.back().index++);
    }
    return true;
  }
  // Value() runs first so that the new container takes its index in its parent before its own
  // level is pushed. With kMaxJsonDepth at 16, sixteen nested containers pass and the seventeenth
  // is refused.
  bool Enter(bool object) {
    Value();
    if (levels_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      why_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels " + Path(true);
      return false;
    }
    levels_.push_back({object, {}, 0, {}});
    return true;
  }
  bool Leave() {
    levels_.pop_back();
    return true;
  }

  std::vector<Level> levels_;
  std::string why_;
  std::optional<std::size_t> offset_;
};

}  // namespace

Json ParseStrictJson(const std::string& text, const std::string& source, const std::string& what) {
  const auto refuse = [&](const std::string& why) {
    return FileError("'" + source + "' is not a " + what + ": " + why);
  };
  // An empty text is refused here with its own message, instead of reaching the parser as a
  // truncated document.
  if (text.empty()) throw refuse("the file is empty");
  if (const auto nul = text.find('\0'); nul != std::string::npos) {
    throw refuse("it holds a NUL byte at " + Place(text, nul) + " (not a text file)");
  }
  Checker checker;
  // The true argument makes the parser refuse anything after the value; the Checker refuses the
  // rest.
  if (!Json::sax_parse(text, &checker, Json::input_format_t::json, true)) {
    const auto at = checker.Offset();
    throw refuse(checker.Why() + (at ? " at " + Place(text, *at) : std::string()));
  }
  // Runs only on text the check accepted; this second parse builds the value.
  return Json::parse(text);
}

void RefuseUnknownKeys(const Json& object, std::initializer_list<const char*> known,
                       const std::string& source, const std::string& where) {
  // A value that is not an object passes without any check.
  if (!object.is_object()) return;
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    // Keys are compared by content with each known name, so an object whose keys are all known
    // passes.
    if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; })) {
      throw FileError("'" + source + "' holds an unknown key \"" + Short(key) + "\" in " + where);
    }
  }
}

}  // namespace gnx::tools
