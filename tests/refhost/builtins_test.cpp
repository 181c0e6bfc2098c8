/*
 * Tests the built-ins a method body is given while a MethodSession runs it: values the run
 * assigns, SaveValues, read widths, name errors, the reaction set-ups that decide whether a send
 * aborts, status bytes, prompts, abort methods and nested runs. Each test registers a body under a
 * method name in Bodies(); the RefHost, built with the test-body builders, runs that body when the
 * session runs the method, and sends go to a ScriptedLink that answers or fails them as scripted.
 * The session returns a RunRecord whose calls, saved values, aborted flag and abort methods the
 * tests check against the kernel's values afterwards.
 */
#include "refhost/ref_builtins.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host_error.h"
#include "refhost/method_session.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_link.h"
#include "tests/refhost/method_bodies.h"
#include "tests/support/trace_match.h"

namespace gnx::refhost {
namespace {

using host::VarValue;
using testing::AbortCheck;
using testing::Bodies;
using testing::BodyFn;
using Saved = std::vector<std::pair<std::string, VarValue>>;
using Lines = std::vector<std::string>;

// Method names the host has registered; the two abort names are the ones AddAbortMethod accepts,
// while a differently cased spelling is refused.
constexpr const char* kMain = "ReadTableFromDevice_StdLin";
constexpr const char* kAbortRead = "abort_ReadTableFromDevice_StdLin";
constexpr const char* kAbortWrite = "abort_WriteTableToDevice_StdLin";

// Prefixes each recorded call with the method whose run made it, so calls made by abort methods or
// nested runs can be told apart within one record.
Lines Texts(const RunRecord& record) {
  Lines out;
  for (const auto& call : record.calls) out.push_back(call.method + ": " + CallText(call));
  return out;
}

class Builtins : public ::testing::Test {
 protected:
  // Bodies() is not owned by the fixture, so it is cleared here to keep one test's bodies from
  // running in the next.
  void TearDown() override { Bodies().clear(); }

  // Registers the body under the name, replacing any earlier body, then runs that method through
  // the fixture's session.
  RunRecord Run(const std::string& name, BodyFn body) {
    Bodies()[name] = std::move(body);
    return session.Run(name);
  }

