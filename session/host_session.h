// An online session of the reference host with one device: it connects,
// reads and writes variables the way a host does (through the routes the
// command definitions give, with the variables' read, edit and write actions
// and the refresh relations), and runs the whole sequences of a host: upload,
// download, the linearisation table transfers and single edits, with the
// description's hooks around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "refhost/hart_master.h"
#include "refhost/host_words.h"
#include "refhost/method_session.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_link.h"
#include "refhost/send_reactions.h"
#include "session/description_profile.h"
#include "session/transfer_routes.h"

namespace gnx::refhost {

// What the host knows about a value it holds.
enum class ValueState {
  kNotRead,     // never read, given or loaded: the host's default, not the device's
  kRead,        // read from this device in this session
  kLoaded,      // loaded from a data set
  kGiven,       // given by the user (an edit, --set)
  kWritten,     // written to this device, which took it
  kRefused,     // given by the user, refused by the device
  kNotCurrent,  // read before, but the device stopped answering or a change may
                // have changed it since
};
// The state's name as JSON gives it ("notRead", "read"...).
const char* StateName(ValueState state);

// One step of a session, in order: a method run or a command on the wire.
struct SessionStep {
  enum class Kind { kMethod, kCommand };
  Kind kind = Kind::kMethod;
  // The method run, or the variable the host sent the command for (empty for
  // the sends of a method, which follow the method's own step).
  std::string name;
  // For a command: the method run whose send it was (empty for the host's own).
  std::string method;
  std::int32_t command = 0;
  std::optional<std::int32_t> transaction;
  SendOutcome outcome;
  bool aborted = false;  // a method run that ended through its abort
  std::string problem;   // a reply the master could not take
  // The variables the request carried (index fields left out), and what the
  // host knew of each when it sent it.
  std::vector<std::string> sent;
  std::vector<ValueState> sentStates;
};

// An error response code the device gave to one command of the session.
struct Refusal {
  std::string variable;  // what the command was sent for, or what it carried
  std::string method;    // the method whose send it was; empty for the host's own
  std::int32_t command = 0;
  std::optional<std::int32_t> transaction;
  std::uint8_t responseCode = 0;
  std::uint8_t commStatus = 0;  // a communication error instead of a response code
};

// One value the host sent to the device for an edit or a download, or held
// back.
struct WriteReport {
  enum class Result {
    kWritten,         // the device took it
    kRefused,         // the device answered with an error code
    kNoAnswer,        // no usable answer: it may or may not have reached the device
    kCommError,       // the device heard a garbled request (`commStatus`): not taken
    kReadOnly,        // its handling has no WRITE now: not sent
    kHostOnly,        // no command writes it: it stays in the host
    kOffline,         // an edit offline: it stays in the host until a download
    kNotHeld,         // the host never read, loaded or was given it: not sent
    kNotSendable,     // its value cannot go on the wire (`problem`): not sent
    kNotSent,         // the sequence stopped before it
    kCarriedNotRead,  // the command carries another value (`carried`) the host
                      // could not read from the device first: not sent
  };
  std::string variable;
  // The value before: what the host held before the edit, or (download) what
  // it last read from the device; none when it never read it.
  std::optional<host::VarValue> before;
  host::VarValue after;
  Result result = Result::kWritten;
  // The error code of a refusal, or the warning the device took it with.
  std::uint8_t responseCode = 0;
  std::uint8_t commStatus = 0;
  std::string problem;
  std::string carried;  // kCarriedNotRead: the value that could not be read
  // The device keeps another value than the one sent (it cut or rounded it):
  // `after` is the device's.
  bool changedByDevice = false;
  std::string warning;  // a warning's text, as the command lists it
};

// The result's name as the session's JSON gives it ("written", "notHeld"...).
const char* ResultName(WriteReport::Result result);

// The identification a device gave (command 0).
struct FoundDevice {
  DeviceProfile identity;
  std::uint8_t pollingAddress = 0;
  // What differs from the device this description is for ("manufacturer",
  // "deviceType", "deviceRevision", "universalRevision"); empty when it is
  // that device.
  std::vector<std::string> mismatch;
};

// What became of the device's lock after a download that stopped part-way.
struct LockRestore {
  bool tried = false;     // the download stopped after the device was opened
  bool restored = false;  // the device took back the code it had at the start
  host::VarValue code;    // that code
};

struct SequenceResult {
  // The sequence stopped before its end: a hook was aborted, a send failed,
  // or (download) the description refused the download.
  bool stopped = false;
  // The description or the device refused what was asked: a download the
  // description refused, or a table the device did not accept. `reason` is
  // a multilingual text, whole.
  bool refused = false;
  std::string reason;
  std::vector<std::string> unread;   // variables with no read command (upload)
  std::vector<std::string> notRead;  // reads that failed (upload)
  std::size_t read = 0;              // variables read (upload)
  std::vector<WriteReport> writes;   // the host's writes (download, edit)
  LockRestore lock;                  // (download)
};

class HostSession {
 public:
  // `wire` reaches the device; `profile` names what of the description the
  // session works with (the device it is for, the lock, the hooks, the
  // table). Method runs send through a ScriptedLink in front of the master,
  // so tests can make single sends fail.
  HostSession(RefHost& host, Wire wire, const DescriptionProfile& profile = kDescription);

