// Command data from and to the variables a command definition names: the
// request bytes a host sends and the reply values it stores, driven by the
// definitions the component computes at that moment.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/command_def.h"
#include "host/kernel.h"
#include "host/var_value.h"

namespace gnx::refhost {

// Command data that does not fit its definition, or a definition that cannot
// be put on the wire (a field without a reference, a type without a wire form).
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One reply field: the variable it names and the value the bytes carry.
struct FieldValue {
  std::string name;
  host::VarValue value;
  std::int32_t typeCode = -1;  // the variable's type, as the field was read

  bool operator==(const FieldValue& o) const { return name == o.name && value == o.value; }
};

// The bytes of a request list. Constants go as their byte; a reference as the
// value `value_of(name)` returns, encoded by its variable's type (FLOAT as a
// single float, PACKED_ASCII from text, DATE from "YYYY-MM-DD" text or the
// 24-bit number, integers in their size, truncated); masked fields are shifted
// into the bits of their mask and share their byte. Throws FieldError.
std::vector<std::uint8_t> EncodeFields(
    const host::DataItemList& list, host::IKernel& kernel,
    const std::function<host::VarValue(const std::string&)>& value_of);

// The values of a reply list read from `bytes` (which begin with whatever the
// list begins with: for a reply the two status bytes). INTEGER reads signed,
// the other integer types unsigned, FLOAT as a real, PACKED_ASCII as text
// without trailing blanks, DATE as "YYYY-MM-DD"; a masked field as its bits
// shifted down. Constants are skipped. Throws FieldError when the bytes are
// fewer than the list needs; bytes beyond it are ignored, as a host ignores
// data a newer device appends.
std::vector<FieldValue> DecodeFields(const host::DataItemList& list, host::IKernel& kernel,
                                     std::span<const std::uint8_t> bytes);

}  // namespace gnx::refhost
