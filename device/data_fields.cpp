/*
 * Serialises reply fields into bytes from the device state. PutFields sends whole fields to
 * PutWhole and packs masked fields into shared bytes with Bits. Universal and parameter values go
 * through SlotOf and DeviceState::Shown, so they come out in the shown units and the slot's wire
 * type.
 */
#include "device/data_fields.h"

#include <bit>

#include "device/wire_value.h"
#include "hart/values.h"

namespace gnx::device {
namespace {

void PutSlot(std::vector<std::uint8_t>& out, const DeviceState& s, Slot slot) {
  PutValue(out, DeviceState::WireOf(slot), s.Shown(slot));
}

void PutWhole(std::vector<std::uint8_t>& out, const DeviceState& s, Request request,
              const DataField& f) {
  switch (f.source) {
    case Source::kConstant:
      out.push_back(static_cast<std::uint8_t>(f.id));
      return;
    case Source::kRequestByte:
      out.push_back(request[f.id]);
      return;
    case Source::kUniversal:
    case Source::kParameter:
      PutSlot(out, s, SlotOf(f));
      return;
    case Source::kIndexed: {
      // The first two request bytes give a parameter index; a table point's index yields two
      // values, X and then Y.
      const auto index = static_cast<std::uint16_t>(hart::GetUnsigned(request.first(2)));
      if (IsTablePoint(index)) {
        const std::size_t point = index - param::kFirstTablePoint;
        PutSlot(out, s, DeviceState::TableX(point));
        PutSlot(out, s, DeviceState::TableY(point));
      } else {
        PutSlot(out, s, DeviceState::OfRow(*RowOfIndex(index)));
      }
      return;
    }
  }
}

// The bits of `mask` that `value` fills, shifted up to the mask's lowest bit.
std::uint8_t Bits(std::int64_t value, std::uint8_t mask) {
  // countr_zero gives the shift: mask 0xF8 shifts by 3, so value 5 becomes 0x28, and bits beyond
  // the mask are dropped.
  const int shift = std::countr_zero(mask);
  return static_cast<std::uint8_t>((static_cast<std::uint64_t>(value) << shift) & mask);
}

}  // namespace

Slot SlotOf(const DataField& field) {
  if (field.source == Source::kUniversal) return DeviceState::Of(static_cast<Universal>(field.id));
  return DeviceState::OfRow(*RowOfIndex(field.id));
}

void PutFields(std::vector<std::uint8_t>& out, const DeviceState& s, Request request,
               Fields fields) {
  std::uint8_t taken = 0;  // the bits of the last byte that masked fields filled
  for (const DataField& f : fields) {
    if (f.mask == 0) {
      // A whole field ends byte sharing, so the next masked field starts a fresh byte.
      taken = 0;
      PutWhole(out, s, request, f);
      continue;
    }
    // A fresh byte is started when none is open or the masks overlap; 0xF8 followed by 0x07 share
    // one byte.
    if (taken == 0 || (taken & f.mask) != 0) {
      out.push_back(0);
      taken = 0;
    }
    out.back() |= Bits(s.Shown(SlotOf(f)).AsInteger(), f.mask);
    taken |= f.mask;
  }
}

}  // namespace gnx::device
