#include "common/reference_text.h"

namespace gnx::common {

namespace {

std::string RightAligned(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  // A wider number is kept whole, so 12345 at width 4 stays "12345".
  if (digits.size() >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

std::string SourcePosition(std::string_view path, int line, int column) {
  std::string out(path);
  out += ':';
  out += RightAligned(line, 4);
  out += ',';
  out += RightAligned(column, 3);
  return out;
}

std::string ReferenceErrorText(std::string_view path, int line, int column,
                               std::string_view message) {
  std::string out = SourcePosition(path, line, column);
  out += ": ";
  out += message;
  return out;
}

}  // namespace gnx::common
