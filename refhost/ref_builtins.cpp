/*
 * Implements the built-ins of one method run. Each public call first checks the session's call
 * budget through Begin, then works on the run's pending values, the shared kernel or the device
 * link, and finally records itself through Note in both the call trace and the shared run record.
 * Reads go through Seen, puts through SetPending, and SaveValues moves pending values into the
 * kernel. A send hands the link a RunValues view of the run, and React classifies the outcome and
 * turns it into the built-in's result with Judge.
 */
#include "refhost/ref_builtins.h"

#include <algorithm>

#include "host/host_error.h"

namespace gnx::refhost {

namespace {

// Wrap a number or text as a host::VarValue, so that it can stand as a recorded argument or
// result.
CallValue Num(std::int64_t v) { return host::VarValue(v); }
CallValue Real(double v) { return host::VarValue(v); }
CallValue Text(const std::string& s) { return host::VarValue(s); }

// The StatusBytes a send filled, as a record argument.
ObjectArg StatusArg(host::StatusBytes& status) {
  // GetByte is itself a traced call, so callers run StatusArg inside a trace suspension, as
  // SendWithStatus does.
  ObjectArg arg{.cls = "StatusBytes", .count = std::nullopt, .bytes = std::vector<std::uint8_t>{}};
  const auto size = status.Size();
  for (std::int32_t i = 0; i < size; ++i) arg.bytes->push_back(status.GetByte(i));
  return arg;
}

}  // namespace

// The values one send of this run reads and stores.
class RefBuiltins::RunValues : public SendValues {
 public:
  // Holds the run by reference, and lives only for one Send inside that run.
  explicit RunValues(RefBuiltins& run) : run_(run) {}
  // Get sees pending values first, so a send carries what the method has put even before
  // SaveValues.
  host::VarValue Get(const std::string& name) override { return run_.Seen(name); }
  void Store(const std::string& name, const host::VarValue& value) override {
    run_.RequireVariable(name);
    // A reply value becomes current at once and its pending value is dropped, so a later read sees
    // the device's value rather than an older put.
    run_.state_->kernel->SetValue(name, value);
    run_.DropPending(name);
  }
  // Gives the pending value alone, with no fallback to the current value; nullopt when the run has
  // none.
  std::optional<host::VarValue> Pending(const std::string& name) override {
    auto it = std::find_if(run_.pending_.begin(), run_.pending_.end(),
                           [&name](const auto& p) { return p.first == name; });
    if (it == run_.pending_.end()) return std::nullopt;
    return it->second;
  }

 private:
  RefBuiltins& run_;
};

// The base is built before state_, so state has not yet been moved from when state->factory is
// read.
RefBuiltins::RefBuiltins(std::shared_ptr<SessionState> state, std::string method)
    : Traced(state->factory->Trace(), "Builtins"),
      state_(std::move(state)),
      method_(std::move(method)) {}

void RefBuiltins::Begin() const {
  // The record is shared with nested abort-method runs, so the limit covers every run of one Run:
  // with mostCalls 100000, the 100001st call throws before it is recorded.
  if (state_->record.calls.size() >= state_->mostCalls) {
    throw host::HostError(kRunawayError, "the method run made more than " +
                                             std::to_string(state_->mostCalls) +
                                             " built-in calls and was stopped");
  }
}

void RefBuiltins::Note(std::string_view fn, std::vector<CallValue> args, CallValue result,
                       std::string trace_args, std::string trace_result) {
  // When no trace text is given and the call returned a value, the result text is made from that
  // value; void calls (monostate) keep it empty.
  if (trace_result.empty() && !std::holds_alternative<std::monostate>(result)) {
    trace_result = ValueText(result);
  }
  // The trace line is added only while the trace records, but the run record always gets the call,
  // so it still counts toward mostCalls.
  if (Trace()->Recording()) {
    std::vector<TraceArg> texts;
    if (!trace_args.empty()) texts.emplace_back(TraceVerbatim{std::move(trace_args)});
    Trace()->Add({TraceId(), fn, std::move(texts), {}, std::move(trace_result)});
  }
  state_->record.calls.push_back({method_, std::string(fn), std::move(args), std::move(result)});
}

void RefBuiltins::RequireVariable(const std::string& name) const {
  if (!state_->kernel->IsRegistered(name, host::kind::kVariable)) {
    throw host::HostError(host::error::kNotFound,
                          "Builtins: '" + name + "' is not a variable of the description");
  }
}

host::VarValue RefBuiltins::Seen(const std::string& name) {
  RequireVariable(name);
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&name](const auto& p) { return p.first == name; });
  // The pending value wins over the kernel's, so a Put followed by a Get in the same run returns
  // the value put.
  if (it != pending_.end()) return it->second;
  // The kernel read is hidden from the trace, so only the built-in call itself shows.
  CallTrace::Suspension quiet(*Trace());
  return state_->kernel->Value(name);
}

