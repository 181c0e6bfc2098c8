// What every builder receives besides the definition it fills: the host's
// kernel and component model of the request and the factory for new host
// objects. A builder reaches the kernel and the component model only through
// Kernel() and Model(), so a missing one ends the request with the host error.
#pragma once

#include <string>
#include <string_view>

#include "host/factory.h"
#include "host/host_error.h"
#include "host/kernel.h"

namespace gnx::common {

struct BuildContext {
  host::Ptr<host::IKernel> kernel;
  host::Ptr<host::IComponentModel> model;
  host::HostFactory& factory;

  host::IKernel& Kernel() const { return host::Need(kernel, "Kernel"); }
  host::IComponentModel& Model() const { return host::Need(model, "ComponentModel"); }
};

// A new ItemRef naming `name` with the kind code `kind`.
host::Ptr<host::ItemRef> MakeRef(host::HostFactory& factory, const std::string& name,
                                 std::int32_t kind);

// The current value of variable `name`, read afresh through the kernel:
// GetVariable(ItemRef(name, 0)).Value.
host::VarValue CurrentValue(const BuildContext& ctx, const std::string& name);
// The same as a number.
double Read(const BuildContext& ctx, std::string_view name);

// The array view of array `name` as the kernel hands it out now:
// GetArray(ItemRef(name, 8)), its Item handle, AsArray. Never Nothing.
host::Ptr<host::ArrayDef> ArrayView(const BuildContext& ctx, const std::string& name);
// The same for collection `name`: GetCollection(ItemRef(name, 9)), Item, AsCollection.
host::Ptr<host::CollectionDef> CollectionView(const BuildContext& ctx, const std::string& name);

// The item behind element `index` of array `name`, or Nothing when there is none.
host::Ptr<host::ItemHandle> ResolveElement(const BuildContext& ctx, const std::string& name,
                                           std::int32_t index);
// The item behind member `member` of collection `name`, or Nothing when there is none.
host::Ptr<host::ItemHandle> ResolveMember(const BuildContext& ctx, const std::string& name,
                                          const std::string& member);

// Adds `text` to the component model's error log.
void LogError(const BuildContext& ctx, const std::string& text);

}  // namespace gnx::common
