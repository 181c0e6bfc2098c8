// The steps every variable builder is made of. Each family of variables keeps
// its rows in a data table and composes these steps in the order its items
// fix; the steps themselves make exactly the host calls they name.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/build_context.h"
#include "host/variable_def.h"

namespace gnx::variables {

// One enumeration entry as stored in a table: the texts are kept whole.
struct Entry {
  std::int64_t value;
  std::string_view text;
  std::string_view help = {};
};

// The current value of `name` as a number, read afresh through the kernel.
using common::Read;

// True when the current value of `name` equals one of `values`. The variable is
// read afresh for each comparison, and the comparisons stop at the first match.
bool ReadIsOneOf(const common::BuildContext& ctx, std::string_view name,
                 std::initializer_list<double> values);
bool ReadIsOneOf(const common::BuildContext& ctx, std::string_view name,
                 std::span<const double> values);

// The device's lock: true while v(parOperationCode) holds one of the codes
// (one read per comparison, stopping at the first match).
bool UserUnlocked(const common::BuildContext& ctx);     // 658, 586, 473
bool ServiceUnlocked(const common::BuildContext& ctx);  // 586, 473
bool DebugUnlocked(const common::BuildContext& ctx);    // 473

// Clears class bits 0 to 12, then sets `bits` in the given order.
void SetClasses(const common::BuildContext& ctx, host::VariableDef& def,
                std::initializer_list<std::int32_t> bits);
void SetClasses(const common::BuildContext& ctx, host::VariableDef& def,
                std::span<const std::int32_t> bits);

// Clears both handling bits, then sets READ (bit 1) and WRITE (bit 0) as
// granted, READ first. For a fixed access.
void SetAccess(const common::BuildContext& ctx, host::VariableDef& def, bool read, bool write);
// As above, for an access that depends on current values: `write` is asked
// after the bits are cleared, so its reads follow the clearing.
void SetAccess(const common::BuildContext& ctx, host::VariableDef& def, bool read,
               const std::function<bool()>& write);

// A new VarType put into the variable (FLOAT and INTEGER variables), or the
// one the host supplied (every other type); never Nothing. The builder keeps
// the pointer while it fills the type: a host may hand out a new wrapper
// object on every call of Type.
host::Ptr<host::VarType> NewType(const common::BuildContext& ctx, host::VariableDef& def);
host::Ptr<host::VarType> HostType(host::VariableDef& def);

// ScalingFactor 1, then DisplayFormat and EditFormat "%G".
void NumericDefaults(host::VarType& type);

// A new entry with value, description and help, added with AddEnumValue.
void AddEntry(const common::BuildContext& ctx, host::VarType& type, std::int64_t value,
              std::string_view text, std::string_view help = {});

// Whether an entry is offered at this moment.
using Offers = bool (*)(const common::BuildContext&, std::int64_t value);

// HighestEnumValue (the largest value of `entries`), then every entry in order
// that `offers` offers (all of them without it).
void SetEntries(const common::BuildContext& ctx, host::VarType& type,
                std::span<const Entry> entries, Offers offers = nullptr);

// The description of row `value` of table variable `table`, read through the
// kernel at this moment: GetVariable(ItemRef(table, 0)).Item.AsVariable.Type
// .EnumValue(value).Description.
std::string TableDescription(const common::BuildContext& ctx, std::string_view table,
                             std::int64_t value);

// The entry of table variable `table` with `value`, read through the kernel at
// this moment: GetVariable(ItemRef(table, 0)).Item.AsVariable.Type.EnumValue.
// Its description is copied into a new entry with help "".
void AddTableEntry(const common::BuildContext& ctx, host::VarType& type, std::string_view table,
                   std::int64_t value);

// The validity procedure of a variable without a rule: the definition stays
// as it is, so the host's Validity is the answer.
void LeaveValidity(const common::BuildContext& ctx, host::VariableDef& def);

// The action lists of a variable.
enum class Actions { kPreEdit, kPostEdit, kPreRead, kPostRead, kPostWrite };

// A new ActionList holding ItemRef(method, 4) for each of `methods`, attached
// to the variable. Every reference is added with Add(ref, 1, 0), in front of
// the ones already there, so the methods are added from last to first and the
// host sees them in the given order.
void SetActions(const common::BuildContext& ctx, host::VariableDef& def, Actions which,
                std::initializer_list<std::string_view> methods);
void SetActions(const common::BuildContext& ctx, host::VariableDef& def, Actions which,
                std::span<const std::string_view> methods);

}  // namespace gnx::variables
