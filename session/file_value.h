// Values as the files of ddhost keep them: an integer as a JSON integer, a
// real as a JSON number with a fraction or exponent (written with the
// fewest digits that read back to the same bits, so a single-precision value
// keeps its bits too), a text as a JSON string. A real that is not finite
// has no JSON number: it is kept as {"real": "<16 hex digits of its IEEE 754
// double bits>"}.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/var_value.h"
#include "session/json.h"

namespace gnx::tools {

Json FileValue(const host::VarValue& value);
// The value `j` keeps; nothing when `j` is none of the forms above.
std::optional<host::VarValue> FromFileValue(const Json& j);
// The JSON object in the file `path`, which should hold `what` ("data set"
// and the like) in at most `limit` bytes. Throws FileError in one line when
// the file cannot be read, is no regular file, is larger, empty, cut short or
// not JSON as ParseStrictJson takes it, or holds something else than an
// object, or when its "format" is not `format` or its "formatVersion" is
// above `version` (a file of a later ddhost).
Json ReadFormatFile(const std::string& path, const std::string& what, const std::string& format,
                    int version, std::size_t limit);
// The same checks of the text of a file; `source` names it in messages.
Json TakeFormatText(const std::string& text, const std::string& source, const std::string& what,
                    const std::string& format, int version);
// The same value bit for bit: reals compared by their bits (so NaN equals
// the same NaN, and -0 differs from 0).
bool SameValue(const host::VarValue& a, const host::VarValue& b);

}  // namespace gnx::tools
