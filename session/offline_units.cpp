/*
 * Lengths, ratios, speeds, volumes and masses are reduced to a quantity plus a factor to base
 * units. HART length codes and shown symbols are found by linear lookup in two constant tables.
 * Converted goes through base units. ConvertFollowers combines these with the kernel to rewrite
 * held follower values after an offline unit change. It does this only for unit variables in the
 * description's converting list, and rounds each new value into the follower's own type through
 * InTypeOf.
 */
#include "session/offline_units.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/variable_def.h"
#include "refhost/ref_variable.h"
#include "session/description_profile.h"

namespace gnx::refhost {

namespace {

using Q = Quantity;

constexpr double kFoot = 0.3048;  // m, exact
constexpr double kInch = 0.0254;  // m, exact

struct CodeRow {
  std::int64_t code;
  UnitScale scale;
};

// HART unit codes of lengths.
constexpr std::array<CodeRow, 5> kCodes = {{
    {44, {Q::kLength, kFoot}},
    {45, {Q::kLength, 1}},
    {47, {Q::kLength, kInch}},
    {48, {Q::kLength, 0.01}},
    {49, {Q::kLength, 0.001}},
}};

struct SymbolRow {
  std::string_view symbol;
  UnitScale scale;
};

// Units as the description shows them (its English texts).
constexpr std::array<SymbolRow, 23> kSymbols = {{
    {"%", {Q::kRatio, 0.01}},
    {"m", {Q::kLength, 1}},
    {"cm", {Q::kLength, 0.01}},
    {"mm", {Q::kLength, 0.001}},
    {"ft", {Q::kLength, kFoot}},
    {"inch", {Q::kLength, kInch}},
    {"in", {Q::kLength, kInch}},
    {"m/s", {Q::kSpeed, 1}},
    {"mm/s", {Q::kSpeed, 0.001}},
    {"ft/s", {Q::kSpeed, kFoot}},
    {"in/s", {Q::kSpeed, kInch}},
    {"m³", {Q::kVolume, 1}},
    {"hl", {Q::kVolume, 0.1}},
    {"l", {Q::kVolume, 0.001}},
    {"dm³", {Q::kVolume, 0.001}},
    {"cm³", {Q::kVolume, 1e-6}},
    {"ft³", {Q::kVolume, kFoot* kFoot* kFoot}},
    {"usgal", {Q::kVolume, 0.003785411784}},
    {"i gal", {Q::kVolume, 0.00454609}},
    {"kg", {Q::kMass, 1}},
    {"t", {Q::kMass, 1000}},
    {"lb", {Q::kMass, 0.45359237}},
    {"ton", {Q::kMass, 907.18474}},  // short ton, 2000 lb
}};

// The unit variables whose followers the device keeps in base units.
constexpr std::span<const std::string_view> kConvertingUnits = kDescription.convertingUnits;

// The value `converted` in the type of `name`: a 4-byte real rounded as the
// device rounds what it sends; nothing for a type that is no real.
std::optional<host::VarValue> InTypeOf(RefHost& host, const std::string& name, double converted) {
  // While `quiet` lives the trace is suspended, so building the definition to learn its type
  // leaves nothing in the call trace.
  CallTrace::Suspension quiet(*host.trace);
  auto def =
      std::dynamic_pointer_cast<RefVariableDef>(host.kernel->Build(name, host::kind::kVariable));
  const auto* type = def ? dynamic_cast<const RefVarType*>(def->type.get()) : nullptr;
  // A 4-byte real is narrowed to float and widened back, so the host holds what the device would.
  // For example, 1/0.3048 = 3.2808398950… becomes the nearest float.
  if (type != nullptr && type->typeCode == host::type_code::kFloat) {
    return host::VarValue(static_cast<double>(static_cast<float>(converted)));
  }
  // Any other real type keeps full double precision. Integers and text give nothing, and the
  // caller then leaves the value unchanged.
  if (host.kernel->Value(name).IsReal()) return host::VarValue(converted);
  return std::nullopt;
}

}  // namespace

std::optional<UnitScale> ScaleOfCode(std::int64_t code) {
  const auto* row = std::find_if(kCodes.begin(), kCodes.end(),
                                 [code](const CodeRow& r) { return r.code == code; });
  // An unknown code gives nothing, which makes ConvertFollowers return without converting.
  if (row == kCodes.end()) return std::nullopt;
  return row->scale;
}

// Matching is exact and case-sensitive, so "in" and "inch" are separate rows with the same scale.
std::optional<UnitScale> ScaleOfSymbol(std::string_view symbol) {
  const auto* row = std::find_if(kSymbols.begin(), kSymbols.end(),
                                 [symbol](const SymbolRow& r) { return r.symbol == symbol; });
  if (row == kSymbols.end()) return std::nullopt;
  return row->scale;
}

std::optional<double> Converted(double value, UnitScale from, UnitScale to) {
  if (from.quantity != to.quantity) return std::nullopt;
  // With equal bases the value is returned untouched, so no multiply-divide rounding creeps in.
  // For example, "dm³" to "l" keeps 5 exactly, while 2 ft to m gives 2 × 0.3048 / 1 = 0.6096.
  if (from.base == to.base) return value;
  return value * from.base / to.base;
}

bool DeviceConverts(std::string_view unit_variable) {
  return std::find(kConvertingUnits.begin(), kConvertingUnits.end(), unit_variable) !=
         kConvertingUnits.end();
}

void ConvertFollowers(RefHost& host, const std::string& unit_variable, const host::VarValue& before,
                      const std::vector<std::string>& followers, const RefKernel::Journal& journal,
                      const std::function<bool(const std::string&)>& holds) {
  // A follower named anywhere in the journal was already set by the edit's actions, and converting
  // it again would scale it twice.
  const auto set_by_actions = [&journal](const std::string& name) {
    return std::any_of(journal.begin(), journal.end(),
                       [&name](const auto& entry) { return entry.first == name; });
  };
  if (!DeviceConverts(unit_variable)) return;
  const auto now = host.kernel->Value(unit_variable);
  // Unit codes are integers; if either side is text, nothing can be looked up, so nothing is
  // converted.
  if (before.IsText() || now.IsText()) return;
  const auto from = ScaleOfCode(before.AsInteger());
  const auto to = ScaleOfCode(now.AsInteger());
  // For example, going from code 45 (base 1) to code 49 (base 0.001), a held 2.5 becomes 2.5 × 1 /
  // 0.001 = 2500. The same or an unknown code leaves every follower as it is.
  if (!from || !to || *from == *to) return;
  for (const auto& name : followers) {
    const auto value = host.kernel->Value(name);
    // Text, NaN or infinite values, values the host does not hold, and values the actions set are
    // each skipped, one follower at a time.
    if (value.IsText() || !std::isfinite(value.AsNumber()) || !holds(name) ||
        set_by_actions(name)) {
      continue;
    }
    const auto converted = Converted(value.AsNumber(), *from, *to);
    // A follower whose type is no real gets no value, so only real-typed followers change.
    const auto typed = converted ? InTypeOf(host, name, *converted) : std::nullopt;
    if (typed) host.kernel->SetValue(name, *typed);
  }
}

}  // namespace gnx::refhost