  // Finds the device as hosts do: command 0 on the polling address given,
  // or on 0 to 15 in turn until one answers. The session goes on only with
  // the device this description is for: another one is left as it is (no
  // read actions, no method, no write) and `Found` says what it is.
  SendOutcome Connect(std::optional<std::uint8_t> polling_address = std::nullopt);
  // The polling address the device answered on; none before it did, or when
  // it is not the device this description is for.
  std::optional<std::uint8_t> PollingAddress() const { return pollingAddress_; }
  // The device that answered the last Connect, whether or not it is this
  // description's.
  const std::optional<FoundDevice>& Found() const { return found_; }
  // Every value the host holds that `evaluate` depends on (the values the
  // component reads while it computes what `evaluate` asks for: limits,
  // enumerations, handling, validity) and that the host does not know yet
  // is read from the device, once per session; again only when it is not
  // current. Stops when nothing more is to be read; exceptions of
  // `evaluate` are the caller's (it is called once more afterwards).
  void ReadWhatDecides(const std::function<void()>& evaluate);
  // The device answered nothing since a send: the values it held are not
  // current.
  bool DeviceLost() const { return lost_; }

  // One variable through its route, with its read actions; false when it has
  // no read command or the device gave no usable answer.
  bool Read(const std::string& variable);
  // The host's current value to the device through its route, whatever its
  // handling says; then, if the device took it, the post-write actions and
  // (with `refresh`) the reads the refresh relations ask for. Empty when the
  // variable has no write command. Edits and downloads write through
  // WriteOne, which checks the handling first and never refreshes.
  std::optional<SendOutcome> Write(const std::string& variable, bool refresh = true);
  // A user edit offline: pre-edit actions, the new value, post-edit actions.
  void EditOffline(const std::string& variable, const host::VarValue& value);
  // EditOffline as a sequence of its own (no device at all): every value the
  // edit and its actions changed is held from then on and reported as kept
  // in the host (kOffline), in the order it first changed.
  SequenceResult EditHeld(const std::string& variable, const host::VarValue& value);
  // A user edit online: nothing happens when the variable's handling has no
  // WRITE now (the result says read-only); otherwise EditOffline, then every
  // value the edit and its actions changed is written in the order it was
  // changed, and only then is re-read what the refresh relations name.
  SequenceResult Edit(const std::string& variable, const host::VarValue& value);
  // The handling of `variable`, as the component computes it now, has WRITE
  // (with `lock_code`: as it does while the device holds that lock code).
  bool Writable(const std::string& variable,
                std::optional<host::VarValue> lock_code = std::nullopt);
  // The device status byte of the session's last reply; none before one came.
  std::optional<std::uint8_t> LastDeviceStatus() const;
  // When the last reply says "more status available", reads it (command 48)
  // as hosts do; false when it was not asked for or did not come.
  bool ReadMoreStatus();

  // Why `variable` is read-only now: WHG mode, the lock, or its nature.
  Word ReadOnlyReason(const std::string& variable);
  // Every error response code and communication error the device gave
  // during the session, in order.
  std::vector<Refusal> Refusals();
  // The values the host really holds of the device: read from it, given by
  // the user (edits, `Hold`), or loaded; a download writes only these.
  bool Holds(const std::string& variable) const;
  void Hold(const std::string& variable, ValueState state = ValueState::kGiven);
  // What the host knows about `variable`'s value.
  ValueState State(const std::string& variable) const;
  // Every value with a state other than not read.
  const std::map<std::string, ValueState>& States() const { return states_; }
  // What the device last said it holds of `variable` (read, or the reply
  // to a write it took) in this session; none before.
  std::optional<host::VarValue> LastRead(const std::string& variable) const {
    const auto it = readValues_.find(variable);
    return it == readValues_.end() ? std::nullopt : std::optional(it->second);
  }
  // The host holds the device's value of `variable` as it is now: read or
  // written in this session, loaded or given.
  bool Current(const std::string& variable) const;
  // Values the device sent that are outside their kind (a date that is no
  // calendar date): kept as sent, shown as invalid.
  const std::set<std::string>& OddValues() const { return odd_; }

