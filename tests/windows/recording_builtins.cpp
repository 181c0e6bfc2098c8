/*
 * Implements the test built-ins by passing each member through Record, which formats a trace line
 * and hands it to Note; Note stores the line in calls, or throws once the limit is reached. The
 * value getters and putters read and write the reference host's kernel, so a value put by one call
 * is seen by a later get. Sends, prompts and abort queries only record and return fixed answers.
 */
#include "tests/windows/recording_builtins.h"

#include "host/host_error.h"
#include "refhost/traced.h"

namespace gnx::wintest {

using refhost::Args;

RecordingBuiltins::RecordingBuiltins(refhost::RefHost& host) : host_(host) {}

namespace {
// A method that calls more built-ins than this is taken to run away: the run
// ends with a host error rather than never.
constexpr std::size_t kMostCalls = 100000;
}  // namespace

void RecordingBuiltins::Note(std::string line) {
  // The check comes before the push, so exactly 100000 lines are kept, and the call that would add
  // the 100001st throws without being recorded.
  if (calls.size() >= kMostCalls) {
    throw host::HostError(static_cast<std::int32_t>(0x80004004),  // E_ABORT
                          "the method made more than 100000 built-in calls");
  }
  calls.push_back(std::move(line));
}

// Puts the result into the line and passes the same value back, so each member can record and
// return in one statement.
template <class R>
R RecordingBuiltins::Record(const std::string& member, const std::string& args, R result) {
  Note(member + "(" + args + ") -> " + refhost::Traced::Fmt(result));
  return result;
}

void RecordingBuiltins::Record(const std::string& member, const std::string& args) {
  Note(member + "(" + args + ")");
}

bool RecordingBuiltins::GetAbortFlag() { return Record("GetAbortFlag", "", false); }

host::Ptr<host::RefList> RecordingBuiltins::AbortMethods() {
  Record("AbortMethods", "");
  // The list is created on the first call and the same one is returned afterwards, so what a
  // method adds to it stays for the rest of the run.
  if (!abortMethods_) abortMethods_ = host_.factory->CreateRefList();
  return abortMethods_;
}

std::int32_t RecordingBuiltins::AddAbortMethod(const std::string& name) {
  return Record("AddAbortMethod", Args(name), std::int32_t{0});
}

void RecordingBuiltins::SetReactionA(std::int32_t mask, std::int32_t reaction) {
  Record("SetReactionA", Args(mask, reaction));
}
void RecordingBuiltins::SetReactionB(std::int32_t mask, std::int32_t reaction) {
  Record("SetReactionB", Args(mask, reaction));
}
void RecordingBuiltins::SetReactionC(std::int32_t reaction) {
  Record("SetReactionC", Args(reaction));
}
void RecordingBuiltins::SetReactionD(std::int32_t reaction) {
  Record("SetReactionD", Args(reaction));
}
void RecordingBuiltins::SetReactionE(std::int32_t mask, std::int32_t reaction) {
  Record("SetReactionE", Args(mask, reaction));
}
void RecordingBuiltins::SetReactionF(std::int32_t reaction) {
  Record("SetReactionF", Args(reaction));
}

std::int32_t RecordingBuiltins::Acknowledge(const std::string& prompt, std::int32_t options) {
  return Record("Acknowledge", Args(prompt, options), std::int32_t{0});
}

void RecordingBuiltins::SetPromptItems(const host::Ptr<host::Collection>& items) {
  // A null collection is recorded as count -1, which keeps it apart from an empty one, recorded as
  // 0.
  Record("SetPromptItems", Args(items ? items->Count() : -1));
}

void RecordingBuiltins::DisplayResponseStatus(std::int32_t command, std::int32_t code) {
  Record("DisplayResponseStatus", Args(command, code));
}

std::int16_t RecordingBuiltins::GetInt(const std::string& name) {
  // The kernel's integer is narrowed to 16 bits, so a stored 70000 reads back as 4464.
  return Record("GetInt", Args(name),
                static_cast<std::int16_t>(host_.kernel->Value(name).AsInteger()));
}
std::int32_t RecordingBuiltins::GetLong(const std::string& name) {
  return Record("GetLong", Args(name),
                static_cast<std::int32_t>(host_.kernel->Value(name).AsInteger()));
}
double RecordingBuiltins::GetFloat(const std::string& name) {
  return Record("GetFloat", Args(name), host_.kernel->Value(name).AsNumber());
}

std::int32_t RecordingBuiltins::PutInt(const std::string& name, std::int16_t value) {
  // The kernel is written before the call is recorded, so a run stopped by the call limit has
  // still set the value.
  host_.kernel->SetValue(name, host::VarValue(std::int64_t{value}));
  return Record("PutInt", Args(name, value), std::int32_t{0});
}
std::int32_t RecordingBuiltins::PutLong(const std::string& name, std::int32_t value) {
  host_.kernel->SetValue(name, host::VarValue(std::int64_t{value}));
  return Record("PutLong", Args(name, value), std::int32_t{0});
}
std::int32_t RecordingBuiltins::PutFloat(const std::string& name, float value) {
  // The float is widened to double, so the kernel holds the float's rounded value: 0.1f is stored
  // as about 0.100000001490116.
  host_.kernel->SetValue(name, host::VarValue(static_cast<double>(value)));
  return Record("PutFloat", Args(name, value), std::int32_t{0});
}
std::int32_t RecordingBuiltins::Assign(const std::string& destination, const std::string& source) {
  // Copies the source's value as it is, with no conversion to the destination's type.
  host_.kernel->SetValue(destination, host_.kernel->Value(source));
  return Record("Assign", Args(destination, source), std::int32_t{0});
}
std::int32_t RecordingBuiltins::SaveValues() { return Record("SaveValues", "", std::int32_t{0}); }

std::int32_t RecordingBuiltins::SendCommand(std::int32_t command) {
  return Record("SendCommand", Args(command), std::int32_t{0});
}
std::int32_t RecordingBuiltins::SendTransaction(std::int32_t command, std::int32_t transaction) {
  return Record("SendTransaction", Args(command, transaction), std::int32_t{0});
}
std::int32_t RecordingBuiltins::SendWithStatus(std::int32_t command,
                                               const host::Ptr<host::StatusBytes>& status) {
  // Only the first status byte is cleared; any further bytes keep what the caller put there.
  if (status && status->Size() > 0) status->SetByte(0, 0);
  return Record("SendWithStatus", Args(command), std::int32_t{0});
}

void UseBuiltins(refhost::RefHost& host, const std::shared_ptr<RecordingBuiltins>& builtins) {
  // Every lookup, whatever object and name it asks for, gets the same builtins, so one calls list
  // gathers the trace of every method run.
  host.componentModel->builtinsSource =
      [builtins](const host::Ptr<host::Object>&, const std::string&) -> host::Ptr<host::IBuiltins> {
    return builtins;
  };
}

}  // namespace gnx::wintest
