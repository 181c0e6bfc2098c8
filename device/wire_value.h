// A value of the transmitter in command data: encoded by its wire type.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "device/parameter_table.h"
#include "hart/data_value.h"

namespace gnx::device {

// Appends the WireWidth(type) bytes of `value`: integers and codes as numbers,
// floats as singles, packed ASCII from text, a date from "YYYY-MM-DD" text.
void PutValue(std::vector<std::uint8_t>& out, WireType type, const hart::DataValue& value);

// Reads a value from the first WireWidth(type) bytes of `bytes` (which must
// hold that many): an integer (signed types sign-extended), a real, or text
// (packed ASCII without trailing blanks, a date as "YYYY-MM-DD").
hart::DataValue GetValue(WireType type, std::span<const std::uint8_t> bytes);

}  // namespace gnx::device
