#include "common/build_context.h"

namespace gnx::common {

host::Ptr<host::ItemRef> MakeRef(host::HostFactory& factory, const std::string& name,
                                 std::int32_t kind) {
  auto ref = factory.CreateItemRef();
  host::Need(ref, "ItemRef").SetTarget(name, kind);
  return ref;
}

host::VarValue CurrentValue(const BuildContext& ctx, const std::string& name) {
  auto def = ctx.Kernel().GetVariable(MakeRef(ctx.factory, name, host::kind::kVariable));
  return host::Need(def, "VariableDef").Value();
}

}  // namespace gnx::common
