// Variables as rows of data tables, and the one generic builder that turns a
// row into the host calls of the variable's attribute and validity procedures.
// Every variable with a fixed shape is one row; the few that do not fit the
// columns carry a small named function in the matching hook, or compose the
// steps of var_steps.h in a builder of their own.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/builders.h"
#include "host/variable_def.h"
#include "variables/validity_rules.h"
#include "variables/var_steps.h"

namespace gnx::variables {

// Who may read and write the variable.
enum class Access {
  kUntouched,  // the handling bits are left as the host has them
  kRead,       // R
  kWrite,      // W
  kReadWrite,  // RW
  kNone,       // both bits cleared
  kUser,       // RW-U: READ; WRITE while the user or a service code is entered
  kService,    // RW-S: READ; WRITE while a service code is entered
  kDebug,      // RW-D: READ; WRITE while the debug service code is entered
  kSpecial,    // READ; WRITE while `VarRow::writable` says so
};

// The class bits, set in the order given after bits 0 to 12 are cleared.
struct Classes {
  std::array<std::int8_t, 4> bits = {};
  std::uint8_t count = 0;
};
constexpr Classes Bits(std::initializer_list<int> bits) {
  Classes c;
  for (int b : bits) c.bits[c.count++] = static_cast<std::int8_t>(b);
  return c;
}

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

// Entries that are rows of a table variable, copied through the kernel each
// time the attributes are built; only the listed values are copied. Rows of a
// BIT_ENUMERATED variable become bit entries without status classes.
struct TableRows {
  std::string_view table;
  std::span<const std::int64_t> values;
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

// Entries that no column describes (own entries mixed with table rows, say);
// the function also sets the highest value.
using EntriesBuilder = void (*)(const common::BuildContext&, host::VarType&);

// Up to two methods per action list, in the order the host sees them.
using MethodNames = std::array<std::string_view, 2>;

// Where the families of variables differ in the order of their host calls.
struct Steps {
  // Label and help after the handling (else before the classes).
  bool textsAfterHandling = false;
  // ArithmeticOptions 0 right after the numeric defaults.
  bool clearsArithmeticOptions = false;
  // The limits before the variable's own formats (else after them).
  bool limitsBeforeFormats = false;
  // An empty edit format takes the display format (else it stays "%G").
  bool editFollowsDisplay = false;
};
// The transmitter's parameters: formats, then limits; one format for both.
inline constexpr Steps kDeviceSteps = {.editFollowsDisplay = true};
// The universal and status variables: limits, then the formats.
inline constexpr Steps kUniversalSteps = {.clearsArithmeticOptions = true,
                                          .limitsBeforeFormats = true};
// The variables that live in the host only.
inline constexpr Steps kHostSteps = {.textsAfterHandling = true, .clearsArithmeticOptions = true};

struct VarRow {
  std::string_view name;
  std::int32_t type = 0;  // host::type_code
  std::int32_t size = 0;  // bytes (characters for text); 0: not set
  // The formats that replace "%G" on numeric types; empty: none.
  std::string_view display = {};
  std::string_view edit = {};
  Classes classes = {};
  Access access = Access::kUntouched;
  Rule valid = {};
  Unit unit = {};
  Limit min = {};
  Limit max = {};
  std::optional<std::string_view> label = {};  // none: the host's label stays
  std::optional<std::string_view> help = {};   // none: the host's help stays
  std::span<const Entry> entries = {};
  TableRows tableRows = {};
  std::span<const BitEntry> bits = {};
  EntriesBuilder specialEntries = nullptr;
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
  Offers offers = nullptr;
  Steps steps = kDeviceSteps;
};

// The distance unit as one of the codes of common/distance_units.h (feet,
// metres, inches, millimetres), or 0 for any other value. `var` is read afresh
// for each comparison, in that order.
std::int32_t UnitCode(const common::BuildContext& ctx, std::string_view var);

// The attribute procedure of a row: label and help, classes, handling, type
// (code, size, arithmetic attributes, entries), constant unit, action lists and
// validity rule, in the order its steps say.
void BuildVariable(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row);

// The type alone, as BuildVariable makes it, for builders that compose their
// own steps.
void BuildType(const common::BuildContext& ctx, host::VariableDef& def, const VarRow& row);

// A new BitEnumValue for `bit`: value, description, help "", no action, no
// functional class, a new status class list with one status class, the status
// class flags and the output condition; then AddBitEnumValue.
void AddBitEntry(const common::BuildContext& ctx, host::VarType& type, const BitEntry& bit);

// Adds the attribute builder and the validity procedure (the row's rule) of
// every row. The rows must outlive the set.
void AddRows(common::BuilderSet& set, std::span<const VarRow> rows);

// Short forms of the columns.
namespace tc = host::type_code;
constexpr Limit Num(double n) { return {.kind = Limit::Kind::kNumber, .number = n}; }
// Millimetres, in inches while the distance unit is ft or inch.
constexpr Limit Inch(double mm) { return {.kind = Limit::Kind::kInch, .number = mm}; }
// Millimetres converted to the distance unit.
constexpr Limit Dist(double mm) { return {.kind = Limit::Kind::kDistance, .number = mm}; }
// Millimetres converted by the customer unit.
constexpr Limit Cust(double mm) { return {.kind = Limit::Kind::kCustomer, .number = mm}; }
// The current value of another variable, or its negative.
constexpr Limit ValueOf(std::string_view var) { return {.kind = Limit::Kind::kValue, .var = var}; }
constexpr Limit NegValueOf(std::string_view var) {
  return {.kind = Limit::Kind::kNegValue, .var = var};
}
constexpr Limit Computed(double (*compute)(const common::BuildContext&)) {
  return {.kind = Limit::Kind::kComputed, .compute = compute};
}
constexpr Unit Text(std::string_view text) { return {.kind = Unit::Kind::kText, .text = text}; }
inline constexpr Unit kMmOrInch{.kind = Unit::Kind::kMmOrInch};
inline constexpr Unit kMmPerSecOrInPerSec{.kind = Unit::Kind::kSpeed};
inline constexpr Unit kLevelSpeedUnit{.kind = Unit::Kind::kLevelSpeed};
constexpr Rule OneOf(std::string_view var, std::span<const double> values) {
  return {.kind = Rule::Kind::kOneOf, .var = var, .values = values};
}
constexpr Rule NotOneOf(std::string_view var, std::span<const double> values) {
  return {.kind = Rule::Kind::kNotOneOf, .var = var, .values = values};
}
inline constexpr Rule kAlwaysValid{.kind = Rule::Kind::kAlways};
// Valid while a service code is entered or printing is active.
inline constexpr Rule kServiceRule{.kind = Rule::Kind::kService};

}  // namespace gnx::variables
