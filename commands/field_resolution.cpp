/*
 * Resolves member and element fields through the kernel each time a command is built. On failure,
 * the reason goes to the component model's error log, prefixed with the field's source position,
 * and null is returned so the field keeps its place without a reference.
 */
#include "commands/field_resolution.h"

#include <string>

#include "common/reference_text.h"

namespace gnx::commands {

namespace {

void LogError(const common::BuildContext& ctx, const Position& at, std::string_view message) {
  common::LogError(ctx, common::ReferenceErrorText(at.path, at.line, at.column, message));
}

}  // namespace

host::Ptr<host::ItemRef> ResolvePrimaryMember(const common::BuildContext& ctx,
                                              std::string_view member, const Position& at) {
  host::Ptr<host::ItemHandle> item;
  // The primary variable is element 1 of the dynamic_variables array, and the member is looked up
  // in that element's collection.
  if (auto element = common::ResolveElement(ctx, "dynamic_variables", 1)) {
    // An element that is no collection has no members.
    if (auto collection = element->AsCollection()) {
      item = ctx.Kernel().ResolveMember(collection, std::string(member));
    }
  } else {
    LogError(ctx, at, common::kEvaluatesToNothing);
  }
  if (!item) {
    LogError(ctx, at, common::kEvaluatesToNothing);
    return nullptr;
  }
  auto ref = item->Ref();
  // Only a reference of the variable kind is accepted; any other kind is logged and dropped.
  if (host::Need(ref, "ItemRef").GetKind() != host::kind::kVariable) {
    LogError(ctx, at, common::kMustEvaluateToVariable);
    return nullptr;
  }
  return ref;
}

host::Ptr<host::ItemRef> ResolveSelectedElement(const common::BuildContext& ctx,
                                                std::string_view array,
                                                std::string_view index_variable,
                                                const Position& at) {
  // Read afresh on each build, so the selected element follows the index variable's current value:
  // a value of 3 selects element 3.
  const auto index =
      static_cast<std::int32_t>(common::CurrentValue(ctx, std::string(index_variable)).AsInteger());
  auto element = common::ResolveElement(ctx, std::string(array), index);
  if (!element) {
    LogError(ctx, at, common::kEvaluatesToNothing);
    return nullptr;
  }
  // Unlike a member, the element's reference is returned whatever its kind.
  return element->Ref();
}

}  // namespace gnx::commands