void RefBuiltins::SetPending(const std::string& name, host::VarValue value) {
  RequireVariable(name);
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&name](const auto& p) { return p.first == name; });
  // A repeated put overwrites in place and keeps the name's first position: PutInt a=1, PutInt
  // b=2, PutInt a=3 leaves [(a,3),(b,2)].
  if (it != pending_.end()) {
    it->second = std::move(value);
  } else {
    pending_.emplace_back(name, std::move(value));
  }
}

void RefBuiltins::DropPending(const std::string& name) {
  std::erase_if(pending_, [&name](const auto& p) { return p.first == name; });
}

// ---- Abort flag and abort methods

bool RefBuiltins::GetAbortFlag() {
  Begin();
  Note("GetAbortFlag", {}, aborted_, {});
  return aborted_;
}

host::Ptr<host::RefList> RefBuiltins::AbortList() {
  // Created once per run, on first use, and then reused, so AbortMethods and AddAbortMethod see
  // the same list; its creation is hidden from the trace.
  if (!abortList_) {
    CallTrace::Suspension quiet(*Trace());
    abortList_ = state_->factory->CreateRefList();
  }
  return abortList_;
}

host::Ptr<host::RefList> RefBuiltins::AbortMethods() {
  Begin();
  auto list = AbortList();
  std::int32_t count = 0;
  {
    CallTrace::Suspension quiet(*Trace());
    count = list->Count();
  }
  Note("AbortMethods", {}, ObjectArg{.cls = "RefList", .count = count, .bytes = std::nullopt}, {},
       Fmt(list));
  return list;
}

std::int32_t RefBuiltins::AddAbortMethod(const std::string& name) {
  Begin();
  // Result 1 means the name is not a registered method and nothing is added; 0 means a method
  // reference was appended.
  std::int32_t result = 1;
  if (state_->kernel->IsRegistered(name, host::kind::kMethod)) {
    auto list = AbortList();
    CallTrace::Suspension quiet(*Trace());
    auto ref = state_->factory->CreateItemRef();
    ref->SetTarget(name, host::kind::kMethod);
    list->Add(ref, 0, 0);
    result = 0;
  }
  Note("AddAbortMethod", {Text(name)}, Num(result), Args(name));
  return result;
}

// ---- Reaction set-ups

void RefBuiltins::SetReactionA(std::int32_t mask, std::int32_t reaction) {
  Begin();
  // Each set-up replaces the earlier one of the same letter; the table belongs to this run only
  // and is passed to Judge on every later send of the run.
  reactions_.a = {mask, reaction};
  Note("SetReactionA", {Num(mask), Num(reaction)}, {}, Args(mask, reaction));
}
void RefBuiltins::SetReactionB(std::int32_t mask, std::int32_t reaction) {
  Begin();
  reactions_.b = {mask, reaction};
  Note("SetReactionB", {Num(mask), Num(reaction)}, {}, Args(mask, reaction));
}
void RefBuiltins::SetReactionC(std::int32_t reaction) {
  Begin();
  reactions_.c = reaction;
  Note("SetReactionC", {Num(reaction)}, {}, Args(reaction));
}
void RefBuiltins::SetReactionD(std::int32_t reaction) {
  Begin();
  reactions_.d = reaction;
  Note("SetReactionD", {Num(reaction)}, {}, Args(reaction));
}
void RefBuiltins::SetReactionE(std::int32_t mask, std::int32_t reaction) {
  Begin();
  reactions_.e = {mask, reaction};
  Note("SetReactionE", {Num(mask), Num(reaction)}, {}, Args(mask, reaction));
}
void RefBuiltins::SetReactionF(std::int32_t reaction) {
  Begin();
  reactions_.f = reaction;
  Note("SetReactionF", {Num(reaction)}, {}, Args(reaction));
}