  // Members are built in declaration order, and the session takes the host and the link, so these
  // two must stay declared above it.
  RefHost host{{.builders = &testing::BuildersWithTestBodies()}};
  std::shared_ptr<ScriptedLink> link = std::make_shared<ScriptedLink>();
  MethodSession session{host, link};
};

// ---- Values

TEST_F(Builtins, AssignmentsStayPendingInTheRunAndAreDroppedUnsaved) {
  // The kernel's value is 5; everything the body does stays pending in the run, which the checks
  // after the run confirm.
  host.kernel->SetValue("parOperationCode", 5);
  const VarValue media_before = host.kernel->Value("parMediaType");
  auto record = Run("read_MaxDist", [&](const auto&, host::IBuiltins& b) {
    // The built-ins handed to a body also implement IBuiltins2.
    EXPECT_NE(dynamic_cast<host::IBuiltins2*>(&b), nullptr);
    EXPECT_EQ(b.GetInt("parOperationCode"), 5);
    EXPECT_EQ(b.PutInt("parOperationCode", 658), 0);
    EXPECT_EQ(b.GetInt("parOperationCode"), 658);  // the run sees its own assignment
    EXPECT_EQ(b.Assign("parMediaType", "parOperationCode"), 0);
    EXPECT_EQ(b.GetLong("parMediaType"), 658);  // what the run sees, not the host's 5
    EXPECT_EQ(host.kernel->Value("parOperationCode"), VarValue(5));
  });
  // The run never called SaveValues, so both kernel values are as before and nothing is recorded
  // as saved.
  EXPECT_EQ(host.kernel->Value("parOperationCode"), VarValue(5));
  EXPECT_EQ(host.kernel->Value("parMediaType"), media_before);
  EXPECT_TRUE(record.saved.empty());
}

// Each SaveValues writes every pending value to the kernel at once; values put after the last save
// are dropped when the run ends.
TEST_F(Builtins, SaveValuesMakesEveryPendingValuePermanent) {
  const VarValue lin_before = host.kernel->Value("parLinearisation");
  auto record = Run("read_MaxDist", [&](const auto&, host::IBuiltins& b) {
    b.PutInt("parOperationCode", 1);
    b.PutFloat("parFilterConstMin", 0.1f);
    b.PutInt("parOperationCode", 658);  // replaces the pending 1
    EXPECT_EQ(b.SaveValues(), 0);
    EXPECT_EQ(host.kernel->Value("parOperationCode"), VarValue(658));
    b.PutLong("parMediaType", 3);
    b.PutLong("parOperationCode", 473);
    b.SaveValues();
    b.PutInt("parLinearisation", 9);  // never saved
  });
  // Single precision widened exactly, not the nearest double of 0.1.
  const VarValue single(static_cast<double>(0.1f));
  // One entry per name, kept where the name was first saved and holding its last saved value:
  // parOperationCode was saved as 658, then as 473, and stays first with 473.
  EXPECT_EQ(record.saved, (Saved{{"parOperationCode", VarValue(473)},
                                 {"parFilterConstMin", single},
                                 {"parMediaType", VarValue(3)}}));
  // The kernel holds the float widened to double, which differs from the double literal 0.1.
  EXPECT_EQ(host.kernel->Value("parFilterConstMin"), single);
  EXPECT_NE(host.kernel->Value("parFilterConstMin"), VarValue(0.1));
  EXPECT_EQ(host.kernel->Value("parOperationCode"), VarValue(473));
  EXPECT_EQ(host.kernel->Value("parLinearisation"), lin_before);
}

// Each read builtin converts the stored value to its own width: GetInt wraps to 16 bits and
// GetLong to 32, reals are cut toward zero, and GetFloat also parses numeric text.
TEST_F(Builtins, ReadsConvertToTheWidthOfTheirBuiltin) {
  struct Case {
    VarValue stored;
    const char* fn;
    double expected;
  };
  // For example 32768 is 0x8000, which as a 16-bit signed value is -32768, and 2^31 read by
  // GetLong wraps to -2^31.
  const Case cases[] = {
      {70000, "GetInt", 4464},  // 70000 - 65536
      {32768, "GetInt", -32768},
      {-1, "GetInt", -1},
      {2.9, "GetInt", 2},
      {-2.9, "GetInt", -2},
      {std::int64_t{4294967301}, "GetLong", 5},  // 2^32 + 5
      {std::int64_t{2147483648}, "GetLong", -2147483648.0},
      {3, "GetFloat", 3},
      {"12.5", "GetFloat", 12.5},
      {static_cast<double>(0.1f), "GetFloat", static_cast<double>(0.1f)},
  };
  for (const auto& c : cases) {
    // The stored value is set on the kernel before the run, so the read sees it with no pending
    // assignment in between.
    host.kernel->SetValue("parOperationCode", c.stored);
    double got = 0;
    Run("read_MaxDist", [&](const auto&, host::IBuiltins& b) {
      const std::string fn = c.fn;
      got = fn == "GetInt"    ? b.GetInt("parOperationCode")
            : fn == "GetLong" ? b.GetLong("parOperationCode")
                              : b.GetFloat("parOperationCode");
    });
    EXPECT_EQ(got, c.expected) << c.fn << " of " << c.stored.AsText();
  }
}

TEST_F(Builtins, NamesThatAreNoVariableAreHostErrors) {
  using Call = std::function<void(host::IBuiltins&, const std::string&)>;
  // Every read, write and both sides of Assign go through the same name lookup, so each is tried
  // with each bad name.
  const std::pair<const char*, Call> calls[] = {
      {"GetInt", [](auto& b, const auto& n) { b.GetInt(n); }},
      {"GetLong", [](auto& b, const auto& n) { b.GetLong(n); }},
      {"GetFloat", [](auto& b, const auto& n) { b.GetFloat(n); }},
      {"PutInt", [](auto& b, const auto& n) { b.PutInt(n, 1); }},
      {"PutLong", [](auto& b, const auto& n) { b.PutLong(n, 1); }},
      {"PutFloat", [](auto& b, const auto& n) { b.PutFloat(n, 1); }},
      {"Assign to", [](auto& b, const auto& n) { b.Assign(n, "tag"); }},
      {"Assign from", [](auto& b, const auto& n) { b.Assign("parOperationCode", n); }},
  };
  // Unknown, a method's name, and a variable's name in the wrong case.
  for (const std::string bad : {"no_such_variable", "read_MaxDist", "paroperationcode"}) {
    for (const auto& [what, binding] : calls) {
      const Call& call = binding;  // clang 14 cannot capture a structured binding
      try {
        Run("read_MaxDist", [&](const auto&, host::IBuiltins& b) {
          call(b, bad);
          ADD_FAILURE() << "no error";
        });
        // Reaching here means the run finished without a HostError.
        ADD_FAILURE() << what << " " << bad;
      } catch (const host::HostError& e) {
        // The error text quotes the offending name, so it must contain that name in single quotes.
        EXPECT_NE(e.Text().find("'" + bad + "'"), std::string::npos) << what << ": " << e.Text();
      }
    }
  }
  // Not even the failed Assign into parOperationCode left a value in the kernel.
  EXPECT_EQ(host.kernel->Values().count("parOperationCode"), 0u);
}

// ---- Reactions

SendOutcome Rc(std::uint8_t rc, std::uint8_t device_status = 0) {
  return {.replied = true, .commStatus = 0, .responseCode = rc, .deviceStatus = device_status};
}
// A reply whose communication status byte is set; the response code given beside it is carried
// along but, as the cases below show, not judged.
SendOutcome Comm(std::uint8_t comm_status, std::uint8_t rc = 0) {
  return {.replied = true, .commStatus = comm_status, .responseCode = rc, .deviceStatus = 0};
}

// The result of a send is 0 when it went through, 1 when the reaction aborts the run, and 2 when
// an error or status was seen but its reaction lets the run go on.
TEST_F(Builtins, ReactionSetUpsDecideWhetherASendAborts) {
  using SetUp = std::function<void(host::IBuiltins&)>;
  // Each set-up is a closure so that a case can list several, applied in order at the start of its
  // run.
  auto A = [](int m, int r) { return SetUp([=](auto& b) { b.SetReactionA(m, r); }); };
  auto B = [](int m, int r) { return SetUp([=](auto& b) { b.SetReactionB(m, r); }); };
  auto C = [](int r) { return SetUp([=](auto& b) { b.SetReactionC(r); }); };
  auto D = [](int r) { return SetUp([=](auto& b) { b.SetReactionD(r); }); };
  auto E = [](int m, int r) { return SetUp([=](auto& b) { b.SetReactionE(m, r); }); };
  auto F = [](int r) { return SetUp([=](auto& b) { b.SetReactionF(r); }); };
  struct Case {
    const char* what;
    std::vector<SetUp> setUps;
    std::int32_t command;
    std::optional<std::int32_t> transaction;
    std::optional<SendOutcome> answer;  // none: no reply
    std::int32_t result;
    bool aborted;
  };
  const std::optional<SendOutcome> none;
  // Masks select the bits they react to: B(0x10, 1) catches code 16 and aborts, B(0x0F, 1) does
  // not and gives 2; Comm(0x82) under A(0x01, 1) gives 2 since 0x82 & 0x01 is 0.
  const Case cases[] = {
      {"clean", {}, 38, {}, Rc(0), 0, false},
      {"no reply, default D 1", {}, 38, {}, none, 1, true},
      {"no reply, D 0", {D(0)}, 38, {}, none, 2, false},
      {"listed error, default B", {}, 38, {}, Rc(16), 1, true},
      {"listed error, B reaction 0", {B(0xFF, 0)}, 38, {}, Rc(16), 2, false},
      {"error outside B's mask", {B(0x0F, 1)}, 38, {}, Rc(16), 2, false},
      {"error inside B's mask", {B(0x10, 1)}, 38, {}, Rc(16), 1, true},
      {"code the command does not list", {}, 38, {}, Rc(8), 1, true},
      {"unlisted code is no warning", {C(1), B(0xFF, 0)}, 38, {}, Rc(8), 2, false},
      {"warning of type 2, default C 0", {}, 1, {}, Rc(8), 2, false},
      {"warning of type 2, C 1", {C(1)}, 1, {}, Rc(8), 1, true},
      {"warning of type 1, C 1", {C(1)}, 34, {}, Rc(8), 1, true},
      {"warning is not B's", {B(0xFF, 1)}, 34, {}, Rc(8), 2, false},
      {"command not described", {}, 200, {}, Rc(8), 1, true},
      {"busy, default F 1", {B(0xFF, 0)}, 38, {}, Rc(32), 1, true},
      {"delayed response dead, F 0", {F(0)}, 38, {}, Rc(35), 2, false},
      {"36 is no busy code", {F(0)}, 38, {}, Rc(36), 1, true},
      {"comm error, default A", {}, 38, {}, Comm(0x82), 1, true},
      {"comm error outside A's mask", {A(0x01, 1)}, 38, {}, Comm(0x82), 2, false},
      {"comm error, A reaction 0", {A(0x7F, 0)}, 38, {}, Comm(0x82), 2, false},
      {"comm error carries no code", {A(0x7F, 0)}, 38, {}, Comm(0x82, 16), 2, false},
      {"device status, default E", {}, 38, {}, Rc(0, 0x40), 0, false},
      {"device status in E's mask", {E(0x40, 1)}, 38, {}, Rc(0, 0x40), 1, true},
      {"device status, E reaction 0", {E(0x40, 0)}, 38, {}, Rc(0, 0x40), 2, false},
      {"device status outside E's mask", {E(0x01, 1)}, 38, {}, Rc(0, 0x40), 0, false},
      {"E aborts beside a returned error", {B(0xFF, 0), E(0x40, 1)}, 38, {}, Rc(16, 0x40), 1, true},
      {"transaction: error 9 of 175", {}, 175, 2, Rc(9), 1, true},
      {"transaction: warning 8 of 175", {}, 175, 2, Rc(8), 2, false},
  };
  for (const auto& c : cases) {
    // Every case gets its own link and session on the shared host, so one case's scripted answers
    // or failures never reach another.
    auto scripted = std::make_shared<ScriptedLink>();
    if (c.answer) {
      scripted->AnswerWith(c.command, c.answer->responseCode, c.answer->deviceStatus,
                           c.answer->commStatus);
    } else {
      // No answer scripted: the send of this command fails, so the link gives no reply.
      scripted->FailSend({c.command, std::nullopt, 1});
    }
    MethodSession s(host, scripted);
    // The body is registered directly because Run would use the fixture's session, not this
    // case's.
    Bodies()["read_MaxDist"] = [&](const auto&, host::IBuiltins& b) {
      for (const auto& set_up : c.setUps) set_up(b);
      const auto result =
          c.transaction ? b.SendTransaction(c.command, *c.transaction) : b.SendCommand(c.command);
      EXPECT_EQ(result, c.result) << c.what;
    };
    EXPECT_EQ(s.Run("read_MaxDist").aborted, c.aborted) << c.what;
  }
}

TEST_F(Builtins, AbortFlagAndSetUpsBelongToOneRun) {
  // As the expectations below show, the first send of 38 fails, the second is answered and the
  // third, in the second run, fails again.
  link->FailSend(ParseFailRule("38"));
  link->FailSend(ParseFailRule("38@3"));
  auto first = Run("read_MaxDist", [](const auto&, host::IBuiltins& b) {
    EXPECT_EQ(b.SendCommand(38), 1);
    // Once set, the abort flag stays for the rest of the run even after a good reply.
    EXPECT_EQ(b.SendCommand(38), 0);  // answered, but the run stays aborted
    EXPECT_TRUE(b.GetAbortFlag());
    // This set-up, like the abort flag, must not carry over into the next run.
    b.SetReactionD(0);
  });
  EXPECT_TRUE(first.aborted);
  auto second = Run("read_MaxDist", [](const auto&, host::IBuiltins& b) {
    EXPECT_FALSE(b.GetAbortFlag());
    EXPECT_EQ(b.SendCommand(38), 1);  // the default D again
  });
  EXPECT_TRUE(second.aborted);
}

// SendWithStatus writes response code, device status and communication status into as many of the
// three bytes as the object has.
TEST_F(Builtins, SendWithStatusFillsTheBytesItHas) {
  link->AnswerWith(38, 16, 0x40);
  link->AnswerWith(48, 0, 0, 0x82);
  link->FailSend(ParseFailRule("1"));
  auto record = Run("read_MaxDist", [&](const common::MethodRun& run, host::IBuiltins& b) {
    // Reactions of 0 keep every send below from aborting, so each returns 2 and the run goes on to
    // the next call.
    b.SetReactionA(0x7F, 0);
    b.SetReactionB(0xFF, 0);
    b.SetReactionD(0);
    // Builds a status-bytes object of the given size through the run's factory.
    auto bytes = [&](std::int32_t size) {
      auto s = run.ctx.factory.CreateStatusBytes();
      s->SetSize(size);
      return s;
    };
    auto three = bytes(3);
    EXPECT_EQ(b.SendWithStatus(38, three), 2);
    EXPECT_EQ(three->GetByte(0), 16);
    EXPECT_EQ(three->GetByte(1), 0x40);
    EXPECT_EQ(three->GetByte(2), 0);
    // With a communication error the first two bytes become 0 and the third holds 0x82, which the
    // record shows as 130.
    b.SendWithStatus(48, three);  // a communication error: no code, no device status
    // A one-byte object takes only the response code, and an empty one takes nothing, without
    // failing.
    b.SendWithStatus(38, bytes(1));
    b.SendWithStatus(38, bytes(0));
    auto kept = bytes(3);
    kept->SetByte(0, 7);
    EXPECT_EQ(b.SendWithStatus(1, kept), 2);  // no reply: nothing to fill in
    EXPECT_EQ(kept->GetByte(0), 7);
    // A null object is a host error, and that call does not appear among the recorded sends below.
    EXPECT_THROW(b.SendWithStatus(38, nullptr), host::HostError);
  });
  const Lines expected = {
      "SendWithStatus(38, StatusBytes[16,64,0]) -> 2",
      "SendWithStatus(48, StatusBytes[0,0,130]) -> 2",
      "SendWithStatus(38, StatusBytes[16]) -> 2",
      "SendWithStatus(38, StatusBytes[]) -> 2",
      "SendWithStatus(1, StatusBytes[7,0,0]) -> 2",
  };
  // Only the SendWithStatus calls are compared; the set-up calls are also in the record.
  Lines sends;
  for (const auto& call : record.calls) {
    if (call.fn == "SendWithStatus") sends.push_back(CallText(call));
  }
  EXPECT_EQ(sends, expected);
}

TEST_F(Builtins, SendsReadWhatTheRunSeesAndStoreReplies) {
  host.kernel->SetValue("parLinearisation", 2);
  std::optional<VarValue> requested;
  // The hook sees the request's values as the run sees them, so the pending 1 rather than the
  // kernel's 2, and its Store acts as the device's reply.
  link->OnSend([&](std::int32_t, std::optional<std::int32_t>, SendValues& values) {
    requested = values.Get("parLinearisation");
    values.Store("parLinearisation", 0);  // the device refuses the new setting
  });
  auto record = Run("read_MaxDist", [&](const auto&, host::IBuiltins& b) {
    b.PutInt("parLinearisation", 1);
    b.PutInt("parOperationCode", 658);
    b.SendTransaction(175, 1);
    // A stored reply value goes straight to the kernel, without SaveValues.
    EXPECT_EQ(host.kernel->Value("parLinearisation"), VarValue(0));
    EXPECT_EQ(b.GetInt("parLinearisation"), 0);  // the reply replaced the pending 1
    b.SaveValues();
  });
  EXPECT_EQ(requested, VarValue(1));
  // Only parOperationCode is saved: the reply already replaced the pending parLinearisation, so
  // SaveValues had nothing left for it.
  EXPECT_EQ(record.saved, (Saved{{"parOperationCode", VarValue(658)}}));
  EXPECT_EQ(host.kernel->Value("parLinearisation"), VarValue(0));
  // The link logs each send as its command and transaction.
  EXPECT_EQ(link->Log(),
            (std::vector<std::pair<std::int32_t, std::optional<std::int32_t>>>{{175, 1}}));

  // A reply storing into a name that is no variable ends the run with a HostError.
  link->OnSend([](std::int32_t, std::optional<std::int32_t>, SendValues& values) {
    values.Store("no_such_variable", 1);
  });
  EXPECT_THROW(Run("read_MaxDist", [](const auto&, host::IBuiltins& b) { b.SendCommand(38); }),
               host::HostError);
}

// ---- Prompts and abort methods

TEST_F(Builtins, PromptsFollowTheScriptAcrossRunsThenAnswerYes) {
  // The scripted answers are consumed in order across all runs of the session.
  session.SetAnswers({PromptAnswer::kYes, PromptAnswer::kAbort, PromptAnswer::kAbort});
  auto first = Run("read_MaxDist", [&](const common::MethodRun& run, host::IBuiltins& b) {
    b.SetPromptItems(run.ctx.factory.CreateCollection());
    // The first prompt gets yes, returned as 0; the second gets abort, returned as 1, which sets
    // the run's abort flag.
    b.Acknowledge("|en|Go on?", 0);
    b.GetAbortFlag();
    b.Acknowledge("second", 0);
    b.GetAbortFlag();
    b.DisplayResponseStatus(38, 16);
  });
  EXPECT_EQ(Texts(first), (Lines{
                              "read_MaxDist: SetPromptItems(Collection(0))",
                              "read_MaxDist: Acknowledge(\"|en|Go on?\", 0) -> 0",
                              "read_MaxDist: GetAbortFlag() -> false",
                              "read_MaxDist: Acknowledge(\"second\", 0) -> 1",
                              "read_MaxDist: GetAbortFlag() -> true",
                              "read_MaxDist: DisplayResponseStatus(38, 16)",
                          }));
  EXPECT_TRUE(first.aborted);
  // This run takes the last scripted abort; after that every prompt is answered yes.
  auto second = Run("read_MaxDist", [](const auto&, host::IBuiltins& b) {
    EXPECT_EQ(b.Acknowledge("third", 0), 1);   // the last scripted answer
    EXPECT_EQ(b.Acknowledge("fourth", 0), 0);  // script exhausted: yes
    // The abort from the first prompt in this run still stands after the later yes.
    EXPECT_TRUE(b.GetAbortFlag());
  });
  EXPECT_TRUE(second.aborted);
}

// AddAbortMethod returns 0 for a registered method and 1 for an unknown name, a variable or a name
// in the wrong case.
TEST_F(Builtins, AddAbortMethodTakesRegisteredMethodsOnly) {
  Run("read_MaxDist", [](const auto&, host::IBuiltins& b) {
    auto list = b.AbortMethods();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(b.AddAbortMethod(kAbortRead), 0);
    EXPECT_EQ(b.AddAbortMethod("no_such_method"), 1);
    EXPECT_EQ(b.AddAbortMethod("tag"), 1);  // a variable
    EXPECT_EQ(b.AddAbortMethod("Abort_ReadTableFromDevice_StdLin"), 1);
    EXPECT_EQ(b.AddAbortMethod(kAbortWrite), 0);
    // Every call returns the same list object for the run, so additions made through one are seen
    // through the other.
    EXPECT_EQ(b.AbortMethods(), list);  // one list per run
    ASSERT_EQ(list->Count(), 2);
    // The list is indexed from 1, in the order the methods were added.
    EXPECT_EQ(list->Item(1)->Name(), kAbortRead);
    EXPECT_EQ(list->Item(1)->GetKind(), host::kind::kMethod);
    EXPECT_EQ(list->Item(2)->Name(), kAbortWrite);
  });
  // A second run gets a fresh, empty list.
  Run("read_MaxDist", [](const auto&, host::IBuiltins& b) {
    EXPECT_EQ(b.AbortMethods()->Count(), 0);  // a new run starts empty
  });
}

TEST_F(Builtins, NestedRunsKeepTheirOwnPendingValues) {
  host.kernel->SetValue("parOperationCode", 5);
  Bodies()[kAbortRead] = [](const auto&, host::IBuiltins& b) {
    // The nested run reads the kernel, not the outer run's pending values.
    EXPECT_EQ(b.GetInt("parOperationCode"), 5);  // not the outer run's pending 658
    b.PutInt("parMediaType", 2);
    b.SaveValues();
  };
  auto record = Run(kMain, [](const common::MethodRun& run, host::IBuiltins& b) {
    b.PutInt("parOperationCode", 658);
    // Runs the abort method as a nested run inside this one.
    run.runMethod(kAbortRead, true);
    EXPECT_EQ(b.GetInt("parOperationCode"), 658);
  });
  EXPECT_EQ(host.kernel->Value("parOperationCode"), VarValue(5));
  EXPECT_EQ(host.kernel->Value("parMediaType"), VarValue(2));
  // The nested run's save reaches the outer record; the outer pending 658 is dropped when its run
  // ends unsaved.
  EXPECT_EQ(record.saved, (Saved{{"parMediaType", VarValue(2)}}));
  EXPECT_TRUE(record.abortMethods.empty());  // the outer run was not aborted
  EXPECT_FALSE(record.aborted);
  // Each run, outer and nested, is a distinct entry in the session.
  ASSERT_EQ(session.Runs().size(), 2u);
  EXPECT_NE(session.Runs()[0], session.Runs()[1]);
}

TEST_F(Builtins, AnAbortedRunRunsItsAbortMethodsAndTheRecordKeepsCallOrder) {
  // Makes transaction 1 of command 175 fail, which by the default D reaction aborts the main run.
  link->FailSend(ParseFailRule("175/1"));
  Bodies()[kAbortRead] = [](const common::MethodRun& run, host::IBuiltins& b) {
    b.SendCommand(38);
    // AbortCheck lets a body stop early once the run has aborted; here the abort method's own send
    // is answered, so it goes on to save.
    if (AbortCheck(run, b)) return;
    b.SaveValues();
  };
  Bodies()[kAbortWrite] = [](const auto&, host::IBuiltins& b) { b.GetAbortFlag(); };
  const VarValue lin_before = host.kernel->Value("parLinearisation");
  auto record = Run(kMain, [](const common::MethodRun& run, host::IBuiltins& b) {
    b.AddAbortMethod(kAbortRead);
    b.AddAbortMethod(kAbortWrite);
    b.PutInt("parLinearisation", 1);
    b.SendTransaction(175, 1);
    if (AbortCheck(run, b)) return;
    b.SaveValues();
  });
  const std::string m = std::string(kMain) + ": ";
  const std::string r = std::string(kAbortRead) + ": ";
  const std::string w = std::string(kAbortWrite) + ": ";
  // After the main body returns, its abort methods run in the order they were added, each as its
  // own run with the abort flag clear.
  EXPECT_EQ(Texts(record), (Lines{
                               m + "AddAbortMethod(\"abort_ReadTableFromDevice_StdLin\") -> 0",
                               m + "AddAbortMethod(\"abort_WriteTableToDevice_StdLin\") -> 0",
                               m + "PutInt(\"parLinearisation\", 1) -> 0",
                               m + "SendTransaction(175, 1) -> 1",
                               m + "GetAbortFlag() -> true",
                               m + "AbortMethods() -> RefList(2)",
                               r + "SendCommand(38) -> 0",
                               r + "GetAbortFlag() -> false",
                               r + "SaveValues() -> 0",
                               w + "GetAbortFlag() -> false",
                           }));
  EXPECT_EQ(record.abortMethods, (Lines{kAbortRead, kAbortWrite}));
  EXPECT_TRUE(record.aborted);
  // The abort method had nothing pending when it saved, and the main run's pending
  // parLinearisation is dropped.
  EXPECT_TRUE(record.saved.empty());
  EXPECT_EQ(host.kernel->Value("parLinearisation"), lin_before);

  // The same calls in the host's trace, each run with its own built-ins; the
  // host's own work (the abort list, its references) is not traced.
  const auto trace = testing::TraceLines(
      *host.trace,
      {"GetBuiltins", "AddAbortMethod", "SendTransaction", "SendCommand", "SaveValues"});
  // Ids are stripped so the lines compare equal from run to run.
  Lines without_ids;
  for (const auto& line : trace) without_ids.push_back(testing::WithoutIds(line));
  EXPECT_EQ(without_ids,
            (Lines{
                "ComponentModel.GetBuiltins(Collection, \"ReadTableFromDevice_StdLin\")",
                "Builtins.AddAbortMethod(\"abort_ReadTableFromDevice_StdLin\") -> 0",
                "Builtins.AddAbortMethod(\"abort_WriteTableToDevice_StdLin\") -> 0",
                "Builtins.SendTransaction(175, 1) -> 1",
                "ComponentModel.GetBuiltins(Collection, \"abort_ReadTableFromDevice_StdLin\")",
                "Builtins.SendCommand(38) -> 0",
                "Builtins.SaveValues() -> 0",
                "ComponentModel.GetBuiltins(Collection, \"abort_WriteTableToDevice_StdLin\")",
            }));
  // The part before the first dot differs between the main run's first traced call and the abort
  // method's send, so each run got its own built-ins object.
  EXPECT_NE(trace[1].substr(0, trace[1].find('.')), trace[5].substr(0, trace[5].find('.')));
  // No member of the factory appears anywhere in the host's trace.
  for (const auto& member : testing::TraceMembers(*host.trace)) {
    EXPECT_NE(member.rfind("Factory.", 0), 0u) << member;
  }
}

// A body that never ends is stopped by the session once its run has made 100000 built-in calls.
TEST_F(Builtins, ARunawayRunEndsWithAHostErrorAfter100000Calls) {
  try {
    Run("read_MaxDist", [](const auto&, host::IBuiltins& b) {
      for (;;) b.GetAbortFlag();
    });
    FAIL() << "the run did not end";
  } catch (const host::HostError& e) {
    EXPECT_EQ(e.Number(), kRunawayError);
  }
  // The record keeps exactly the calls made before the limit was hit.
  EXPECT_EQ(session.Record().calls.size(), 100000u);
}

TEST_F(Builtins, ASessionGivesBackTheSourceItReplaced) {
  { MethodSession inner(host); }
  auto record = Run("read_MaxDist", [](const auto&, host::IBuiltins& b) { b.GetAbortFlag(); });
  EXPECT_EQ(record.calls.size(), 1u);
}

}  // namespace
}  // namespace gnx::refhost
