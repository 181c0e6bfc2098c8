// The row format of the device parameters and the one builder that interprets
// a row. Every device parameter is one row; the few that do not fit the
// columns carry a small named function in the matching hook.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/builders.h"
#include "variables/validity_rules.h"
#include "variables/var_steps.h"

namespace gnx::variables {

// Who may write the parameter. READ is granted to every kind but kNone.
enum class Access {
  kRead,       // R
  kReadWrite,  // RW
  kNone,       // neither bit
  kUser,       // RW-U: WRITE while the user or a service code is entered
  kService,    // RW-S: WRITE while a service code is entered
  kDebug,      // RW-D: WRITE while the debug service code is entered
  kSpecial,    // WRITE while `DeviceParam::writable` says so
  kUntouched,  // the handling bits are left as the host has them
};

// The unit shown with the value.
struct Unit {
  enum class Kind {
    kNone,        // no constant unit (also the members of a unit relation)
    kText,        // `text`, stored as it stands
    kMmOrInch,    // "mm" or "inch" from the distance unit
    kSpeed,       // "mm/s" or "in/s" from the distance unit
    kLevelSpeed,  // as kSpeed, but "mm" for an unknown distance unit
  };
  Kind kind = Kind::kNone;
  std::string_view text = {};
};

// A minimum or maximum.
struct Limit {
  enum class Kind {
    kNone,      // not set
    kNumber,    // `number` as it stands
    kInch,      // `number` mm, in inches for the distance units ft and inch
    kDistance,  // `number` mm, converted to the distance unit
    kCustomer,  // `number` mm, converted by the customer unit
    kValue,     // the current value of `var`
    kNegValue,  // the negated current value of `var`
    kComputed,  // `compute`
  };
  Kind kind = Kind::kNone;
  double number = 0;
  std::string_view var = {};
  double (*compute)(const common::BuildContext&) = nullptr;
};

// Class bits as a mask; they are set in ascending order.
constexpr std::uint16_t Bits(std::initializer_list<int> bits) {
  std::uint16_t mask = 0;
  for (int b : bits) mask = static_cast<std::uint16_t>(mask | (1u << b));
  return mask;
}

// Up to two methods per action list, in the order the host sees them.
using MethodNames = std::array<std::string_view, 2>;

struct DeviceParam {
  std::string_view name;
  std::int32_t index = -1;  // parameter index of the indexed access; -1 none
  std::int32_t type = 0;    // host::type_code
  std::int32_t size = 0;    // bytes (characters for text); 0: not set
  // The formats that replace "%G" on numeric types. An empty edit format
  // leaves "%G"; an empty display format sets neither.
  std::string_view display = {};
  std::string_view edit = {};
  std::uint16_t classes = 0;
  Access access = Access::kRead;
  Rule valid = {};
  Unit unit = {};
  Limit min = {};
  Limit max = {};
  std::string_view label = {};  // empty: no label
  std::string_view help = {};   // empty: no help
  std::span<const Entry> entries = {};
  MethodNames preEdit = {};
  MethodNames postEdit = {};
  MethodNames preRead = {};
  MethodNames postRead = {};
  MethodNames postWrite = {};
  // kSpecial: whether WRITE is granted besides READ.
  bool (*writable)(const common::BuildContext&) = nullptr;
  // Replaces the display format where it follows another variable.
  std::string (*displayFormat)(const common::BuildContext&) = nullptr;
  // Whether an entry is offered at this moment; null offers every entry.
  bool (*offers)(const common::BuildContext&, std::int64_t value) = nullptr;
};

// The distance unit as one of 44 (ft), 45 (m), 47 (inch), 49 (mm), or 0 for
// any other value. `var` is read afresh for each comparison, in that order.
std::int32_t UnitCode(const common::BuildContext& ctx, std::string_view var);

// The builders of one row: its attributes and its validity procedure.
void BuildDeviceParam(const common::BuildContext& ctx, const DeviceParam& row,
                      host::VariableDef& def);
void BuildDeviceParamValidity(const common::BuildContext& ctx, const DeviceParam& row,
                              host::VariableDef& def);

// Adds both builders of every row.
void AddDeviceParams(common::BuilderSet& set, std::span<const DeviceParam> rows);

}  // namespace gnx::variables