// ---- Prompts

std::int32_t RefBuiltins::Acknowledge(const std::string& prompt, std::int32_t options) {
  Begin();
  auto answer = PromptAnswer::kYes;
  // The answer comes from the shared scripted queue first, one answer per prompt, then from the
  // ask callback, else it is yes; nested abort methods consume the same queue.
  if (!state_->answers.empty()) {
    answer = state_->answers.front();
    state_->answers.pop_front();
  } else if (state_->ask) {
    answer = state_->ask(prompt);
  }
  std::int32_t result = 0;
  // Only an abort answer sets the abort flag and returns 1; options are recorded but never change
  // the answer.
  if (answer == PromptAnswer::kAbort) {
    aborted_ = true;
    result = 1;
  }
  Note("Acknowledge", {Text(prompt), Num(options)}, Num(result), Args(prompt, options));
  return result;
}

void RefBuiltins::SetPromptItems(const host::Ptr<host::Collection>& items) {
  Begin();
  CallValue arg;
  // A null collection is recorded as a default CallValue; Count is read with the trace suspended.
  if (items) {
    CallTrace::Suspension quiet(*Trace());
    arg = ObjectArg{.cls = "Collection", .count = items->Count(), .bytes = std::nullopt};
  }
  Note("SetPromptItems", {arg}, {}, Args(items));
}

void RefBuiltins::DisplayResponseStatus(std::int32_t command, std::int32_t code) {
  Begin();
  Note("DisplayResponseStatus", {Num(command), Num(code)}, {}, Args(command, code));
}

// ---- Values

std::int16_t RefBuiltins::GetInt(const std::string& name) {
  Begin();
  // The value is narrowed by static_cast, so one outside 16 bits wraps instead of failing: 70000
  // comes back as 4464.
  const auto value = static_cast<std::int16_t>(Seen(name).AsInteger());
  Note("GetInt", {Text(name)}, Num(value), Args(name));
  return value;
}

std::int32_t RefBuiltins::GetLong(const std::string& name) {
  Begin();
  // Likewise narrowed to 32 bits without a range check.
  const auto value = static_cast<std::int32_t>(Seen(name).AsInteger());
  Note("GetLong", {Text(name)}, Num(value), Args(name));
  return value;
}

double RefBuiltins::GetFloat(const std::string& name) {
  Begin();
  const double value = Seen(name).AsNumber();
  Note("GetFloat", {Text(name)}, Real(value), Args(name));
  return value;
}

std::int32_t RefBuiltins::PutInt(const std::string& name, std::int16_t value) {
  Begin();
  // Stored widened to 64 bits, so pending integers hold one type whatever width was put.
  SetPending(name, host::VarValue(std::int64_t{value}));
  Note("PutInt", {Text(name), Num(value)}, Num(0), Args(name, value));
  return 0;
}

std::int32_t RefBuiltins::PutLong(const std::string& name, std::int32_t value) {
  Begin();
  SetPending(name, host::VarValue(std::int64_t{value}));
  Note("PutLong", {Text(name), Num(value)}, Num(0), Args(name, value));
  return 0;
}

std::int32_t RefBuiltins::PutFloat(const std::string& name, float value) {
  Begin();
  const double widened = value;  // exactly the single-precision value
  SetPending(name, host::VarValue(widened));
  Note("PutFloat", {Text(name), Real(widened)}, Num(0), Args(name, value));
  return 0;
}

