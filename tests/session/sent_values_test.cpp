// Over every write command of the description: an edit, made without an
// upload on a device configured away from the factory, sends only values the
// host read from that device, was given by the user, or wrote before; the
// values a command carries besides the edited one reach the device as it
// held them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "link/device_wire.h"
#include "session/transfer_routes.h"
#include "tests/session/online_fixture.h"

namespace gnx::testing {
namespace {

using refhost::ValueState;

void Configure(device::Transmitter& d) {
  d.SetValue("parOperationCode", 658);  // the user may write
  d.SetValue("tag", "TANK 7");
  d.SetValue("descriptor", "SILO NORTH");
  d.SetValue("date", "2024-05-17");
  d.SetValue("message", "CHECKED BY HAND");
}

// One variable of every (command, transaction) that writes: the first in
// registration order.
std::map<std::pair<std::int32_t, std::int32_t>, std::string> OnePerWriteCommand() {
  refhost::RefHost host;
  const refhost::TransferRoutes routes(host);
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> out;
  for (const auto& name : host.kernel->RegisteredNames(host::kind::kVariable)) {
    if (const auto route = routes.WriteRoute(name)) {
      out.emplace(std::pair(route->command, route->transaction), name);
    }
  }
  return out;
}

TEST(SentValues, EveryWriteCommandSendsOnlyWhatTheHostKnows) {
  const auto commands = OnePerWriteCommand();
  ASSERT_GE(commands.size(), 5U);
  for (const auto& [command, variable] : commands) {
    SCOPED_TRACE(std::to_string(command.first) + "/" + std::to_string(command.second) + " " +
                 variable);
    Online online(Configure);
    const auto device_before = online.device.Values();
    const auto value = online.device.Value(variable);
    if (!value) continue;  // a value of the host alone
    const auto result = online.session.Edit(variable, *value);
    bool sent_for_edit = false;
    for (const auto& step : online.session.Steps()) {
      if (step.kind != refhost::SessionStep::Kind::kCommand || !step.method.empty()) continue;
      ASSERT_EQ(step.sent.size(), step.sentStates.size());
      for (std::size_t i = 0; i < step.sent.size(); ++i) {
        const auto state = step.sentStates[i];
        EXPECT_TRUE(state == ValueState::kRead || state == ValueState::kGiven ||
                    state == ValueState::kWritten || state == ValueState::kLoaded ||
                    state == ValueState::kRefused)
            << "command " << step.command << " sent " << step.sent[i] << " "
            << refhost::StateName(state);
      }
      sent_for_edit = sent_for_edit || step.command == command.first;
    }
    for (const auto& w : result.writes) {
      EXPECT_NE(w.result, refhost::WriteReport::Result::kCarriedNotRead) << w.carried;
    }
    // Written back as the device held it: the device is unchanged but for
    // what its own bookkeeping counts.
    if (sent_for_edit) {
      for (const auto& [name, before] : device_before) {
        if (name == "tag" || name == "descriptor" || name == "date" || name == "message") {
          EXPECT_EQ(online.device.Value(name)->AsText(), before.AsText()) << name;
        }
      }
    }
  }
}

// A value the command carries that cannot be read first keeps the write
// from being sent at all.
TEST(SentValues, AWriteWhoseCarriedValueCannotBeReadIsNotSent) {
  Online online(Configure);
  // Every read of command 13 (tag, descriptor, date) is answered busy.
  for (int nth = 1; nth <= 8; ++nth) {
    online.session.Master().Inject(
        refhost::Fault{.rule = {.command = 13, .transaction = std::nullopt, .nth = nth},
                       .kind = refhost::FaultKind::kBusy});
  }
  const auto result = online.session.Edit("descriptor", host::VarValue(std::string("HELLO")));
  EXPECT_TRUE(result.refused);
  ASSERT_FALSE(result.writes.empty());
  EXPECT_EQ(result.writes.front().result, refhost::WriteReport::Result::kCarriedNotRead);
  for (const auto& step : online.session.Steps()) {
    EXPECT_NE(step.command, 18) << "the write went out";
  }
  EXPECT_EQ(online.Device("descriptor").AsText(), "SILO NORTH");
}

}  // namespace
}  // namespace gnx::testing
