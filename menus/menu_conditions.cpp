/*
 * Decides the menu conditions from the device's current values. Holds caches each answer in
 * known_, indexed by the enum value, and Evaluate does the reads. AnyOf reads the variable once
 * for every candidate value instead of once per condition.
 */
#include "menus/menu_conditions.h"

#include <initializer_list>
#include <string_view>

#include "common/build_context.h"
#include "common/unlock_codes.h"

namespace gnx::menus {

namespace {

using common::Read;
namespace code = common::unlock_code;

// True when v(name) equals one of `values`; every value is compared, each
// with a read of its own.
bool AnyOf(const common::BuildContext& ctx, std::string_view name,
           std::initializer_list<double> values) {
  // No early exit: with three candidates the variable is read three times, even when the first one
  // already matches.
  bool any = false;
  for (double v : values) {
    const bool match = Read(ctx, name) == v;
    any = any || match;
  }
  return any;
}

}  // namespace

bool Conditions::Holds(When when) {
  // known_ has one slot per enumerator (eight), and at() throws on any value past them.
  auto& known = known_.at(static_cast<std::size_t>(when));
  // A computed false is kept as well, since only an empty optional triggers evaluation.
  if (!known) known = Evaluate(when);
  return *known;
}

bool Conditions::Evaluate(When when) const {
  switch (when) {
    case When::kNever:
      return false;
    case When::kAlways:
      return true;
    case When::kWhgMode:
      return Read(ctx_, "parOperationMode") == 1;
    case When::kLocked:
      return Read(ctx_, "parOperationCode") == code::kProtectedMode;
    case When::kServiceAccess: {
      // Both parts are computed before they are combined, so parOperationCode is read even when
      // printing is already on.
      const bool printing = Read(ctx_, "PrintActivate") > 0;
      const bool service =
          AnyOf(ctx_, "parOperationCode",
                {code::kProtectedMode, code::kDebug, code::kService, code::kServiceView});
      return printing || service;
    }
    case When::kExtendedServiceAccess:
      return AnyOf(ctx_, "parOperationCode",
                   {code::kDebug, code::kService, code::kServiceView, code::kExtendedServiceView,
                    code::kProtectedMode});
    case When::kPrintLevel2:
      return Read(ctx_, "PrintActivate") > 1;
    case When::kSimulationLocked: {
      const bool whg = Read(ctx_, "parOperationMode") == 1;
      const bool protect = Read(ctx_, "write_protect") > 0;
      // All three reads happen before the result: in WHG mode the menu is locked either way, but
      // the operation code is still read three times.
      const bool fixed = whg || protect;
      const bool unlocked =
          AnyOf(ctx_, "parOperationCode", {code::kUser, code::kService, code::kDebug});
      return !unlocked || fixed;
    }
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

}  // namespace gnx::menus
