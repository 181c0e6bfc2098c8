// Variables as rows of data tables, and the generic builder that turns one row
// into the host calls of the variable's attribute procedure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/builders.h"
#include "variables/var_steps.h"

namespace gnx::variables {

// Who may read and write the variable.
enum class Access {
  kHostDefault,  // handling is not touched: the host's default stays
  kRead,
  kWrite,
  kReadWrite,
  // READ always; WRITE too while parOperationCode holds one of the unlock codes.
  kWriteWhenUnlocked,
};

// Arithmetic attributes of FLOAT and UNSIGNED_INTEGER variables: the defaults
// (ScalingFactor 1, "%G" formats, the arithmetic options 0) always, then the
// limits of range 0, then the variable's own formats.
struct Numeric {
  std::optional<double> min = {};
  std::optional<double> max = {};
  std::string_view display = {};  // empty: the display format stays "%G"
  std::string_view edit = {};     // empty: the edit format stays "%G"
};

// Status class flags of a bit entry as a mask: bit n of the mask is flag n.
namespace status_class {
inline constexpr std::uint32_t kHardware = 1u << 0;
inline constexpr std::uint32_t kProcess = 1u << 2;
inline constexpr std::uint32_t kMisc = 1u << 5;
inline constexpr std::uint32_t kState = 1u << 7;
inline constexpr std::uint32_t kSelfCorrecting = 1u << 8;
inline constexpr std::uint32_t kCorrectable = 1u << 9;
inline constexpr std::uint32_t kUncorrectable = 1u << 10;
inline constexpr std::uint32_t kMore = 1u << 13;
inline constexpr std::uint32_t kIgnoreInTemporaryMaster = 1u << 15;
}  // namespace status_class

// The output a status bit concerns: OutputStatus kind 0 for a dynamic
// variable, 2 for the analog output; flag 0 says the output is held at a
// fixed value, flag 1 that it is outside its limits.
struct OutputCondition {
  std::int32_t kind;
  bool fixed;
  bool saturated;
};

// One bit of a BIT_ENUMERATED variable. Every bit entry gets a status class
// list with one status class; `output` goes into that status class.
struct BitEntry {
  std::int64_t mask;
  std::string_view text;
  std::uint32_t statusClasses = 0;
  std::optional<OutputCondition> output = {};
};

// Entries that are rows of a table variable, copied through the kernel each
// time the attributes are built; only the listed values are copied. Rows of a
// BIT_ENUMERATED variable become bit entries without status classes.
struct TableRows {
  std::string_view table;
  std::span<const std::int64_t> values;
};

// One action list of the variable holding one method.
struct Action {
  Actions list;
  std::string_view method;
};

// Entries that no row field describes (own entries mixed with table rows, say);
// the function also sets the highest value.
using EntriesBuilder = void (*)(const common::BuildContext&, host::VarType&);

struct VarRow {
  std::string_view name;
  std::string_view label;  // empty: the label is not set
  std::string_view help;   // empty: the help is not set
  std::span<const std::int32_t> classes;
  Access access;
  std::int32_t typeCode;
  std::int32_t size = 0;  // 0: no size is set (FLOAT)
  std::optional<Numeric> numeric = {};
  std::span<const Entry> entries = {};
  TableRows tableRows = {};
  std::span<const BitEntry> bits = {};
  EntriesBuilder specialEntries = nullptr;
  std::string_view constantUnit = {};  // empty: no constant unit
  std::span<const Action> actions = {};
};

// Label, help, classes, handling, type (code, size, arithmetic attributes,
// entries), constant unit and action lists, in this order.
void BuildVariable(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row);

// A new BitEnumValue for `bit`: value, description, help "", no action, no
// functional class, a new status class list with one status class, the status
// class flags and the output condition; then AddBitEnumValue.
void AddBitEntry(const common::BuildContext& ctx, host::VarType& type, const BitEntry& bit);

// Adds the attribute builder of every row, with LeaveValidity as its validity
// procedure. The rows must outlive the set.
void AddRows(common::BuilderSet& set, std::span<const VarRow> rows);

}  // namespace gnx::variables
