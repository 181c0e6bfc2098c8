// Validity rules of the device parameters. A rule is data: the attribute
// builder of a parameter and its validity procedure evaluate the same rule.
#pragma once

#include <span>
#include <string_view>

#include "common/build_context.h"
#include "host/variable_def.h"

namespace gnx::variables {

struct Rule {
  enum class Kind {
    kUntouched,  // Validity is left as it is
    kAlways,     // true
    kNever,      // false
    kService,    // valid while a service code is entered or printing is active
    kOneOf,      // valid while `var` holds one of `values`
    kNotOneOf,   // valid while `var` holds none of `values`
    kCustom,     // `custom` decides
  };
  Kind kind = Kind::kUntouched;
  std::string_view var = {};
  std::span<const double> values = {};
  bool (*custom)(const common::BuildContext&) = nullptr;
};

// Applies `rule` to the definition. A conditional rule writes true first,
// then the result of its test.
void ApplyRule(const common::BuildContext& ctx, const Rule& rule, host::VariableDef& def);

// The service rule: v(parOperationCode) = 58214, v(PrintActivate) > 0, and
// v(parOperationCode) = 46071, 847, 586, 473, all evaluated in this order.
bool ServiceAccess(const common::BuildContext& ctx);

}  // namespace gnx::variables
