// Values that follow a unit, in numbers: what a unit measures and how many
// base units (m, m/s, m³, kg) one of it is, found by its HART unit code or by
// the symbol a constant unit shows; the conversion of a value from one unit
// into another as a device that keeps it in base units makes it; and, for an
// edit without a device, the conversion in the host of every value held that
// follows a unit variable whose change the device converts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/var_value.h"
#include "refhost/ref_host.h"

namespace gnx::refhost {

enum class Quantity : std::uint8_t { kRatio, kLength, kSpeed, kVolume, kMass };

struct UnitScale {
  Quantity quantity = Quantity::kRatio;
  double base = 1;  // base units in one of this unit (exact by definition)
  bool operator==(const UnitScale&) const = default;
};

// The scale of a HART unit code; nothing for a code this host does not know.
std::optional<UnitScale> ScaleOfCode(std::int64_t code);
// The scale of a unit as shown ("mm", "inch", "mm/s"...); nothing when unknown.
std::optional<UnitScale> ScaleOfSymbol(std::string_view symbol);

// `value` in `from`, given in `to`: first into base units, then out of them,
// as the device computes it; nothing when the two measure different things.
std::optional<double> Converted(double value, UnitScale from, UnitScale to);

// A unit variable whose change the device carries out by converting the
// values that follow it (it keeps them in base units and shows them in the
// unit): the distance unit. Other unit variables (the customer unit) only
// relabel the numbers the device keeps.
bool DeviceConverts(std::string_view unit_variable);

// After an edit without a device changed `unit_variable` from the code
// `before` to the one the host holds now: each of `followers` (the values
// the unit relations give that unit) that the host `holds` and the edit's
// actions did not set (`journal`) is converted in the host from the old unit
// into the new, in its own type (a 4-byte real keeps the rounding the device
// gives it). Nothing happens when the unit variable is not one the device
// converts, or either unit is not known.
void ConvertFollowers(RefHost& host, const std::string& unit_variable, const host::VarValue& before,
                      const std::vector<std::string>& followers, const RefKernel::Journal& journal,
                      const std::function<bool(const std::string&)>& holds);

}  // namespace gnx::refhost
