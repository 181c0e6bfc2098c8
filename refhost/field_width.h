// How many bytes a command field takes on the wire, from the definitions the
// host holds: the layout the host's HART master encodes and decodes command
// data by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/command_def.h"
#include "host/kernel.h"
#include "host/variable_def.h"

namespace gnx::refhost {

// The width of a value of this type: FLOAT 4 bytes (IEEE 754 single), INTEGER,
// UNSIGNED_INTEGER, ENUMERATED, BIT_ENUMERATED and INDEX their size in bytes,
// PACKED_ASCII 3 bytes per 4 characters of its size, DATE 3 bytes. Nothing for
// a type without a wire form or a size that gives no bytes.
std::optional<std::size_t> ValueWidth(std::int32_t type_code, std::int32_t size);
std::optional<std::size_t> ValueWidth(const host::VariableDef& def);

// Where one field of a request or reply sits in the data bytes.
struct FieldSlot {
  std::size_t offset = 0;
  std::size_t width = 0;
  std::int32_t mask = 0;  // 0: whole bytes; otherwise the bits of its one byte
};

// The width of one field: a constant takes one byte, a masked field one byte
// (shared with its masked neighbours), a reference the width of the variable
// it names as the kernel defines it now. Nothing for a field without a
// reference or whose variable has no wire form.
std::optional<std::size_t> FieldWidth(const host::DataItem& item, host::IKernel& kernel);

// The slots of a whole list in order. Consecutive masked fields share one byte
// as long as their masks do not overlap. Nothing when a field's width is
// unknown: the layout of everything behind it would be a guess.
std::optional<std::vector<FieldSlot>> FieldLayout(const host::DataItemList& list,
                                                  host::IKernel& kernel);

}  // namespace gnx::refhost
