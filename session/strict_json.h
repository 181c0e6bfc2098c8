// JSON as ddhost reads it from its files: stricter than the general parser.
// Refused, each in one line that names the source and the place: a NUL byte
// (the general parser would stop there and take the rest as if it were not
// there), anything after the value, a number beyond what a double holds, a
// key given twice in one object, nesting deeper than kMaxJsonDepth.
#pragma once

#include <initializer_list>
#include <string>

#include "session/json.h"

namespace gnx::tools {

inline constexpr int kMaxJsonDepth = 16;

// The value `text` holds; `source` (a file's name) and `what` ("data set"
// and the like) name it in messages. Throws FileError.
Json ParseStrictJson(const std::string& text, const std::string& source, const std::string& what);

// Throws FileError naming `where` (in `source`) and the first key of
// `object` that is none of `known`.
void RefuseUnknownKeys(const Json& object, std::initializer_list<const char*> known,
                       const std::string& source, const std::string& where);

}  // namespace gnx::tools
