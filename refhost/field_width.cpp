/*
 * Works out how many bytes each field of a command list takes and where it sits. ValueWidth maps a
 * type code and size to a byte count. FieldWidth applies it to one item through the kernel's
 * variable definition. FieldLayout walks the list from item 1, packing consecutive non-overlapping
 * masked fields into one byte and moving the offset past every other field.
 */
#include "refhost/field_width.h"

namespace gnx::refhost {

namespace tc = host::type_code;

std::optional<std::size_t> ValueWidth(std::int32_t type_code, std::int32_t size) {
  switch (type_code) {
    case tc::kFloat:
      return 4;
    case tc::kDate:
      return 3;
    case tc::kPackedAscii:
      if (size <= 0) return std::nullopt;
      // Rounds the size up to whole groups of four characters: size 8 and size 5 both give 6
      // bytes.
      return static_cast<std::size_t>((size + 3) / 4 * 3);
    case tc::kInteger:
    case tc::kUnsigned:
    case tc::kEnumerated:
    case tc::kBitEnumerated:
    case tc::kIndex:
      if (size <= 0) return std::nullopt;
      return static_cast<std::size_t>(size);
    default:
      return std::nullopt;
  }
}

std::optional<std::size_t> ValueWidth(const host::VariableDef& def) {
  auto type = def.Type();
  if (!type) return std::nullopt;
  return ValueWidth(type->TypeCode(), type->Size());
}

std::optional<std::size_t> FieldWidth(const host::DataItem& item, host::IKernel& kernel) {
  // A masked field of any kind, like a constant, takes one byte.
  if (item.ItemType() == host::item_type::kConstant || item.Mask() != 0) return 1;
  auto ref = item.Ref();
  if (!ref) return std::nullopt;
  auto def = kernel.GetVariable(ref);
  if (!def) return std::nullopt;
  return ValueWidth(*def);
}

std::optional<std::vector<FieldSlot>> FieldLayout(const host::DataItemList& list,
                                                  host::IKernel& kernel) {
  std::vector<FieldSlot> slots;
  std::size_t offset = 0;
  std::int32_t bits_in_use = 0;  // of the masked byte at `offset`, while one is open
  for (std::int32_t i = 1; i <= list.Count(); ++i) {
    auto item = list.Item(i);
    if (!item) return std::nullopt;
    const std::int32_t mask = item->Mask();
    // A masked field joins the open byte only when none of its bits are taken: 0xF0 then 0x0F
    // share a byte, while 0x0F then 0x03 start a new one.
    if (mask != 0 && bits_in_use != 0 && (bits_in_use & mask) == 0) {
      // Shares the open masked byte.
      bits_in_use |= mask;
      slots.push_back({offset, 1, mask});
      continue;
    }
    // The offset stays on a masked byte until a field that cannot share it arrives, then steps
    // past it.
    if (bits_in_use != 0) ++offset;  // close the masked byte
    bits_in_use = 0;
    const auto width = FieldWidth(*item, kernel);
    if (!width) return std::nullopt;
    slots.push_back({offset, *width, mask});
    // A masked field opens a byte without moving the offset, so following masked fields can land
    // at the same offset.
    if (mask != 0) {
      bits_in_use = mask;
    } else {
      offset += *width;
    }
  }
  return slots;
}

}  // namespace gnx::refhost
