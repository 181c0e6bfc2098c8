// A host that runs for long: the definitions its kernel keeps answer as
// fresh builds would, under the same names, and its memory stays flat.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "refhost/ref_host.h"
#include "tools/describe_json.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime counts what it allocated (its header is not
// installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace gnx::refhost {
namespace {

namespace k = host::kind;

// Bytes of heap in use.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

RefHostOptions Options(bool trace, bool keep) {
  RefHostOptions o;
  o.trace = trace;
  o.keepDefinitions = keep;
  return o;
}

// Every variable and command described, in registration order.
std::vector<std::string> DescribeItems(RefHost& host) {
  std::vector<std::string> out;
  for (const auto& name : host.kernel->RegisteredNames(k::kVariable)) {
    out.push_back(tools::DescribeVariable(host, name).dump());
  }
  for (const auto& name : host.kernel->RegisteredNames(k::kCommand)) {
    out.push_back(tools::DescribeCommand(host, name).dump());
  }
  return out;
}

// Changes made one after the other, each a value the attributes of many
// items depend on (units, lock, WHG mode, online state, decimals, shape).
const std::vector<std::pair<std::string, host::VarValue>> kChanges = {
    {"parDistanceUnit", std::int64_t{44}},   {"parOperationCode", std::int64_t{658}},
    {"parNoOfDecimals", std::int64_t{1}},    {"parOperationMode", std::int64_t{1}},
    {"IsOnline", std::int64_t{0}},           {"parTankShape", std::int64_t{2}},
    {"parOperationCode", std::int64_t{586}}, {"parDistanceUnit", std::int64_t{45}},
};

TEST(LongRunningHost, KeptDefinitionsAnswerAsFreshBuildsAfterEveryChange) {
  RefHost kept(Options(false, true));
  RefHost fresh(Options(false, false));
  for (std::size_t step = 0; step <= kChanges.size(); ++step) {
    if (step > 0) {
      const auto& [name, value] = kChanges[step - 1];
      kept.kernel->SetValue(name, value);
      fresh.kernel->SetValue(name, value);
    }
    const auto a = DescribeItems(kept);
    const auto b = DescribeItems(fresh);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i], b[i]) << "after change " << step;
    }
  }
  EXPECT_GT(kept.kernel->KeptDefinitions(), 300u);
  EXPECT_EQ(fresh.kernel->KeptDefinitions(), 0u) << "a host that keeps nothing builds afresh";
}

TEST(LongRunningHost, KeptDefinitionsLeaveTheTraceAsFreshBuildsDo) {
  // Object numbers of the definitions the kernel hands out appear in the
  // trace: a kept definition counts the numbers its build would have used.
  RefHost kept(Options(true, true));
  RefHost fresh(Options(true, false));
  for (RefHost* host : {&kept, &fresh}) {
    DescribeItems(*host);
    host->kernel->SetValue("parDistanceUnit", std::int64_t{44});
    DescribeItems(*host);
  }
  const auto a = kept.trace->Entries();
  const auto b = fresh.trace->Entries();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].ToString(), b[i].ToString()) << i;
}

// Ten whole describes in one host use no more memory than one: the trace,
// when it records, is cleared per request; kept definitions are bounded by
// the items.
TEST(LongRunningHost, RepeatedDescribeKeepsItsMemoryFlat) {
  for (bool trace : {false, true}) {
    RefHost host(Options(trace, true));
    auto pass = [&host] {
      host.trace->Clear();
      return tools::DescribeAll(host, "").dump().size();
    };
    ASSERT_GT(pass(), 0u);
    const std::size_t after_one = HeapInUse();
    for (int i = 0; i < 9; ++i) pass();
    const std::size_t after_ten = HeapInUse();
    EXPECT_LE(after_ten, after_one + after_one / 10)
        << "trace " << trace << ": " << after_one << " bytes after one pass, " << after_ten
        << " after ten";
  }
}

}  // namespace
}  // namespace gnx::refhost
