/*
 * Turns a command's data item list into request bytes, and reply bytes back into variable values.
 * Describe checks every field against the kernel's current definitions and pairs it with the slot
 * FieldLayout gives. EncodeFields fills a zeroed buffer sized by TotalBytes: masked fields are
 * ORed into their shared byte, and whole-byte encodings are copied in at their offsets.
 * DecodeFields reads each non-constant field from its slot. Both describe the list anew on each
 * call, so a change in the kernel's definitions between calls shows in the layout, and both report
 * every problem as FieldError.
 */
#include "refhost/field_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "hart/values.h"
#include "host/variable_def.h"
#include "refhost/field_width.h"

namespace gnx::refhost {

namespace tc = host::type_code;

namespace {

// One field of a list as the codec needs it: where it sits and how its bytes
// read.
struct Field {
  host::Ptr<host::DataItem> item;
  std::string name;   // the variable; empty for a constant
  std::string label;  // names the field in error texts
  // Stays -1, and size stays 0, for constants and masked fields: only whole-byte references read a
  // type.
  std::int32_t typeCode = -1;
  std::int32_t size = 0;
  FieldSlot slot;
};

// Positions count from 1, as the list's items do; Label(3, "x") gives field 3 ('x').
std::string Label(std::int32_t position, const std::string& name) {
  return "field " + std::to_string(position) + (name.empty() ? "" : " ('" + name + "')");
}

// Works on the unsigned bits, so a negative mask prints as its 32-bit pattern (-1 gives
// 0xFFFFFFFF); the do loop makes 0 print as 0x0.
std::string Hex(std::int32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  auto v = static_cast<std::uint32_t>(value);
  do {
    text.insert(text.begin(), digits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  return "0x" + text;
}

// Every field of `list` with its slot. Throws FieldError naming the first
// field that cannot go on the wire.
std::vector<Field> Describe(const host::DataItemList& list, host::IKernel& kernel) {
  std::vector<Field> fields;
  for (std::int32_t i = 1; i <= list.Count(); ++i) {
    Field f;
    f.item = list.Item(i);
    if (!f.item) throw FieldError(Label(i, "") + " is missing from its list");
    const std::int32_t mask = f.item->Mask();
    // Masked fields live in a single byte, so a mask with bits above the low eight, such as 0x100,
    // could never be placed.
    if ((mask & ~0xFF) != 0) {
      throw FieldError(Label(i, "") + ": mask " + Hex(mask) + " does not fit one byte");
    }
    // A constant needs no reference or type: its value comes from the item itself.
    if (f.item->ItemType() == host::item_type::kConstant) {
      f.label = Label(i, "") + " (constant)";
      fields.push_back(std::move(f));
      continue;
    }
    auto ref = f.item->Ref();
    if (!ref) throw FieldError(Label(i, "") + " names no variable (its reference is unresolved)");
    f.name = ref->Name();
    f.label = Label(i, f.name);
    if (ref->GetKind() != host::kind::kVariable) {
      throw FieldError(f.label + " names an item of kind " + std::to_string(ref->GetKind()) +
                       ", not a variable");
    }
    // Only whole-byte references need a type; a masked reference is encoded as a bare number
    // within its mask.
    if (mask == 0) {
      auto def = kernel.GetVariable(ref);
      if (!def) throw FieldError(f.label + ": the kernel has no definition of the variable");
      auto type = def->Type();
      if (!type) throw FieldError(f.label + ": the variable has no type");
      f.typeCode = type->TypeCode();
      f.size = type->Size();
      const auto width = ValueWidth(f.typeCode, f.size);
      // Integer types pass through an int64, so any width above 8 bytes is refused here rather
      // than during encoding; FLOAT, PACKED_ASCII and DATE have encodings of their own.
      const bool integer =
          f.typeCode != tc::kFloat && f.typeCode != tc::kPackedAscii && f.typeCode != tc::kDate;
      if (!width || (integer && *width > 8)) {
        throw FieldError(f.label + ": type code " + std::to_string(f.typeCode) + " of size " +
                         std::to_string(f.size) + " has no wire form");
      }
    }
    fields.push_back(std::move(f));
  }
  // FieldLayout walks the same list in the same order, so slot k belongs to field k; a different
  // count means the two walks disagree, and the list is refused.
  auto slots = FieldLayout(list, kernel);
  if (!slots || slots->size() != fields.size()) {
    throw FieldError("the fields of the list have no layout");
  }
  for (std::size_t k = 0; k < fields.size(); ++k) fields[k].slot = (*slots)[k];
  return fields;
}

// Masked fields share a byte, so the length is the furthest slot end rather than the sum of the
// widths; slots (0,1), (0,1), (1,4) give 5.
std::size_t TotalBytes(const std::vector<Field>& fields) {
  std::size_t total = 0;
  for (const auto& f : fields) total = std::max(total, f.slot.offset + f.slot.width);
  return total;
}

// The position of the mask's lowest set bit: mask 0x30 gives 4, so a value moves up 4 bits to
// enter it.
int MaskShift(std::int32_t mask) { return std::countr_zero(static_cast<std::uint32_t>(mask)); }

// The whole number `value` stands for, when it is one within [low, high];
// throws FieldError otherwise: nothing is cut or rounded on its way out.
std::int64_t Whole(const Field& f, const host::VarValue& value, double low, double high,
                   const std::string& room) {
  // An integer in range is returned as it is. A real passes only when it is finite and has no
  // fraction: 3.0 fits, but 3.5 and NaN fall through to the error.
  double number = 0;
  if (value.IsInteger()) {
    const auto i = value.AsInteger();
    if (static_cast<double>(i) >= low && static_cast<double>(i) <= high) return i;
    number = static_cast<double>(i);
  } else if (value.IsReal()) {
    number = value.AsNumber();
    if (std::isfinite(number) && number == std::trunc(number) && number >= low && number <= high) {
      return static_cast<std::int64_t>(number);
    }
  } else {
    // Text is refused outright, never parsed as a number.
    throw FieldError(f.label + ": the text \"" + value.AsText() + "\" is no number");
  }
  throw FieldError(f.label + ": " + value.AsText() + " does not fit " + room);
}

std::int64_t FitWidth(const Field& f, const host::VarValue& value, std::size_t width,
                      bool is_signed) {
  // The bounds come from the width in bits: 2 signed bytes give -32768 to 32767, 2 unsigned bytes
  // give 0 to 65535.
  const double bits = 8.0 * static_cast<double>(width);
  const double low = is_signed ? -std::exp2(bits - 1) : 0;
  const double high = is_signed ? std::exp2(bits - 1) - 1 : std::exp2(bits) - 1;
  return Whole(f, value, low, high,
               std::to_string(width) + " byte" + (width == 1 ? "" : "s") + " (" +
                   host::VarValue(low).AsText() + " to " + host::VarValue(high).AsText() + ")");
}

std::vector<std::uint8_t> EncodeValue(const Field& f, const host::VarValue& value) {
  std::vector<std::uint8_t> out;
  switch (f.typeCode) {
    case tc::kFloat: {
      const double number = value.AsNumber();
      // Only finite magnitudes beyond the float range are refused, so no finite value silently
      // becomes an infinity.
      if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        throw FieldError(f.label + ": " + value.AsText() + " is beyond a single float");
      }
      hart::PutFloat(out, static_cast<float>(number));
      break;
    }
    case tc::kPackedAscii:
      out = hart::PackAscii(value.AsText(), static_cast<std::size_t>(f.size));
      break;
    case tc::kDate:
      // A date may come as text, which ParseDateText reads and checks, or as a number stored
      // unsigned in three bytes, 0 to 16777215.
      if (value.IsText()) {
        hart::Date date;
        if (!hart::ParseDateText(value.AsText(), date)) {
          throw FieldError(f.label + ": \"" + value.AsText() +
                           "\" is no date of the form YYYY-MM-DD in the years 1900 to 2155");
        }
        hart::PutDate(out, date);
      } else {
        hart::PutInteger(out, FitWidth(f, value, 3, false), 3);
      }
      break;
    default:
      // Every other type is a whole number in its slot's width, signed only for INTEGER; 300 in a
      // 1-byte unsigned field is refused as beyond 0 to 255.
      hart::PutInteger(out, FitWidth(f, value, f.slot.width, f.typeCode == tc::kInteger),
                       f.slot.width);
      break;
  }
  return out;
}

// Mirrors the type choice in EncodeValue: only INTEGER reads signed, and the other integer types,
// reached through default, read unsigned.
host::VarValue DecodeValue(const Field& f, std::span<const std::uint8_t> bytes) {
  switch (f.typeCode) {
    case tc::kFloat:
      return static_cast<double>(hart::GetFloat(bytes));
    case tc::kPackedAscii:
      return hart::UnpackAscii(bytes);
    case tc::kDate:
      return hart::DateText(hart::GetDate(bytes));
    case tc::kInteger:
      return hart::GetSigned(bytes);
    default:
      return static_cast<std::int64_t>(hart::GetUnsigned(bytes));
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeFields(
    const host::DataItemList& list, host::IKernel& kernel,
    const std::function<host::VarValue(const std::string&)>& value_of) {
  const auto fields = Describe(list, kernel);
  // Zero-filled, so masked fields can be ORed in and any bits no field claims stay clear.
  std::vector<std::uint8_t> out(TotalBytes(fields), 0);
  for (const auto& f : fields) {
    const bool constant = f.name.empty();
    const std::int32_t mask = f.item->Mask();
    // A masked value must fit the mask shifted down: mask 0x30 allows 0 to 3, and the value 2 sets
    // byte bits 0x20.
    if (mask != 0) {
      const auto shift = MaskShift(mask);
      const std::int64_t v = constant
                                 ? f.item->Constant()
                                 : Whole(f, value_of(f.name), 0, static_cast<double>(mask >> shift),
                                         "its bits (mask " + Hex(mask) + ")");
      // ORing keeps the bits of the other fields sharing this byte; the final AND keeps a
      // constant's surplus bits, which are not range-checked, out of its neighbours' bits.
      out[f.slot.offset] |= static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) << shift) &
                                                      static_cast<std::uint32_t>(mask));
    } else if (constant) {
      // An unmasked constant is written as its low byte.
      out[f.slot.offset] = static_cast<std::uint8_t>(f.item->Constant());
    } else {
      const auto bytes = EncodeValue(f, value_of(f.name));
      std::copy(bytes.begin(), bytes.end(),
                out.begin() + static_cast<std::ptrdiff_t>(f.slot.offset));
    }
  }
  return out;
}

std::vector<FieldValue> DecodeFields(const host::DataItemList& list, host::IKernel& kernel,
                                     std::span<const std::uint8_t> bytes) {
  const auto fields = Describe(list, kernel);
  // Used only in the error text.
  const std::size_t total = TotalBytes(fields);
  std::vector<FieldValue> values;
  for (const auto& f : fields) {
    // Each field, constants included, is checked against the bytes actually received, so a short
    // reply is reported at the first field it cuts off.
    if (f.slot.offset + f.slot.width > bytes.size()) {
      throw FieldError(
          "too few bytes: " + f.label + " takes bytes " + std::to_string(f.slot.offset) + " to " +
          std::to_string(f.slot.offset + f.slot.width - 1) + " of the " + std::to_string(total) +
          " the list needs, " + std::to_string(bytes.size()) + " received");
    }
    // Constants carry nothing to store.
    if (f.name.empty()) continue;
    const std::int32_t mask = f.item->Mask();
    if (mask != 0) {
      // The bits are shifted down: byte 0x25 with mask 0x30 yields 2. These values keep typeCode
      // -1.
      values.push_back({f.name, std::int64_t{(bytes[f.slot.offset] & mask) >> MaskShift(mask)}});
    } else {
      // The type code travels with the value, so a caller can check a DATE's text afterwards.
      values.push_back(
          {f.name, DecodeValue(f, bytes.subspan(f.slot.offset, f.slot.width)), f.typeCode});
    }
  }
  return values;
}

}  // namespace gnx::refhost
