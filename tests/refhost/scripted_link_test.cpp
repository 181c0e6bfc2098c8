/*
 * Tests ParseFailRule and ScriptedLink. ParseFailRule reads the text CMD[/TRANS][@N] into a
 * FailRule of command, optional transaction and count, with a count of 1 when @N is left out, and
 * throws std::invalid_argument for any other text. The parsed rules go to FailSend. Each Send is
 * then checked against them, answered as AnswerWith scripted it or with a default outcome, logged,
 * and passed to the OnSend hook. MapValues is the SendValues store that the hook reads and writes.
 */
#include "refhost/scripted_link.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace gnx::refhost {
namespace {

class MapValues : public SendValues {
 public:
  host::VarValue Get(const std::string& name) override { return values[name]; }
  void Store(const std::string& name, const host::VarValue& v) override { values[name] = v; }
  // No value is ever pending in this store.
  std::optional<host::VarValue> Pending(const std::string&) override { return std::nullopt; }
  std::map<std::string, host::VarValue> values;
};

TEST(FailRuleText, ReadsCommandTransactionAndCount) {
  const std::pair<const char*, FailRule> good[] = {
      {"38", {38, std::nullopt, 1}},
      {"0", {0, std::nullopt, 1}},
      {"175/2", {175, 2, 1}},
      {"175/0@3", {175, 0, 3}},
      {"65535@1", {65535, std::nullopt, 1}},
      {"38@2147483647", {38, std::nullopt, 2147483647}},
      {"038/007@02", {38, 7, 2}},
  };
  // Leading zeros are read as decimal, so "038/007@02" gives 38, 7 and 2; 65535 and 2147483647 are
  // the largest accepted command and count.
  for (const auto& [text, rule] : good) EXPECT_EQ(ParseFailRule(text), rule) << text;
}

TEST(FailRuleText, RejectsAnythingElseWithAClearMessage) {
  // Rejected are spaces, signs, hex, an empty part, a count of 0, an out-of-range number, a
  // repeated / or @, and @ placed before /.
  for (const std::string bad : {"",       "x",      "38x",
                                " 38",    "38 ",    "+38",
                                "-1",     "65536",  "99999999999999999999",
                                "38/",    "/1",     "38/-1",
                                "38/1/2", "38/x",   "38/99999999999",
                                "38@",    "@2",     "38@0",
                                "38@-1",  "38@1@2", "38@2/1",
                                "38/1@",  "0x26"}) {
    try {
      ParseFailRule(bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const std::invalid_argument& e) {
      const std::string message = e.what();
      // The message must quote the input and show the expected format, all on a single line.
      EXPECT_NE(message.find("'" + bad + "'"), std::string::npos) << message;
      EXPECT_NE(message.find("CMD[/TRANS][@N]"), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST(ScriptedLink, TheNthMatchingSendFailsOnce) {
  ScriptedLink link;
  // This rule fails only the second send of 175 with transaction 2; sends with another or no
  // transaction do not count toward it.
  link.FailSend(ParseFailRule("175/2@2"));
  link.FailSend(ParseFailRule("38"));
  link.FailSend(ParseFailRule("48@2"));  // without a transaction every send of 48 counts
  link.FailSend(ParseFailRule("3"));
  // Send 11 (command 3, transaction 0) matches both "3" and "3/0". It fails once and uses up both
  // rules, so send 12 gets its reply.
  link.FailSend(ParseFailRule("3/0"));  // two rules on the same send
  struct Send {
    std::int32_t command;
    std::optional<std::int32_t> transaction;
    bool replied;
  };
  const Send sends[] = {
      {175, 2, true},           {175, 1, true}, {175, std::nullopt, true},
      {175, 2, false},          {175, 2, true}, {38, 1, false},
      {38, std::nullopt, true}, {48, 1, true},  {48, std::nullopt, false},
      {48, std::nullopt, true}, {3, 0, false},  {3, 0, true},
  };
  MapValues values;
  std::size_t n = 0;
  // Traced against the rules, sends 4, 6, 9 and 11 fail, and every other send is answered.
  for (const auto& s : sends) {
    ++n;
    EXPECT_EQ(link.Send(s.command, s.transaction, values).replied, s.replied) << "send " << n;
  }
  EXPECT_EQ(link.SendCount(), n);
  ASSERT_EQ(link.Log().size(), n);
  // Failed sends are logged as well, and the third entry keeps its missing transaction.
  EXPECT_EQ(link.Log()[2], (std::pair<std::int32_t, std::optional<std::int32_t>>{175, {}}));
}

TEST(ScriptedLink, AnswersAsScriptedAndLetsTheHookStoreReplies) {
  ScriptedLink link;
  link.AnswerWith(38, 16, 0x40);
  link.FailSend(ParseFailRule("175"));
  std::vector<std::int32_t> hooked;
  link.OnSend([&](std::int32_t command, std::optional<std::int32_t>, SendValues& v) {
    hooked.push_back(command);
    v.Store("parLinearisation", v.Get("parLinearisation").AsInteger() + 1);
  });
  MapValues values;
  EXPECT_EQ(link.Send(1, std::nullopt, values), SendOutcome{});  // unscripted: success
  const SendOutcome refused{
      .replied = true, .commStatus = 0, .responseCode = 16, .deviceStatus = 0x40};
  EXPECT_EQ(link.Send(38, std::nullopt, values), refused);
  // The rule "175" carries no transaction, so it fails this send with transaction 1.
  EXPECT_FALSE(link.Send(175, 1, values).replied);
  EXPECT_EQ(hooked, (std::vector<std::int32_t>{1, 38}));  // not for the send without reply
  EXPECT_EQ(values.values["parLinearisation"], host::VarValue(2));
}

}  // namespace
}  // namespace gnx::refhost
