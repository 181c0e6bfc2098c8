/*
 * Sets the validity of a variable definition from a Rule. ApplyRule maps each Rule kind to
 * SetValidity calls, and ServiceAccess supplies the service test from the operation code and print
 * flag. The conditional kinds first set validity to true, then overwrite it with the computed
 * result.
 */
#include "variables/validity_rules.h"

#include "common/unlock_codes.h"
#include "variables/var_steps.h"

namespace gnx::variables {

// True when PrintActivate is above zero or parOperationCode equals any of the five unlock codes.
// parOperationCode is read again for each comparison.
bool ServiceAccess(const common::BuildContext& ctx) {
  // Every test runs, even after one has succeeded.
  const bool factory = Read(ctx, "parOperationCode") == common::unlock_code::kProtectedMode;
  const bool printing = Read(ctx, "PrintActivate") > 0;
  const bool service1 = Read(ctx, "parOperationCode") == common::unlock_code::kExtendedServiceView;
  const bool service2 = Read(ctx, "parOperationCode") == common::unlock_code::kServiceView;
  const bool service3 = Read(ctx, "parOperationCode") == common::unlock_code::kService;
  const bool service4 = Read(ctx, "parOperationCode") == common::unlock_code::kDebug;
  return factory || printing || service1 || service2 || service3 || service4;
}

// kUntouched keeps the definition's current validity. kOneOf checks rule.var against rule.values,
// and kNotOneOf inverts that check.
void ApplyRule(const common::BuildContext& ctx, const Rule& rule, host::VariableDef& def) {
  using K = Rule::Kind;
  switch (rule.kind) {
    case K::kUntouched:
      return;
    case K::kAlways:
      def.SetValidity(true);
      return;
    case K::kNever:
      def.SetValidity(false);
      return;
    case K::kService:
      def.SetValidity(true);
      def.SetValidity(ServiceAccess(ctx));
      return;
    case K::kOneOf:
      def.SetValidity(true);
      def.SetValidity(ReadIsOneOf(ctx, rule.var, rule.values));
      return;
    case K::kNotOneOf:
      def.SetValidity(true);
      def.SetValidity(!ReadIsOneOf(ctx, rule.var, rule.values));
      return;
    case K::kCustom:
      def.SetValidity(true);
      def.SetValidity(rule.custom(ctx));
      return;
  }
}

}  // namespace gnx::variables
