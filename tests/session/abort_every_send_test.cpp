// A connection that breaks at any send of any method: the method ends
// through its abort, runs the abort methods it registered up to then, and
// makes nothing it had pending permanent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "server/registry.h"
#include "tests/session/online_fixture.h"

namespace gnx::testing {
namespace {

bool IsSend(const refhost::BuiltinCall& call) {
  return call.fn == "SendCommand" || call.fn == "SendTransaction" || call.fn == "SendWithStatus";
}

// A device that lets every write through and a host whose values make the
// methods take their longest paths.
void Prepare(device::Transmitter& d) { ASSERT_TRUE(d.SetValue("parOperationCode", 658)); }
void PrepareHost(Online& o) { o.host.kernel->SetValue("parStartMappingRecord", 1); }

TEST(AbortAtEverySend, EveryMethodEndsCleanlyWhereverItsConnectionBreaks) {
  std::map<std::string, std::size_t> sends_of;
  for (auto method_name : server::MethodNames()) {
    const std::string method(method_name);
    std::vector<std::pair<std::int32_t, std::optional<std::int32_t>>> sends;
    {
      Online clean(Prepare);
      PrepareHost(clean);
      const auto record = clean.session.RunMethod(method);
      ASSERT_FALSE(record.aborted) << method;
      sends = clean.session.Script().Log();
    }
    sends_of[method] = sends.size();
    for (std::size_t k = 0; k < sends.size(); ++k) {
      const auto [command, transaction] = sends[k];
      refhost::FailRule rule{command, transaction, 0};
      for (std::size_t i = 0; i <= k; ++i) {
        if (sends[i].first == command && (!transaction || sends[i].second == transaction)) {
          ++rule.nth;
        }
      }
      Online o(Prepare);
      PrepareHost(o);
      o.session.Script().FailSend(rule);
      refhost::RunRecord record;
      ASSERT_NO_THROW(record = o.session.RunMethod(method)) << method << " send " << k;
      EXPECT_TRUE(record.aborted) << method << " send " << k;

      // The calls of the method itself up to the failed send, and after it.
      std::vector<std::string> registered;
      std::size_t sends_seen = 0;
      bool after = false;
      for (const auto& call : record.calls) {
        if (call.method != method) continue;
        if (after) {
          EXPECT_FALSE(IsSend(call)) << method << " sent after send " << k << " failed";
          EXPECT_NE(call.fn, "SaveValues") << method << " saved after send " << k << " failed";
          continue;
        }
        if (call.fn == "AddAbortMethod") {
          registered.push_back(std::get<host::VarValue>(call.args[0]).AsText());
        }
        if (IsSend(call) && sends_seen++ == k) after = true;
      }
      EXPECT_TRUE(after) << method << " send " << k;
      EXPECT_EQ(record.abortMethods, registered) << method << " send " << k;
    }
  }
  // The clean runs took their longest paths: every table point was sent.
  EXPECT_EQ(sends_of["ReadTableFromDevice_StdLin"], 33u);
  EXPECT_EQ(sends_of["WriteTableToDevice_StdLin"], 38u);
  EXPECT_EQ(sends_of["__GNX__pre_upload"], 32u);
  EXPECT_EQ(sends_of["__GNX__post_download"], 36u);
  EXPECT_EQ(sends_of["post_read_parStartMappingRecord"], 1u);
}

}  // namespace
}  // namespace gnx::testing
