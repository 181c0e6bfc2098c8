// The method built-ins of the reference host: one object per method run.
//
// Values: reads see the run's pending value of a variable if it has one, else
// the host's current value. PutInt, PutLong, PutFloat and Assign only make
// pending values; SaveValues makes every pending value the host's current
// value. A run that ends without SaveValues leaves the host's values as they
// were (its pending values are dropped with the object). Every built-in that
// names a variable fails with a HostError when the name is not a registered
// variable.
//
// Sends go through the session's DeviceLink; how the run reacts to their
// outcome is set up by the reaction set-ups (see send_reactions.h). Reply
// values the link stores become current values at once.
//
// Prompts take the next answer of the session's prompt script (yes when it is
// exhausted); an abort answer aborts the run.
//
// Every call goes to the host's call trace ("Builtins#N") and to the
// session's run record, with its arguments and result, in call order. The
// host's own work inside a call (creating the abort-method list, reading and
// filling status bytes) is not traced.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/kernel.h"
#include "refhost/device_link.h"
#include "refhost/ref_factory.h"
#include "refhost/ref_kernel.h"
#include "refhost/run_record.h"
#include "refhost/send_reactions.h"
#include "refhost/traced.h"

namespace gnx::refhost {

enum class PromptAnswer { kYes, kAbort };

// What every run of one method session shares.
struct SessionState {
  std::shared_ptr<RefKernel> kernel;
  std::shared_ptr<RefFactory> factory;
  std::shared_ptr<DeviceLink> link;
  // The answers to the coming prompts, first answer first.
  std::deque<PromptAnswer> answers;
  // Asked for the answer to a prompt (its whole text) when `answers` is
  // used up; without it such prompts get yes.
  std::function<PromptAnswer(const std::string& prompt)> ask;
  RunRecord record;
  // A run that makes more built-in calls than this is taken to run away: the
  // next call fails with a HostError.
  std::size_t mostCalls = 100000;
  // The response codes of the described commands, built when a send first
  // needs them.
  std::optional<CommandCodes> codes;
};

// The error number of a run stopped for making too many calls (E_ABORT).
inline constexpr std::int32_t kRunawayError = static_cast<std::int32_t>(0x80004004);

class RefBuiltins : public host::IBuiltins, public host::IBuiltins2, public Traced {
 public:
  RefBuiltins(std::shared_ptr<SessionState> state, std::string method);

  bool GetAbortFlag() override;
  host::Ptr<host::RefList> AbortMethods() override;
  std::int32_t AddAbortMethod(const std::string& name) override;

  void SetReactionA(std::int32_t mask, std::int32_t reaction) override;
  void SetReactionB(std::int32_t mask, std::int32_t reaction) override;
  void SetReactionC(std::int32_t reaction) override;
  void SetReactionD(std::int32_t reaction) override;
  void SetReactionE(std::int32_t mask, std::int32_t reaction) override;
  void SetReactionF(std::int32_t reaction) override;

  std::int32_t Acknowledge(const std::string& prompt, std::int32_t options) override;
  void SetPromptItems(const host::Ptr<host::Collection>& items) override;
  void DisplayResponseStatus(std::int32_t command, std::int32_t code) override;

  std::int16_t GetInt(const std::string& name) override;
  std::int32_t GetLong(const std::string& name) override;
  double GetFloat(const std::string& name) override;
  std::int32_t PutInt(const std::string& name, std::int16_t value) override;
  std::int32_t PutLong(const std::string& name, std::int32_t value) override;
  std::int32_t PutFloat(const std::string& name, float value) override;
  std::int32_t Assign(const std::string& destination, const std::string& source) override;
  std::int32_t SaveValues() override;

  std::int32_t SendCommand(std::int32_t command) override;
  std::int32_t SendTransaction(std::int32_t command, std::int32_t transaction) override;
  std::int32_t SendWithStatus(std::int32_t command,
                              const host::Ptr<host::StatusBytes>& status) override;

  // Read by the host itself (not recorded).
  const std::string& Method() const { return method_; }
  bool Aborted() const { return aborted_; }
  const std::vector<std::pair<std::string, host::VarValue>>& Pending() const { return pending_; }
  const ReactionTable& Reactions() const { return reactions_; }

 private:
  class RunValues;

  // Fails once the session has made as many calls as it may.
  void Begin() const;
  void Note(std::string_view fn, std::vector<CallValue> args, CallValue result,
            std::string trace_args, std::string trace_result = {});
  void RequireVariable(const std::string& name) const;
  host::VarValue Seen(const std::string& name);
  void SetPending(const std::string& name, host::VarValue value);
  void DropPending(const std::string& name);
  host::Ptr<host::RefList> AbortList();
  SendOutcome Send(std::int32_t command, std::optional<std::int32_t> transaction);
  std::int32_t React(std::int32_t command, const SendOutcome& outcome);

  std::shared_ptr<SessionState> state_;
  std::string method_;
  bool aborted_ = false;
  ReactionTable reactions_;
  std::vector<std::pair<std::string, host::VarValue>> pending_;  // in first-assigned order
  host::Ptr<host::RefList> abortList_;
};

}  // namespace gnx::refhost