  SequenceResult Upload();
  // What a download writes, in order: the upload menu's writable variables
  // that a command writes (the table's points are the table transfer's);
  // of these it writes the ones the host holds.
  std::vector<std::string> DownloadWrites();
  SequenceResult Download();
  SequenceResult ReadTable();
  SequenceResult WriteTable();
  RunRecord RunMethod(const std::string& name);

  const std::vector<SessionStep>& Steps() const { return steps_; }
  // Lets go of the steps so far (a session that runs for hours keeps flat
  // memory), all but the last answered command, which holds the device
  // status of LastDeviceStatus; and of the master's exchanges and the
  // method link's log.
  void ForgetSteps();
  HartMaster& Master() { return *master_; }
  ScriptedLink& Script() { return *script_; }
  MethodSession& Methods() { return methods_; }
  const TransferRoutes& Routes();
  // What of the description the session works with.
  const DescriptionProfile& Profile() const { return profile_; }

  // Called as a sequence moves on: the phase (upload, download or table),
  // items done, items in all, and what is being done now.
  using Progress =
      std::function<void(Word phase, std::size_t done, std::size_t total, const std::string&)>;
  void OnProgress(Progress progress) { progress_ = std::move(progress); }

  // The variables of the upload menu (`UploadMenuDTM`) as computed now, each
  // once, in menu order; with `writable_only` the items the menu does not
  // mark read-only.
  std::vector<std::string> UploadVariables(bool writable_only);

 private:
  bool RunHook(const std::string& name);
  // Writes `variable` (if writable and routed) and reports it; refresh reads
  // are left to the caller.
  WriteReport WriteOne(const std::string& variable, std::optional<host::VarValue> before,
                       std::optional<host::VarValue> lock_code = std::nullopt);
  // Sets the route's index, if it has one, and sends for `variable`.
  SendOutcome SendRoute(const Route& route, const std::string& variable);
  // The other values the request of `route` carries with `variable`; each
  // that the host does not hold as current is read first. The first that
  // cannot be read; none when all are held.
  std::optional<std::string> ReadCarried(const Route& route, const std::string& variable);
  // After a write the device took: the value it keeps, from its reply or
  // read again.
  void TakeWritten(WriteReport& report, std::size_t exchanges_before);
  void SetState(const std::string& variable, ValueState state);
  // Read, keeping the values the user gave or loaded that its reply carries.
  void ReadKeeping(const std::string& variable);
  // No answer: what the host read before is not current any more.
  void LoseDevice();
  // A reply the host takes: an answer without communication error whose
  // code is success or one of the command's warnings.
  bool Taken(const SendOutcome& outcome, std::int32_t command);
  SequenceResult TableTransfer(const std::string& method, std::size_t sends);
  void RunActions(const std::string& variable, int which);
  std::vector<std::string> RefreshedBy(const std::string& variable);
  // Why a write of an edit did not do what was asked; nothing when it did.
  std::optional<std::string> NotDone(const WriteReport& report);
  // What the edit of `variable` (with `changed`, the values it replaced)
  // would have converted offline: values kept in a unit that follows it.
  std::vector<std::string> ConvertedOffline(
      const std::string& variable,
      const std::vector<std::pair<std::string, host::VarValue>>& changed);
  // The variables whose unit `unit` gives through a unit relation.
  std::vector<std::string> UnitDependents(const std::string& unit);
  // After a download stopped part-way: the device's lock code of the start
  // sent back, and the host's download marker cleared.
  LockRestore RestoreLock(const host::VarValue& code);
  void Report(std::size_t done, std::size_t total, const std::string& what) const;
  Word phase_ = Word::kPhaseUpload;
  // The text a variable's enumeration gives `value`, whole; else the value.
  std::string ValueText(const std::string& variable, const host::VarValue& value);

  RefHost& host_;
  const DescriptionProfile& profile_;
  std::shared_ptr<HartMaster> master_;
  std::shared_ptr<ScriptedLink> script_;
  MethodSession methods_;
  std::optional<TransferRoutes> routes_;
  std::optional<CommandCodes> codes_;
  std::vector<SessionStep> steps_;
  std::string sendingFor_;     // the variable of the host's own send under way
  std::string runningMethod_;  // the outermost method run under way
  std::optional<std::uint8_t> pollingAddress_;
  // What the session last read of each variable from the device.
  std::map<std::string, host::VarValue> readValues_;
  std::map<std::string, ValueState> states_;
  std::set<std::string> odd_;
  std::set<std::string> triedReads_;  // reads that failed since the last answer
  std::optional<FoundDevice> found_;
  bool lost_ = false;
  bool quietMethods_ = false;  // method runs leave no step (a rehearsal)
  Progress progress_;
  // While a table transfer runs: its sends so far and in all, for progress.
  std::size_t sendsSeen_ = 0, sendsExpected_ = 0;
};

}  // namespace gnx::refhost