std::int32_t RefBuiltins::Assign(const std::string& destination, const std::string& source) {
  Begin();
  // The destination is checked here and the source inside Seen, so a bad name on either side
  // throws before anything becomes pending; the source may itself be a pending value of this run.
  RequireVariable(destination);
  SetPending(destination, Seen(source));
  Note("Assign", {Text(destination), Text(source)}, Num(0), Args(destination, source));
  return 0;
}

std::int32_t RefBuiltins::SaveValues() {
  Begin();
  auto& saved = state_->record.saved;
  // Each pending value goes to the kernel and to the session's saved list; a name saved twice
  // keeps its first place in that list with the latest value.
  for (auto& [name, value] : pending_) {
    state_->kernel->SetValue(name, value);
    auto it = std::find_if(saved.begin(), saved.end(),
                           [&n = name](const auto& s) { return s.first == n; });
    if (it != saved.end()) {
      it->second = value;
    } else {
      saved.emplace_back(name, value);
    }
  }
  // Clearing the pending values means a second SaveValues with no new puts writes nothing.
  pending_.clear();
  Note("SaveValues", {}, Num(0), {});
  return 0;
}

// ---- Sends

SendOutcome RefBuiltins::Send(std::int32_t command, std::optional<std::int32_t> transaction) {
  // Send neither calls Begin nor Note, since the public send built-ins around it count and record
  // the call once.
  if (!state_->link) {
    throw host::HostError(host::error::kNullObject, "Builtins: no link to a device");
  }
  RunValues values(*this);
  // Suspended while the link works, so the reads and stores RunValues makes do not show in the
  // trace.
  CallTrace::Suspension quiet(*Trace());
  return state_->link->Send(command, transaction, values);
}

std::int32_t RefBuiltins::React(std::int32_t command, const SendOutcome& outcome) {
  auto kind = CodeKind::kSuccess;
  // The kind stays success without a reply or with code 0; a nonzero code is looked up in the
  // described command codes, which are built once per session, on the first such reply.
  if (outcome.replied && outcome.responseCode != 0) {
    if (!state_->codes) {
      CallTrace::Suspension quiet(*Trace());
      state_->codes = DescribedCommandCodes(*state_->kernel);
    }
    kind = KindOf(*state_->codes, command, outcome.responseCode);
  }
  const auto result = Judge(outcome, kind, reactions_);
  // An aborted verdict sets this run's flag, which GetAbortFlag and the session then see.
  if (result == send_result::kAborted) aborted_ = true;
  return result;
}

std::int32_t RefBuiltins::SendCommand(std::int32_t command) {
  Begin();
  const auto result = React(command, Send(command, std::nullopt));
  Note("SendCommand", {Num(command)}, Num(result), Args(command));
  return result;
}

std::int32_t RefBuiltins::SendTransaction(std::int32_t command, std::int32_t transaction) {
  Begin();
  const auto result = React(command, Send(command, transaction));
  Note("SendTransaction", {Num(command), Num(transaction)}, Num(result),
       Args(command, transaction));
  return result;
}

std::int32_t RefBuiltins::SendWithStatus(std::int32_t command,
                                         const host::Ptr<host::StatusBytes>& status) {
  Begin();
  auto& bytes = host::Need(status, "StatusBytes");
  const auto outcome = Send(command, std::nullopt);
  const auto result = React(command, outcome);
  ObjectArg arg;
  {
    CallTrace::Suspension quiet(*Trace());
    if (outcome.replied) {  // without a reply there is nothing to fill in
      // Filled in the order response code, device status, comm status, and only as far as the
      // object reaches: a size-2 StatusBytes gets the first two, and a size-5 one keeps bytes 3
      // and 4 as they were.
      const std::uint8_t filled[] = {outcome.responseCode, outcome.deviceStatus,
                                     outcome.commStatus};
      const auto size = std::min<std::int32_t>(bytes.Size(), 3);
      for (std::int32_t i = 0; i < size; ++i) bytes.SetByte(i, filled[i]);
    }
    // The recorded argument shows the bytes after filling, read inside the same suspension.
    arg = StatusArg(bytes);
  }
  Note("SendWithStatus", {Num(command), arg}, Num(result), Args(command, status));
  return result;
}

}  // namespace gnx::refhost
