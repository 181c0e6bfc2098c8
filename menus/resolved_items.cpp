/*
 * Supplies the resolver callbacks that menu items carry. Each asks the shared reference helpers
 * for one array element or collection member and returns its ItemRef, or logs an error and returns
 * null when nothing resolves.
 */
#include "menus/resolved_items.h"

#include <string>
#include <string_view>

#include "common/reference_text.h"
#include "host/host_error.h"
#include "host/kernel.h"
#include "host/structure_defs.h"

namespace gnx::menus {

namespace {

constexpr std::string_view kMenuSource = "5D/4A/0401/KrtMenu60x010400.dd";
// The element stands in the WHG-mode and the normal branch of the source.
constexpr int kHartVarLineWhg = 727;
constexpr int kHartVarLineNormal = 741;
constexpr int kHartVarColumn = 18;

host::Ptr<host::ItemRef> DtmDataMember(const common::BuildContext& ctx, const std::string& member) {
  const std::string collection = "DTMData";
  auto resolved = common::ResolveMember(ctx, collection, member);
  // For member TAG the failure text starts with DTMData.TAG: and the caller gets null.
  if (!resolved) {
    common::LogError(ctx,
                     collection + "." + member + ": " + std::string(common::kEvaluatesToNothing));
    return nullptr;
  }
  return resolved->Ref();
}

}  // namespace

host::Ptr<host::ItemRef> HartVarElement1(const common::BuildContext& ctx, Conditions& when) {
  auto resolved = common::ResolveElement(ctx, "hart_var", 1);
  if (!resolved) {
    const int line = when.Holds(When::kWhgMode) ? kHartVarLineWhg : kHartVarLineNormal;
    common::LogError(ctx, common::ReferenceErrorText(kMenuSource, line, kHartVarColumn,
                                                     common::kEvaluatesToNothing));
    return nullptr;
  }
  return resolved->Ref();
}

host::Ptr<host::ItemRef> DtmDataTag(const common::BuildContext& ctx, Conditions&) {
  return DtmDataMember(ctx, "TAG");
}

host::Ptr<host::ItemRef> DtmDataAddress(const common::BuildContext& ctx, Conditions&) {
  return DtmDataMember(ctx, "ADDRESSNr");
}

}  // namespace gnx::menus
