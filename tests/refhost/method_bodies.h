// Method bodies of the tests' own. The description's builders are used for
// everything else; the methods below run the body a test puts into Bodies()
// under their name (and nothing when it puts none).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/builders.h"
#include "host/kernel.h"
#include "server/builder_catalog.h"

namespace gnx::testing {

using BodyFn = std::function<void(const common::MethodRun&, host::IBuiltins&)>;

inline std::map<std::string, BodyFn>& Bodies() {
  static std::map<std::string, BodyFn> bodies;
  return bodies;
}

// Registered method names whose bodies the tests supply.
inline constexpr const char* kTestMethods[] = {
    "read_MaxDist", "Restart_Device", "ReadTableFromDevice_StdLin",
    "abort_ReadTableFromDevice_StdLin", "abort_WriteTableToDevice_StdLin"};

inline const common::BuilderSet& BuildersWithTestBodies() {
  static const common::BuilderSet set = [] {
    common::BuilderSet s = server::BuilderCatalog();
    for (const char* name : kTestMethods) {
      s.methods[name].body = [](const common::MethodRun& run) {
        auto it = Bodies().find(run.name);
        if (it == Bodies().end()) return;
        auto builtins = run.ctx.Model().GetBuiltins(run.obj, run.name);
        it->second(run, host::Need(builtins, "built-ins"));
      };
    }
    return s;
  }();
  return set;
}

// The abort check of a method: true when the body must end now. With the flag
// set outside an abort method, the registered abort methods run first.
inline bool AbortCheck(const common::MethodRun& run, host::IBuiltins& b) {
  if (!b.GetAbortFlag() || run.inAbort) return false;
  auto list = b.AbortMethods();
  for (std::int32_t i = 1; i <= list->Count(); ++i) run.runMethod(list->Item(i)->Name(), true);
  return true;
}

}  // namespace gnx::testing
