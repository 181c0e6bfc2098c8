// The abort check after prompts and sends: abort methods run once each, in
// registration order, as abort runs; the aborted method ends; a run that is
// itself an abort method goes on.
#include <gtest/gtest.h>

#include "methods/method.h"
#include "server/builder_catalog.h"
#include "tests/methods/method_fixture.h"
#include "tests/support/trace_match.h"

namespace gnx {
namespace {

using testing::MethodHost;
using testing::SavedValues;
using testing::Sends;
using testing::Steps;

// The description's builders, with two bodies replaced: "read_MaxDist"
// registers both table abort methods and sends command 38; the read table's
// abort method sends command 42 before it reports.
const common::BuilderSet& TwoAbortMethods() {
  static const common::BuilderSet set = [] {
    common::BuilderSet s = server::BuilderCatalog();
    s.methods["read_MaxDist"].body = [](const common::MethodRun& run) {
      methods::Method m(run);
      m.AddAbortMethod("abort_WriteTableToDevice_StdLin");
      m.AddAbortMethod("abort_ReadTableFromDevice_StdLin");
      if (!m.SendCommand(38)) return;
      m.PutInt("IsOnline", 7);
      m.SaveValues();
    };
    s.methods["abort_ReadTableFromDevice_StdLin"].body = [](const common::MethodRun& run) {
      methods::Method m(run);
      m.AddAbortMethod("abort_WriteTableToDevice_StdLin");
      if (!m.SendCommand(42)) return;
      m.PutInt("DownloadActive", 5);
      m.SaveValues();
    };
    return s;
  }();
  return set;
}

TEST(AbortCheck, AbortMethodsRunOnceInOrderAndTheMethodEnds) {
  MethodHost m({.builders = &TwoAbortMethods()});
  m.link->FailSend({.command = 38});
  m.link->FailSend({.command = 42});
  auto r = m.Run("read_MaxDist");
  EXPECT_TRUE(r.aborted);
  // The abort method's own failed send triggers no further abort method: it
  // goes on and saves.
  EXPECT_EQ(r.abortMethods, (std::vector<std::string>{"abort_WriteTableToDevice_StdLin",
                                                      "abort_ReadTableFromDevice_StdLin"}));
  EXPECT_EQ(m.Value("DownloadActive").AsInteger(), 5);
  EXPECT_EQ(m.Value("IsOnline").AsInteger(), 0);  // nothing after the send ran
  EXPECT_EQ(Sends(r), (std::vector<std::string>{"38", "42"}));
}

TEST(AbortCheck, HostCallsOfTheCheckInOrder) {
  MethodHost m({.builders = &TwoAbortMethods()});
  m.link->FailSend({.command = 38});
  m.host.trace->Clear();
  m.Run("read_MaxDist");
  std::vector<std::string> calls;
  for (const auto& line : testing::TraceLines(
           *m.host.trace, {"GetAbortFlag", "AbortMethods", "Items", "Item", "AsMethod",
                           "GetBuiltins", "GetMethod", "SendCommand"})) {
    calls.push_back(testing::WithoutIds(line));
  }
  const std::vector<std::string> expected = {
      "ComponentModel.GetBuiltins(Collection, \"read_MaxDist\")",
      "Builtins.SendCommand(38) -> 1",
      "Builtins.GetAbortFlag() -> true",
      "Builtins.AbortMethods() -> RefList",
      "RefList.Item(1)",
      "ComponentModel.Items()",
      "ItemList.Item(ItemRef{abort_WriteTableToDevice_StdLin,4})",
      "ItemHandle.AsMethod()",
      "ComponentModel.GetBuiltins(Collection, \"abort_WriteTableToDevice_StdLin\")",
      "RefList.Item(2)",
      "ComponentModel.Items()",
      "ItemList.Item(ItemRef{abort_ReadTableFromDevice_StdLin,4})",
      "ItemHandle.AsMethod()",
      "ComponentModel.GetBuiltins(Collection, \"abort_ReadTableFromDevice_StdLin\")",
      // The abort method's own send, and its check.
      "Builtins.SendCommand(42) -> 0",
      "Builtins.GetAbortFlag() -> false",
      // The list is read again and the kernel asked for each method.
      "Builtins.AbortMethods() -> RefList",
      "RefList.Item(1)",
      "Kernel.GetMethod(ItemRef{abort_WriteTableToDevice_StdLin,4})",
      "RefList.Item(2)",
      "Kernel.GetMethod(ItemRef{abort_ReadTableFromDevice_StdLin,4})",
  };
  EXPECT_EQ(calls, expected);
}

TEST(AbortCheck, InAnAbortRunTheBodyGoesOn) {
  MethodHost m;
  m.link->FailSend({.command = 174, .transaction = 2, .nth = 3});
  host::Ptr<host::Object> obj = m.host.factory->CreateCollection();
  m.host.dataModel->ExecuteMethodBody(m.host.kernel, m.host.componentModel,
                                      "ReadTableFromDevice_StdLin", obj, true);
  const auto& r = m.session.Record();
  EXPECT_TRUE(r.abortMethods.empty());
  EXPECT_EQ(Sends(r).size(), 33U);
  EXPECT_EQ(SavedValues(r, "StatusCallback_StdLin"), (std::vector<std::int64_t>{0, 7, 8}));
}

TEST(AbortCheck, AbortAtThePromptSendsNothing) {
  struct Case {
    std::string method;
    std::string prompt;
    std::string command;
  };
  const std::vector<Case> cases = {
      {"Reset_Config_changed_Flag", "Do you want to reset the 'Config Changed Flag' ?", "38"},
      {"Restart_Device",
       "Attention !   Device will be restarted !\r\n \r\n \r\n Loss of information possible !",
       "42"},
  };
  for (const auto& c : cases) {
    for (auto answer : {refhost::PromptAnswer::kYes, refhost::PromptAnswer::kAbort}) {
      MethodHost m;
      m.session.SetAnswers({answer});
      auto r = m.Run(c.method);
      const bool yes = answer == refhost::PromptAnswer::kYes;
      EXPECT_EQ(r.aborted, !yes) << c.method;
      EXPECT_EQ(Sends(r), yes ? std::vector<std::string>{c.command} : std::vector<std::string>{})
          << c.method;
      const auto steps = Steps(r);
      ASSERT_GE(steps.size(), 2U);
      EXPECT_EQ(steps[0], "SetPromptItems(Collection(0))") << c.method;
      EXPECT_EQ(steps[1], "Acknowledge(" + refhost::ValueText(host::VarValue(c.prompt)) + ", 0)")
          << c.method;
    }
  }
}

}  // namespace
}  // namespace gnx
