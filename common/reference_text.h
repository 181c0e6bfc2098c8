// Texts that the error log receives for a reference that cannot be resolved:
// the source position of the reference (path, colon, line right-aligned in
// four columns, comma, column right-aligned in three columns), a colon, a
// blank and the message.
#pragma once

#include <string>
#include <string_view>

namespace gnx::common {

inline constexpr std::string_view kEvaluatesToNothing = "reference evaluates to Nothing";
inline constexpr std::string_view kMustEvaluateToVariable = "reference must evaluate to variable";

// "path:line,col" with line and column right-aligned (wider numbers are kept whole).
std::string SourcePosition(std::string_view path, int line, int column);

// The full error-log text: SourcePosition + ": " + message.
std::string ReferenceErrorText(std::string_view path, int line, int column,
                               std::string_view message);

}  // namespace gnx::common
