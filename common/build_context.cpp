/*
 * Wraps the kernel lookups that builders use. Each lookup makes a fresh ItemRef naming the target
 * with its kind code, asks the kernel, and passes each intermediate result through host::Need, so
 * a null along the way ends the request with the host error. Only ResolveElement and ResolveMember
 * can return null, when the kernel's resolve step finds nothing.
 */
#include "common/build_context.h"

namespace gnx::common {

host::Ptr<host::ItemRef> MakeRef(host::HostFactory& factory, const std::string& name,
                                 std::int32_t kind) {
  auto ref = factory.CreateItemRef();
  host::Need(ref, "ItemRef").SetTarget(name, kind);
  return ref;
}

host::VarValue CurrentValue(const BuildContext& ctx, const std::string& name) {
  // Nothing is cached: every call asks the kernel again, so a value changed since the last read is
  // seen.
  auto def = ctx.Kernel().GetVariable(MakeRef(ctx.factory, name, host::kind::kVariable));
  return host::Need(def, "VariableDef").Value();
}

double Read(const BuildContext& ctx, std::string_view name) {
  return CurrentValue(ctx, std::string(name)).AsNumber();
}

host::Ptr<host::ArrayDef> ArrayView(const BuildContext& ctx, const std::string& name) {
  auto def = ctx.Kernel().GetArray(MakeRef(ctx.factory, name, host::kind::kArray));
  auto handle = host::Need(def, "ArrayDef").Item();
  auto view = host::Need(handle, "ItemHandle").AsArray();
  // The view itself is checked too, so callers may rely on a non-null array view.
  host::Need(view, "AsArray");
  return view;
}

host::Ptr<host::CollectionDef> CollectionView(const BuildContext& ctx, const std::string& name) {
  auto def = ctx.Kernel().GetCollection(MakeRef(ctx.factory, name, host::kind::kCollection));
  auto handle = host::Need(def, "CollectionDef").Item();
  auto view = host::Need(handle, "ItemHandle").AsCollection();
  host::Need(view, "AsCollection");
  return view;
}

host::Ptr<host::ItemHandle> ResolveElement(const BuildContext& ctx, const std::string& name,
                                           std::int32_t index) {
  return ctx.Kernel().ResolveArrayElement(ArrayView(ctx, name), index);
}

host::Ptr<host::ItemHandle> ResolveMember(const BuildContext& ctx, const std::string& name,
                                          const std::string& member) {
  return ctx.Kernel().ResolveMember(CollectionView(ctx, name), member);
}

void LogError(const BuildContext& ctx, const std::string& text) {
  // A missing error log ends the request with the host error instead of losing the message.
  host::Need(ctx.Model().ErrorLog(), "ErrorLog").Add(text);
}

}  // namespace gnx::common
