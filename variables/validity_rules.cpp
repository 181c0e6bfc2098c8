#include "variables/validity_rules.h"

#include "variables/var_steps.h"

namespace gnx::variables {

bool ServiceAccess(const common::BuildContext& ctx) {
  // Every test runs, even after one has succeeded.
  const bool factory = Read(ctx, "parOperationCode") == 58214;
  const bool printing = Read(ctx, "PrintActivate") > 0;
  const bool service1 = Read(ctx, "parOperationCode") == 46071;
  const bool service2 = Read(ctx, "parOperationCode") == 847;
  const bool service3 = Read(ctx, "parOperationCode") == 586;
  const bool service4 = Read(ctx, "parOperationCode") == 473;
  return factory || printing || service1 || service2 || service3 || service4;
}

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
