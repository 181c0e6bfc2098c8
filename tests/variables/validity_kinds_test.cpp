// Every variable has a validity procedure, and the procedures fall into the
// four kinds the description has: untouched, always valid, never valid and
// conditional (true written first, then the rule's result).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "server/registry.h"

namespace gnx::variables {
namespace {

std::string KindOf(const std::vector<std::string>& writes) {
  if (writes.empty()) return "untouched";
  if (writes == std::vector<std::string>{"true"}) return "always";
  if (writes == std::vector<std::string>{"false"}) return "never";
  if (writes.size() == 2 && writes[0] == "true") return "conditional";
  return "unexpected";
}

TEST(ValidityKinds, EveryVariableHasAProcedureOfOneOfTheFourKinds) {
  refhost::RefHost host;
  std::map<std::string, int> counts;
  for (auto name : server::VariableNames()) {
    const std::string n(name);
    auto def = host.NewVariable(n);
    host.trace->Clear();
    host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, n, def);
    std::vector<std::string> writes;
    for (const auto& e : host.trace->Entries()) {
      if (e.member == "SetValidity") writes.push_back(e.args);
    }
    const auto kind = KindOf(writes);
    EXPECT_NE(kind, "unexpected") << n;
    ++counts[kind];
  }
  EXPECT_EQ(counts["untouched"], 138);
  EXPECT_EQ(counts["always"], 66);
  EXPECT_EQ(counts["never"], 1);
  EXPECT_EQ(counts["conditional"], 122);
}

}  // namespace
}  // namespace gnx::variables
