/*
 * Parses the text forms of send failures and faults, and drives a link that fails, answers or
 * forwards each send. ParseFault cuts the kind off after the first ':' and passes the rest to
 * ParseFailRule, which peels '@N' and then '/TRANS' off before it reads CMD. Send logs every call
 * and advances every matching rule's counter. It then either withholds the reply, or runs the hook
 * and returns a scripted answer, the inner link's answer or a default outcome.
 */
#include "refhost/scripted_link.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace gnx::refhost {

namespace {

// The decimal number `part` stands for, when it is one within [low, high].
std::optional<std::int32_t> Number(std::string_view part, std::int32_t low, std::int32_t high) {
  // Only plain digits pass this check, so signs, blanks and empty parts are refused before
  // from_chars sees them.
  if (part.empty()) return std::nullopt;
  for (char c : part) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // A 64-bit value lets a number just past the 32-bit range be parsed and then rejected by the
  // range check; from_chars itself fails on anything larger.
  std::int64_t value = 0;
  auto r = std::from_chars(part.data(), part.data() + part.size(), value);
  if (r.ec != std::errc() || value < low || value > high) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

FailRule ParseFailRule(std::string_view text) {
  auto bad = [text](const std::string& why) {
    return std::invalid_argument("bad send failure '" + std::string(text) + "': " + why +
                                 " (expected CMD[/TRANS][@N])");
  };
  constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
  std::string_view rest = text;
  FailRule rule;
  // '@' is split off first, so "5/2@3" gives nth 3, transaction 2 and command 5, while "5@3/2" is
  // refused because "3/2" is not a number.
  if (const auto at = rest.find('@'); at != std::string_view::npos) {
    auto nth = Number(rest.substr(at + 1), 1, kMost);
    if (!nth) throw bad("N must be a whole number from 1");
    rule.nth = *nth;
    rest = rest.substr(0, at);
  }
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    auto transaction = Number(rest.substr(slash + 1), 0, kMost);
    if (!transaction) throw bad("TRANS must be a whole number from 0");
    rule.transaction = *transaction;
    rest = rest.substr(0, slash);
  }
  auto command = Number(rest, 0, 65535);
  if (!command) throw bad("CMD must be a command number from 0 to 65535");
  rule.command = *command;
  return rule;
}

// Comparing two optionals means a send without a transaction never counts for a rule that names
// one.
bool Counts(const FailRule& rule, std::int32_t command, std::optional<std::int32_t> transaction) {
  return rule.command == command && (!rule.transaction || rule.transaction == transaction);
}

Fault ParseFault(std::string_view text) {
  const auto colon = text.find(':');
  // Without a colon, substr(0, npos) is the whole text, so the rule reads all of it.
  Fault fault{.rule = ParseFailRule(text.substr(0, colon))};
  if (colon == std::string_view::npos) return fault;
  const auto kind = text.substr(colon + 1);
  const auto eq = kind.find('=');
  const auto name = kind.substr(0, eq);
  const bool numbered = name == "code" || name == "comm";
  const auto value =
      eq == std::string_view::npos ? std::nullopt : Number(kind.substr(eq + 1), 1, 127);
  // The '=' must appear exactly for code and comm: "5:code=0" fails the 1 to 127 range, and
  // "5:busy=1" has a value where none belongs.
  if (numbered != (eq != std::string_view::npos) || (numbered && !value)) {
    throw std::invalid_argument("bad send fault '" + std::string(text) +
                                "': code= and comm= take a number from 1 to 127, the others none");
  }
  static constexpr std::pair<std::string_view, FaultKind> kKinds[] = {
      {"none", FaultKind::kNoAnswer},   {"busy", FaultKind::kBusy},
      {"garbled", FaultKind::kGarbled}, {"truncated", FaultKind::kTruncated},
      {"code", FaultKind::kCode},       {"comm", FaultKind::kCommError}};
  const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&name](const auto& k) { return k.first == name; });
  if (found == std::end(kKinds)) {
    throw std::invalid_argument("bad send fault '" + std::string(text) +
                                "': KIND is none, busy, garbled, truncated, code=N or comm=N");
  }
  fault.kind = found->second;
  // Kinds without a number keep code 0.
  fault.code = static_cast<std::uint8_t>(value.value_or(0));
  return fault;
}

// The counter starts at 0, so the rule fires when its nth matching send makes it equal nth.
void ScriptedLink::FailSend(FailRule rule) { rules_.push_back({rule, 0}); }

void ScriptedLink::AnswerWith(std::int32_t command, std::uint8_t response_code,
                              std::uint8_t device_status, std::uint8_t comm_status) {
  // The outcome is always stored as replied, whatever the caller meant.
  answers_[command] = SendOutcome{.replied = true,
                                  .commStatus = comm_status,
                                  .responseCode = response_code,
                                  .deviceStatus = device_status};
}

SendOutcome ScriptedLink::Send(std::int32_t command, std::optional<std::int32_t> transaction,
                               SendValues& values) {
  log_.emplace_back(command, transaction);
  bool fails = false;
  for (auto& r : rules_) {
    // Every matching rule advances, even after another has already decided to fail, so each rule
    // fires on exactly its own nth match and never again after it.
    if (Counts(r.rule, command, transaction) && ++r.seen == r.rule.nth) fails = true;
  }
  // A failed send is still logged, but it skips the hook, the scripted answers and the inner link.
  if (fails) return SendOutcome{.replied = false};
  // The hook runs before the answer is looked up, so a scripted answer still carries the values
  // the hook wrote.
  if (hook_) hook_(command, transaction, values);
  auto it = answers_.find(command);
  if (it != answers_.end()) return it->second;
  return inner_ ? inner_->Send(command, transaction, values) : SendOutcome{};
}

}  // namespace gnx::refhost
