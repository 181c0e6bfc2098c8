// The transmitter's command data as rows: every reply (and the request of a
// write of universal data) is a list of fields, one row each, walked by one
// routine.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "device/device_state.h"

namespace gnx::device {

using Request = std::span<const std::uint8_t>;

// Where a field's bytes come from.
enum class Source : std::uint8_t {
  kConstant,     // the byte `id`
  kUniversal,    // the universal value `id` (a Universal), in its wire type
  kParameter,    // the parameter of index `id`, in its wire type
  kRequestByte,  // byte `id` of the request, echoed
  // The parameter whose index the request's first two bytes give; a point of
  // the linearisation table as its X and then its Y value (two floats).
  kIndexed,
};

struct DataField {
  Source source = Source::kConstant;
  std::uint16_t id = 0;
  // 0: the whole value. Otherwise the value goes into these bits of one byte
  // (shifted up to the mask's lowest bit); consecutive masked fields share
  // that byte as long as their masks do not overlap.
  std::uint8_t mask = 0;
};

using Fields = std::span<const DataField>;

constexpr DataField Const(std::uint8_t byte) { return {Source::kConstant, byte, 0}; }
constexpr DataField Univ(Universal u, std::uint8_t mask = 0) {
  return {Source::kUniversal, static_cast<std::uint16_t>(u), mask};
}
constexpr DataField Param(std::uint16_t index) { return {Source::kParameter, index, 0}; }
constexpr DataField Echo(std::uint16_t byte) { return {Source::kRequestByte, byte, 0}; }
constexpr DataField IndexedParam() { return {Source::kIndexed, 0, 0}; }

// The value a universal or parameter field names.
Slot SlotOf(const DataField& field);

// Appends the bytes of `fields` with the device's values as it shows them
// now. `request` is the request they answer; a command's checks have made
// sure it holds what its echoed and indexed fields read.
void PutFields(std::vector<std::uint8_t>& out, const DeviceState& s, Request request,
               Fields fields);

}  // namespace gnx::device
