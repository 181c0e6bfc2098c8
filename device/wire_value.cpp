/*
 * Converts between hart::DataValue and command bytes by WireType. PutValue appends a value and
 * GetValue reads one, each handing the work for each kind to the hart helpers.
 */
#include "device/wire_value.h"

#include <cstdio>

#include "hart/values.h"

namespace gnx::device {

void PutValue(std::vector<std::uint8_t>& out, WireType type, const hart::DataValue& value) {
  switch (type.kind) {
    case WireKind::kFloat:
      hart::PutFloat(out, static_cast<float>(value.AsNumber()));
      return;
    case WireKind::kPackedAscii: {
      const auto packed = hart::PackAscii(value.AsText(), type.size);
      out.insert(out.end(), packed.begin(), packed.end());
      return;
    }
    case WireKind::kDate: {
      // Day and month may be any byte the wire carried ("2024-255-00"), so
      // the text is read number by number.
      int year = 1900, month = 1, day = 1;
      // Fields the text lacks keep the defaults, and the sscanf result is not checked, so
      // "2024-03" gives day 1. The byte casts reduce modulo 256: month 256 becomes 0.
      std::sscanf(value.AsText().c_str(), "%d-%d-%d", &year, &month, &day);
      hart::PutDate(out, {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), year});
      return;
    }
    default:
      hart::PutInteger(out, value.AsInteger(), type.size);
      return;
  }
}

hart::DataValue GetValue(WireType type, std::span<const std::uint8_t> bytes) {
  // first() needs bytes to hold at least WireWidth(type) bytes.
  const auto field = bytes.first(WireWidth(type));
  switch (type.kind) {
    case WireKind::kFloat:
      return static_cast<double>(hart::GetFloat(field));
    case WireKind::kPackedAscii:
      return hart::UnpackAscii(field);
    case WireKind::kDate:
      return hart::DateText(hart::GetDate(field));
    case WireKind::kSigned:
      return hart::GetSigned(field);
    default:
      // Enumerated and unsigned types share this unsigned path.
      return static_cast<std::int64_t>(hart::GetUnsigned(field));
  }
}

}  // namespace gnx::device
