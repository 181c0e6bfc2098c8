// A device link that follows a script: every send is answered with success
// and changes no value, unless the script says otherwise. Put in front of a
// real link (a HART master talking to a device) it passes every send the
// script does not fail or answer on to that link. Tests and ddhost use it to
// make sends fail or answer codes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "refhost/device_link.h"

namespace gnx::refhost {

// A send that gets no answer, as over a broken connection: the `nth` send of
// `command` (counting from 1). With a transaction, only sends naming that
// transaction count; without one, every send of the command counts, whether
// it names a transaction or not.
struct FailRule {
  std::int32_t command = 0;
  std::optional<std::int32_t> transaction;
  std::int32_t nth = 1;

  bool operator==(const FailRule&) const = default;
};

// Reads "CMD[/TRANS][@N]": decimal numbers, CMD 0 to 65535, TRANS 0 or more,
// N 1 or more, nothing else (no blanks, signs or other characters). Throws
// std::invalid_argument with a one-line message naming the text.
FailRule ParseFailRule(std::string_view text);

// A send counts for `rule`: its command, and its transaction when the rule
// names one.
bool Counts(const FailRule& rule, std::int32_t command, std::optional<std::int32_t> transaction);

// A fault put on the wire on purpose, to rehearse what a host does when a
// device or a line misbehaves: the exchange `rule` names (counted from the
// moment the fault is set) gets
enum class FaultKind {
  kNoAnswer,   // nothing: the request never reaches the device
  kBusy,       // response code 32 (busy), from a device that did nothing
  kCode,       // response code `code`, from a device that did nothing
  kCommError,  // a communication error: first status byte 0x80 | `code`
  kGarbled,    // the device's real reply with a wrong check byte
  kTruncated,  // the device's real reply cut short
};
struct Fault {
  FailRule rule;
  FaultKind kind = FaultKind::kNoAnswer;
  std::uint8_t code = 0;
};

// Reads "CMD[/TRANS][@N][:KIND]", KIND one of none, busy, garbled,
// truncated, code=N (1 to 127), comm=N (the error bits, 1 to 127); without
// KIND: none. Throws std::invalid_argument with a one-line message.
Fault ParseFault(std::string_view text);

class ScriptedLink : public DeviceLink {
 public:
  using SendHook = std::function<void(std::int32_t command, std::optional<std::int32_t> transaction,
                                      SendValues& values)>;

  // Without `inner` the script is the device; with it, unscripted sends go
  // there.
  explicit ScriptedLink(std::shared_ptr<DeviceLink> inner = nullptr) : inner_(std::move(inner)) {}

  // Adds one failure; rules count independently and may fail the same send.
  void FailSend(FailRule rule);
  // Every answered send of `command` comes back with these status bytes (the
  // outcome's `replied` is ignored: use FailSend for sends without answer).
  void AnswerWith(std::int32_t command, std::uint8_t response_code, std::uint8_t device_status = 0,
                  std::uint8_t comm_status = 0);
  // Called for every answered send, before the answer goes back (and before
  // the inner link answers): it stores the reply values the scripted device
  // answers with.
  void OnSend(SendHook hook) { hook_ = std::move(hook); }

  SendOutcome Send(std::int32_t command, std::optional<std::int32_t> transaction,
                   SendValues& values) override;

  // Every send in order, answered or not.
  const std::vector<std::pair<std::int32_t, std::optional<std::int32_t>>>& Log() const {
    return log_;
  }
  std::size_t SendCount() const { return log_.size(); }
  // Lets go of the log (a host that runs for hours keeps flat memory).
  void ForgetLog() { log_ = {}; }

 private:
  struct Rule {
    FailRule rule;
    std::int32_t seen = 0;  // matching sends so far
  };
  std::shared_ptr<DeviceLink> inner_;
  std::vector<Rule> rules_;
  std::map<std::int32_t, SendOutcome> answers_;
  SendHook hook_;
  std::vector<std::pair<std::int32_t, std::optional<std::int32_t>>> log_;
};

}  // namespace gnx::refhost
