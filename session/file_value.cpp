/*
 * Turns host values into the JSON forms that ddhost files keep and back, reads and checks a file's
 * format and version, and compares values bit for bit. A non-finite real is written as the 16 hex
 * digits of its bits and read back from them, so it keeps its exact bits.
 */
#include "session/file_value.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "session/strict_json.h"
#include "session/whole_file.h"

namespace gnx::tools {

Json FileValue(const host::VarValue& value) {
  if (value.IsInteger()) return value.AsInteger();
  if (value.IsText()) return value.AsText();
  // Neither integer nor text, so a real. hex holds 16 digits and the terminating zero. Example:
  // +inf gives {"real": "7FF0000000000000"}.
  const double d = value.AsNumber();
  if (std::isfinite(d)) return d;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
  return Json{{"real", hex}};
}

std::optional<host::VarValue> FromFileValue(const Json& j) {
  if (j.is_number_integer()) return host::VarValue(j.get<std::int64_t>());
  // An unsigned number above INT64_MAX has no VarValue and is refused.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return host::VarValue(static_cast<std::int64_t>(u));
  }
  if (j.is_number_float()) return host::VarValue(j.get<double>());
  if (j.is_string()) return host::VarValue(j.get<std::string>());
  // An object with any other key, a prefix such as "0x" or a sign, or not exactly 16 hex digits
  // gives nothing; booleans, null and arrays give nothing too.
  if (j.is_object() && j.size() == 1 && j.contains("real") && j["real"].is_string()) {
    const auto& hex = j["real"].get_ref<const std::string&>();
    std::uint64_t bits = 0;
    const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    if (hex.size() != 16 || r.ec != std::errc() || r.ptr != hex.data() + hex.size()) {
      return std::nullopt;
    }
    return host::VarValue(std::bit_cast<double>(bits));
  }
  return std::nullopt;
}

Json ReadFormatFile(const std::string& path, const std::string& what, const std::string& format,
                    int version, std::size_t limit) {
  return TakeFormatText(ReadWholeFile(path, limit, what), path, what, format, version);
}

Json TakeFormatText(const std::string& text, const std::string& path, const std::string& what,
                    const std::string& format, int version) {
  const Json j = ParseStrictJson(text, path, what);
  // Checked in order: the format name, then a formatVersion that is an integer of 1 or more, then
  // that it is not newer. An older version passes; the caller deals with it.
  if (!j.is_object() || !j.contains("format") || j["format"] != format) {
    throw FileError("'" + path + "' is not a " + what + " (its \"format\" is not \"" + format +
                    "\")");
  }
  const auto& v = j.contains("formatVersion") ? j["formatVersion"] : Json();
  if (!v.is_number_integer() || v.get<std::int64_t>() < 1) {
    throw FileError("'" + path + "' is not a " + what + " (no valid \"formatVersion\")");
  }
  if (v.get<std::int64_t>() > version) {
    throw FileError("'" + path + "' is a " + what + " of format version " +
                    std::to_string(v.get<std::int64_t>()) + ", newer than this ddhost reads (" +
                    std::to_string(version) + "); use a newer ddhost");
  }
  return j;
}

bool SameValue(const host::VarValue& a, const host::VarValue& b) {
  // Mixed kinds, or a pair without two reals, fall back to ==.
  if (a.IsReal() && b.IsReal()) {
    return std::bit_cast<std::uint64_t>(a.AsNumber()) == std::bit_cast<std::uint64_t>(b.AsNumber());
  }
  return a == b;
}

}  // namespace gnx::tools
