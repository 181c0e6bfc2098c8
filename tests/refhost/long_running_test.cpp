// A host that runs for long: the definitions its kernel keeps answer as
// fresh builds would, under the same names, and its memory stays flat.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/device_wire.h"
#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"
#include "session/edit_value.h"
#include "session/host_session.h"
#include "tests/support/sanitizers.h"
#include "views/describe_json.h"

#if defined(GNX_ADDRESS_SANITIZER)
// The address sanitizer's runtime counts what it allocated (its header is not
// installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace gnx::refhost {
namespace {

namespace k = host::kind;

// Bytes of heap in use.
std::size_t HeapInUse() {
#if defined(GNX_ADDRESS_SANITIZER)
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

// What the kernel's build of a variable says of it now: handling and the
// value checks' verdict on a text (empty when it fits).
std::string Handling(RefHost& host, const std::string& name) {
  auto def = std::dynamic_pointer_cast<RefVariableDef>(host.kernel->Build(name, k::kVariable));
  std::string out;
  for (const auto& [bit, on] : def->handling) out += std::to_string(bit) + (on ? "+" : "-");
  return out;
}

// Overlays stand in for values while the host checks something: the lock
// code a download opens the device with, the edits before a value, a
// method's pending values. A kept definition reused under one (or one built
// under it and reused after) answers as a fresh build does.
TEST(LongRunningHost, KeptDefinitionsAnswerAsFreshBuildsUnderAnOverlay) {
  RefHost kept(Options(false, true));
  RefHost fresh(Options(false, false));
  const auto variables = kept.kernel->RegisteredNames(k::kVariable);
  device::Transmitter device;
  HostSession kept_session(kept, tools::WireTo(device));
  HostSession fresh_session(fresh, tools::WireTo(device));
  for (RefHost* host : {&kept, &fresh}) {
    host->kernel->SetValue("parOperationCode", std::int64_t{0});
    host->kernel->SetValue("parDistanceUnit", std::int64_t{45});  // m
  }
  for (const auto& name : variables) Handling(kept, name);  // kept, locked

  // The lock-code check of a write, under each code and back.
  std::size_t writable = 0;
  for (std::int64_t code : {658, 586, 0, 473, 658}) {
    for (const auto& name : variables) {
      const bool a = kept_session.Writable(name, host::VarValue(code));
      ASSERT_EQ(a, fresh_session.Writable(name, host::VarValue(code))) << name << " code " << code;
      writable += a ? 1 : 0;
    }
  }
  EXPECT_GT(writable, 0u);
  for (const auto& name : variables) ASSERT_EQ(Handling(kept, name), Handling(fresh, name)) << name;

  // Values that change while one overlay lives, as a method's pending values do.
  std::map<std::string, host::VarValue> pending;
  {
    std::optional<RefKernel::OverlayScope> scopes[2];
    for (int i = 0; i < 2; ++i) {
      scopes[i].emplace(*(i == 0 ? kept : fresh).kernel,
                        [&pending](const std::string& n) -> std::optional<host::VarValue> {
                          const auto it = pending.find(n);
                          if (it == pending.end()) return std::nullopt;
                          return it->second;
                        });
    }
    for (std::int64_t code : {0, 658, 0, 586}) {
      pending["parOperationCode"] = host::VarValue(code);
      pending["parOperationMode"] = host::VarValue(std::int64_t{code == 586 ? 1 : 0});
      for (const auto& name : variables) {
        ASSERT_EQ(Handling(kept, name), Handling(fresh, name)) << name << " code " << code;
      }
    }
  }

  // The value checks: limits in the unit the edits before have chosen.
  struct Check {
    const char* edit;  // NAME=TEXT edited before, or nothing
    const char* name;
    const char* text;
    bool fits;
  } checks[] = {
      {nullptr, "parEmptyCalibration", "15", true},
      {"parDistanceUnit=mm", "parEmptyCalibration", "15000", true},
      {nullptr, "parEmptyCalibration", "25000", false},
      {"parDistanceUnit=ft", "parEmptyCalibration", "65.6", true},
      {nullptr, "parEmptyCalibration", "15000", false},
      {"parDistanceUnit=m", "parEmptyCalibration", "20.5", false},
  };
  for (const auto& name : variables) tools::TypeCode(kept, name);  // kept, in m
  // Checks without a device: what the hosts do not hold is the factory's.
  tools::ValueChecks kept_checks(kept, "en");
  tools::ValueChecks fresh_checks(fresh, "en");
  kept_checks.ReadFactoryDefaults();
  fresh_checks.ReadFactoryDefaults();
  for (const auto& c : checks) {
    if (c.edit != nullptr) {
      const std::string edit(c.edit);
      const auto eq = edit.find('=');
      kept_checks.Edit(edit.substr(0, eq), edit.substr(eq + 1));
      fresh_checks.Edit(edit.substr(0, eq), edit.substr(eq + 1));
    }
    const auto a = kept_checks.Misfit(c.name, c.text);
    EXPECT_EQ(a, fresh_checks.Misfit(c.name, c.text)) << c.name << "=" << c.text;
    EXPECT_EQ(!a.has_value(), c.fits) << c.name << "=" << c.text << ": " << a.value_or("");
  }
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
