/*
 * Runs a HART device session for a host: it finds and identifies the device, reads and writes its
 * variables over transfer routes, runs the description's methods as variable actions and as hooks,
 * and keeps a ValueState for each variable. Every exchange the master reports passes through the
 * callback set in the constructor, which logs a SessionStep, marks received variables read and
 * notes when a device that answered falls silent. Edits are journaled so that each value an edit
 * and its actions change is then written in turn. Upload and Download walk the upload menu with
 * progress reports. The logged steps feed Refusals, LastDeviceStatus and the table-write check.
 */
#include "session/host_session.h"

#include <algorithm>
#include <utility>

#include "host/command_def.h"
#include "host/host_error.h"
#include "host/structure_defs.h"
#include "host/variable_def.h"
#include "refhost/enum_text.h"
#include "refhost/host_words.h"
#include "refhost/menu_contents.h"
#include "refhost/ref_variable.h"
#include "refhost/send_reactions.h"
#include "session/offline_units.h"
#include "session/scope_exit.h"
#include "session/write_handling.h"

namespace gnx::refhost {

namespace {

namespace k = host::kind;

// Reads in a row without any answer after which the device counts as gone.
constexpr std::size_t kMostSilentReads = 3;
// A HART 5 device answers on one of the polling addresses 0 to 15.
constexpr std::uint8_t kLastPollingAddress = 15;
// "More status available" in the device status.
constexpr std::uint8_t kMoreStatus = 0x10;
// Selects one of a variable's action lists; passed as a plain int `which` to ActionsOf and
// RunActions.
enum Actions { kPreEdit, kPostEdit, kPreRead, kPostRead, kPostWrite };

// Any value other than the first four falls to the default, so kPostWrite and any unknown value
// both give the post-write list.
host::Ptr<host::ActionList> ActionsOf(const host::VariableDef& def, int which) {
  switch (which) {
    case kPreEdit:
      return def.PreEditActions();
    case kPostEdit:
      return def.PostEditActions();
    case kPreRead:
      return def.PreReadActions();
    case kPostRead:
      return def.PostReadActions();
    default:
      return def.PostWriteActions();
  }
}

// RefList items are 1-based, so the loop runs from 1 to Count inclusive. A null list gives an
// empty vector. Null items and items of another kind are skipped, and the order and any duplicates
// are kept.
std::vector<std::string> Names(const host::Ptr<host::RefList>& list, std::int32_t kind) {
  std::vector<std::string> out;
  for (std::int32_t i = 1; list && i <= list->Count(); ++i) {
    auto ref = list->Item(i);
    if (ref && ref->GetKind() == kind) out.push_back(ref->Name());
  }
  return out;
}

// The identification the kernel holds from command 0's reply, compared with
// `want`, the device the description is for.
FoundDevice Identify(RefKernel& kernel, std::uint8_t polling_address, const DeviceProfile& want) {
  // Each identity field that differs from `want` appends its own name to mismatch, so an empty
  // mismatch means the device matches. For example, if only the transmitter revision differs,
  // mismatch is {"deviceRevision"}.
  FoundDevice found{
      .identity = {.manufacturer = kernel.Value("manufacturer_id").AsInteger(),
                   .deviceType = kernel.Value("device_type").AsInteger(),
                   .deviceRevision = kernel.Value("transmitter_revision").AsInteger(),
                   .universalRevision = kernel.Value("universal_revision").AsInteger()},
      .pollingAddress = polling_address};
  const auto& got = found.identity;
  if (got.manufacturer != want.manufacturer) found.mismatch.emplace_back("manufacturer");
  if (got.deviceType != want.deviceType) found.mismatch.emplace_back("deviceType");
  if (got.deviceRevision != want.deviceRevision) found.mismatch.emplace_back("deviceRevision");
  if (got.universalRevision != want.universalRevision) {
    found.mismatch.emplace_back("universalRevision");
  }
  return found;
}

}  // namespace

// Gives the text name of a write result, or an empty string for a value outside the enum.
const char* ResultName(WriteReport::Result r) {
  using Result = WriteReport::Result;
  switch (r) {
    case Result::kWritten:
      return "written";
    case Result::kRefused:
      return "refused";
    case Result::kNoAnswer:
      return "noAnswer";
    case Result::kReadOnly:
      return "readOnly";
    case Result::kHostOnly:
      return "hostOnly";
    case Result::kOffline:
      return "offline";
    case Result::kCommError:
      return "commError";
    case Result::kNotHeld:
      return "notHeld";
    case Result::kNotSendable:
      return "notSendable";
    case Result::kNotSent:
      return "notSent";
    case Result::kCarriedNotRead:
      return "carriedNotRead";
  }
  return "";
}

// Gives the text name of a value state, or an empty string for a value outside the enum.
const char* StateName(ValueState state) {
  switch (state) {
    case ValueState::kNotRead:
      return "notRead";
    case ValueState::kRead:
      return "read";
    case ValueState::kLoaded:
      return "loaded";
    case ValueState::kGiven:
      return "given";
    case ValueState::kWritten:
      return "written";
    case ValueState::kRefused:
      return "refused";
    case ValueState::kNotCurrent:
      return "notCurrent";
  }
  return "";
}

// The master is built on the wire, the scripted link on the master, and the method runner on the
// host and that link.
HostSession::HostSession(RefHost& host, Wire wire, const DescriptionProfile& profile)
    : host_(host),
      profile_(profile),
      master_(std::make_shared<HartMaster>(host, std::move(wire))),
      script_(std::make_shared<ScriptedLink>(master_)),
      methods_(host, script_) {
  // The callback captures `this` and runs for each exchange the master reports.
  master_->OnExchange([this](const Exchange& e) {
    // name is the variable the host is sending for, which is empty when a method sends. method is
    // the outermost method running, if any.
    steps_.push_back(SessionStep{.kind = SessionStep::Kind::kCommand,
                                 .name = sendingFor_,
                                 .method = runningMethod_,
                                 .command = e.command,
                                 .transaction = e.transaction,
                                 .outcome = e.outcome,
                                 .problem = e.problem,
                                 .sent = e.sent,
                                 .sentStates = {}});
    // Records each sent variable's state as it stood before this exchange's received values are
    // marked read below.
    for (const auto& name : e.sent) steps_.back().sentStates.push_back(State(name));
    // A received value becomes read and stops being odd. Its value is kept in readValues_ only for
    // the host's own sends, not for a method's.
    for (const auto& name : e.received) {
      SetState(name, ValueState::kRead);
      // The host's own sends store into its values; a method's into its run.
      if (runningMethod_.empty()) readValues_[name] = host_.kernel->Value(name);
      odd_.erase(name);
    }
    // Silence before Connect has found an address is not a loss. Once an address is held, a
    // missing reply marks the device lost, and any later reply clears that again.
    if (e.outcome.replied) {
      lost_ = false;
    } else if (pollingAddress_) {
      LoseDevice();  // a device that answered before
    }
    // Odd names are added after the received names are erased, so a name that is both received and
    // odd in one exchange stays odd.
    odd_.insert(e.odd.begin(), e.odd.end());
    // Only while a table transfer sets sendsExpected_ does each exchange count as progress.
    // sendsSeen_ can pass the expected total if the method sends more.
    if (sendsExpected_ != 0) Report(++sendsSeen_, sendsExpected_, "table point");
  });
}

// Routes are built from the host once, on first use, and then reused.
const TransferRoutes& HostSession::Routes() {
  if (!routes_) routes_.emplace(host_);
  return *routes_;
}

// Does nothing when no progress callback is set.
void HostSession::Report(std::size_t done, std::size_t total, const std::string& what) const {
  if (progress_) progress_(phase_, done, total, what);
}

// With an address given, only that address is tried. Without one, addresses 0 to 15 are polled in
// turn until a reply with comm status 0 and response code 0 arrives. For example, if a device is
// at 3, addresses 0, 1 and 2 fail and 3 is kept. The outcome of the last try is returned either
// way.
SendOutcome HostSession::Connect(std::optional<std::uint8_t> polling_address) {
  // Clears any earlier connection, so a failed Connect leaves no address and no found device.
  sendingFor_ = "";
  pollingAddress_.reset();
  found_.reset();
  SendOutcome outcome;
  const int from = polling_address.value_or(0);
  const int to = polling_address.value_or(kLastPollingAddress);
  for (int a = from; a <= to; ++a) {
    const auto address = static_cast<std::uint8_t>(a);
    outcome = master_->Connect(address);
    if (outcome.replied && outcome.commStatus == 0 && outcome.responseCode == 0) {
      pollingAddress_ = address;
      break;
    }
  }
  // If no address answered cleanly, nothing is identified.
  if (!pollingAddress_) return outcome;
  found_ = Identify(*host_.kernel, *pollingAddress_, profile_.device);
  // With no address held, later reads, ReadWhatDecides and loss tracking treat the session as
  // unconnected.
  if (!found_->mismatch.empty()) {
    // Another device: nothing more is sent to it.
    pollingAddress_.reset();
    master_->Refuse("the device that answered is not the one this description is for");
    return outcome;
  }
  // Every variable the identification reply carried has now been read from
  // the device: its post-read actions run (the device status marks the
  // session online this way).
  std::vector<std::string> carried;
  // Command 0's description is built with the trace suspended, only to list the variables its
  // first reply carries.
  const auto name = master_->CommandName(0);
  {
    CallTrace::Suspension quiet(*host_.trace);
    auto def = std::dynamic_pointer_cast<host::CommandDef>(host_.kernel->Build(name, k::kCommand));
    const auto transactions = def ? def->Transactions() : nullptr;
    // Transactions and reply items are 1-based. Constants and items without a reference are
    // skipped.
    const auto first = transactions && transactions->Count() > 0 ? transactions->Item(1) : nullptr;
    const auto reply = first ? first->Reply() : nullptr;
    for (std::int32_t i = 1; reply && i <= reply->Count(); ++i) {
      auto item = reply->Item(i);
      auto ref = item ? item->Ref() : nullptr;
      if (ref && item->ItemType() != host::item_type::kConstant) carried.push_back(ref->Name());
    }
  }
  // The actions run outside the suspension, so the methods they start are traced.
  for (const auto& v : carried) RunActions(v, kPostRead);
  return outcome;
}

// A hook counts as done unless its method aborted.
bool HostSession::RunHook(const std::string& name) { return !RunMethod(name).aborted; }

// With quietMethods_ set, a method runs with no step logged and runningMethod_ left alone.
// Otherwise a method step is logged, and its index is kept because nested runs push more steps and
// may move the vector. Only the outermost run sets runningMethod_, and the ScopeExit clears it
// even if Run throws, so exchanges made by nested methods are credited to the outermost one.
RunRecord HostSession::RunMethod(const std::string& name) {
  if (quietMethods_) return methods_.Run(name);
  steps_.push_back(SessionStep{.kind = SessionStep::Kind::kMethod, .name = name});
  const auto at = steps_.size() - 1;
  const bool outermost = runningMethod_.empty();
  if (outermost) runningMethod_ = name;
  const ScopeExit ended([&] {
    if (outermost) runningMethod_.clear();
  });
  RunRecord record = methods_.Run(name);
  steps_[at].aborted = record.aborted;
  return record;
}

// Method names are gathered with the trace suspended and run only afterwards, so the methods
// themselves are traced. Refs of other kinds are skipped, and an aborted method does not stop the
// ones after it.
void HostSession::RunActions(const std::string& variable, int which) {
  std::vector<std::string> methods;
  {
    CallTrace::Suspension quiet(*host_.trace);
    auto def =
        std::dynamic_pointer_cast<host::VariableDef>(host_.kernel->Build(variable, k::kVariable));
    const auto list = def ? ActionsOf(*def, which) : nullptr;
    for (std::int32_t i = 1; list && i <= list->Count(); ++i) {
      auto ref = list->Item(i);
      if (ref && ref->GetKind() == k::kMethod) methods.push_back(ref->Name());
    }
  }
  for (const auto& m : methods) RunHook(m);
}

// Each registered refresh relation is computed in turn. If the variable is among its triggers, its
// refreshed variables are added without duplicates, in first-seen order.
std::vector<std::string> HostSession::RefreshedBy(const std::string& variable) {
  std::vector<std::string> out;
  for (const auto& name : host_.kernel->RegisteredNames(k::kRefreshRelation)) {
    auto obj = host_.NewRefreshRelation(name);
    host_.dataModel->ComputeRefreshSpecifier(host_.kernel, host_.componentModel, name, obj);
    CallTrace::Suspension quiet(*host_.trace);
    const auto triggers = Names(obj->TriggerItems(), k::kVariable);
    if (std::find(triggers.begin(), triggers.end(), variable) == triggers.end()) continue;
    for (auto& v : Names(obj->RefreshedItems(), k::kVariable)) {
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(std::move(v));
    }
  }
  return out;
}

// Returns the variables, other than the edited one and the online flag, that the edit's actions
// change when it is replayed offline. `changed` supplies the edited variable's value before the
// edit. If the variable is not listed there, the result is empty.
std::vector<std::string> HostSession::ConvertedOffline(
    const std::string& variable,
    const std::vector<std::pair<std::string, host::VarValue>>& changed) {
  const auto before = std::find_if(changed.begin(), changed.end(),
                                   [&variable](const auto& c) { return c.first == variable; });
  // All current kernel values are snapshotted here and put back at the end.
  if (before == changed.end()) return {};
  // The edit once more, offline, on the host's values as they were, which
  // are all put back afterwards: what its actions would convert follows it.
  const auto kept = host_.kernel->Values();
  std::vector<std::string> out;
  RefKernel::Journal journal;
  {
    // quietMethods_ keeps the replayed actions out of the steps and out of runningMethod_. The
    // earlier setting is restored afterwards.
    const bool was_quiet = std::exchange(quietMethods_, true);
    // The online flag is forced to 0 and the variable is set back to its old value, so the edit
    // runs as if offline from its starting point.
    host_.kernel->SetValue(profile_.isOnline, host::VarValue(std::int64_t{0}));
    host_.kernel->SetValue(variable, before->second);
    const auto now = kept.find(variable);
    try {
      RefKernel::JournalScope scope(*host_.kernel, journal);
      // The replay edits towards the current value, or towards the old value if the kernel held
      // none.
      EditOffline(variable, now == kept.end() ? before->second : now->second);
    } catch (const host::HostError&) {
      journal.clear();  // an action that fails offline names nothing
    }
    quietMethods_ = was_quiet;
  }
  // A journaled name counts only if its value now differs from what the journal recorded for it.
  // Each name is listed once.
  for (const auto& [name, old] : journal) {
    if (name != variable && name != profile_.isOnline && !(host_.kernel->Value(name) == old) &&
        std::find(out.begin(), out.end(), name) == out.end()) {
      out.push_back(name);
    }
  }
  // Puts every value back, including the online flag and the edited variable.
  host_.kernel->ReplaceValues(kept);
  return out;
}

// Each registered unit relation is computed. When its unit variable is `unit`, its dependents are
// added without duplicates, in first-seen order.
std::vector<std::string> HostSession::UnitDependents(const std::string& unit) {
  std::vector<std::string> out;
  for (const auto& name : host_.kernel->RegisteredNames(k::kUnitRelation)) {
    auto obj = host_.NewUnitRelation(name);
    host_.dataModel->ComputeUnitSpecifier(host_.kernel, host_.componentModel, name, obj);
    CallTrace::Suspension quiet(*host_.trace);
    const auto unit_ref = obj->UnitVariable();
    if (!unit_ref || unit_ref->Name() != unit) continue;
    for (auto& v : Names(obj->Dependents(), k::kVariable)) {
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(std::move(v));
    }
  }
  return out;
}

// A send is taken when a reply came with comm status 0 and the command's described codes class its
// response code as success or warning. The code table is built once, on first need.
bool HostSession::Taken(const SendOutcome& outcome, std::int32_t command) {
  if (!outcome.replied || outcome.commStatus != 0) return false;
  if (!codes_) codes_ = DescribedCommandCodes(*host_.kernel);
  const auto kind = KindOf(*codes_, command, outcome.responseCode);
  return kind == CodeKind::kSuccess || kind == CodeKind::kWarning;
}

// An indexed route first stores its index in the index variable so the send carries it.
// sendingFor_ names the variable only while the send runs, so the exchange step is credited to it.
// Callers that catch a HostError from the send clear it themselves.
SendOutcome HostSession::SendRoute(const Route& route, const std::string& variable) {
  if (!route.indexVariable.empty()) {
    host_.kernel->SetValue(route.indexVariable, host::VarValue(route.index));
  }
  KernelValues values(*host_.kernel);
  sendingFor_ = variable;
  const auto outcome = master_->Send(route.command, route.transaction, values);
  sendingFor_.clear();
  return outcome;
}

// Returns false when there is no read route, or when the reply is not taken. A read that is not
// taken is kept in triedReads_, so ReadWhatDecides does not try it again. Pre-read actions run
// before the send and post-read actions only after a taken reply.
bool HostSession::Read(const std::string& variable) {
  const auto route = Routes().ReadRoute(variable);
  if (!route) return false;
  RunActions(variable, kPreRead);
  if (!Taken(SendRoute(*route, variable), route->command)) {
    triedReads_.insert(variable);
    return false;
  }
  readValues_[variable] = host_.kernel->Value(variable);
  SetState(variable, ValueState::kRead);
  RunActions(variable, kPostRead);
  return true;
}

// A read or written state clears the failed-read mark.
void HostSession::SetState(const std::string& variable, ValueState state) {
  states_[variable] = state;
  if (state == ValueState::kRead || state == ValueState::kWritten) triedReads_.erase(variable);
}

// A variable with no recorded state counts as not read.
ValueState HostSession::State(const std::string& variable) const {
  const auto it = states_.find(variable);
  return it == states_.end() ? ValueState::kNotRead : it->second;
}

bool HostSession::Holds(const std::string& variable) const {
  return State(variable) != ValueState::kNotRead;
}

void HostSession::Hold(const std::string& variable, ValueState state) { SetState(variable, state); }

// Read, loaded, given and written count as current. Refused, not current and not read do not.
bool HostSession::Current(const std::string& variable) const {
  switch (State(variable)) {
    case ValueState::kRead:
    case ValueState::kLoaded:
    case ValueState::kGiven:
    case ValueState::kWritten:
      return true;
    default:
      return false;
  }
}

// Only values that came from the device go stale. Given, loaded and refused values are the host's
// and keep their state.
void HostSession::LoseDevice() {
  lost_ = true;
  for (auto& [name, state] : states_) {
    if (state == ValueState::kRead || state == ValueState::kWritten) {
      state = ValueState::kNotCurrent;
    }
  }
}

// For example, if the user gave X = 5 and the reply for `variable` also carries X = 3, X is set
// back to 5 and stays given. A kept value is set again only if the read changed it, and its state
// is always restored.
void HostSession::ReadKeeping(const std::string& variable) {
  // The reply of the read may carry more than `variable`: values the user
  // gave or a data set held, and not yet written, stay the host's.
  std::vector<std::tuple<std::string, host::VarValue, ValueState>> kept;
  for (const auto& [name, state] : states_) {
    if (state == ValueState::kGiven || state == ValueState::kLoaded ||
        state == ValueState::kRefused) {
      kept.emplace_back(name, host_.kernel->Value(name), state);
    }
  }
  // Whether the read succeeds or fails, the kept values are restored.
  Read(variable);
  for (const auto& [name, value, state] : kept) {
    if (name == variable) continue;
    if (!(host_.kernel->Value(name) == value)) host_.kernel->SetValue(name, value);
    states_[name] = state;
  }
}

// Runs `evaluate` while watching which values it asks the kernel for, then reads those that are
// not yet current. This repeats for at most four rounds, and only while the last round made some
// value current. It does nothing without a device address and stops at once if the device is lost.
void HostSession::ReadWhatDecides(const std::function<void()>& evaluate) {
  if (!pollingAddress_) return;
  // Each round may reveal more (a unit read changes which limits apply);
  // a description's conditions nest only a few levels deep.
  constexpr int kMostRounds = 4;
  for (int round = 0; round < kMostRounds; ++round) {
    std::vector<std::string> asked;
    {
      CallTrace::Suspension quiet(*host_.trace);
      // The watch and the suspension end with this block, so the reads below are neither recorded
      // as asked nor kept quiet.
      RefKernel::WatchScope watch(*host_.kernel, [&asked](const std::string& name) {
        if (std::find(asked.begin(), asked.end(), name) == asked.end()) asked.push_back(name);
      });
      try {
        evaluate();
      } catch (const host::HostError&) {
        // what cannot be computed yet may be once more is read
      } catch (const std::runtime_error&) {
        // a check that refuses the value: it is asked again by the caller
      }
    }
    bool read_any = false;
    // A value is skipped if it is current, refused by the device, already failed to read, or has
    // no read route.
    for (const auto& name : asked) {
      // A value the device refused stays the user's until a write needs it.
      if (Current(name) || State(name) == ValueState::kRefused || triedReads_.count(name) != 0 ||
          !Routes().ReadRoute(name)) {
        continue;
      }
      ReadKeeping(name);
      // Only a read that leaves the value current counts, so a round of failed reads ends the
      // loop.
      read_any = read_any || Current(name);
      if (lost_) return;
    }
    if (!read_any) return;
  }
}

// Before a write, makes sure that every other value the route's transaction carries is held. Those
// not current are read, except refused ones, which are sent as the user gave them. The first that
// still is not current is returned, and nullopt means all are held.
std::optional<std::string> HostSession::ReadCarried(const Route& route,
                                                    const std::string& variable) {
  std::vector<std::string> carried;
  {
    CallTrace::Suspension quiet(*host_.trace);
    carried = master_->Carried(route.command, route.transaction);
  }
  for (const auto& name : carried) {
    // A value the device refused is still the user's: it goes as given.
    if (name == variable || Current(name) || State(name) == ValueState::kRefused) continue;
    // A value without a read route is not read, and is returned if it is not current.
    if (Routes().ReadRoute(name)) ReadKeeping(name);
    if (!Current(name)) return name;
  }
  return std::nullopt;
}

// Returns nullopt only when the variable has no write route. If the send is not taken, the outcome
// is returned without post-write actions or refresh. Otherwise post-write actions run, and with
// `refresh` each variable its refresh relations name is read again.
std::optional<SendOutcome> HostSession::Write(const std::string& variable, bool refresh) {
  const auto route = Routes().WriteRoute(variable);
  if (!route) return std::nullopt;
  const auto outcome = SendRoute(*route, variable);
  if (!Taken(outcome, route->command)) return outcome;
  RunActions(variable, kPostWrite);
  if (refresh) {
    for (const auto& refreshed : RefreshedBy(variable)) Read(refreshed);
  }
  return outcome;
}

// Changes the host's value between its pre-edit and post-edit actions. Nothing is sent to the
// device.
void HostSession::EditOffline(const std::string& variable, const host::VarValue& value) {
  RunActions(variable, kPreEdit);
  host_.kernel->SetValue(variable, value);
  RunActions(variable, kPostEdit);
}

// Journals an edit made while no write goes out. If the device would convert the variable's
// dependents on this change, those the host holds are converted from the value before the edit.
// Each journaled variable is then reported once as an offline write and marked given.
SequenceResult HostSession::EditHeld(const std::string& variable, const host::VarValue& value) {
  RefKernel::Journal journal;
  {
    RefKernel::JournalScope scope(*host_.kernel, journal);
    const auto unit_before = host_.kernel->Value(variable);
    EditOffline(variable, value);
    // What the device would convert on this change, the host converts.
    if (DeviceConverts(variable)) {
      ConvertFollowers(host_, variable, unit_before, UnitDependents(variable), journal,
                       [this](const std::string& name) { return Holds(name); });
    }
  }
  SequenceResult result;
  std::set<std::string> reported;
  for (const auto& [name, before] : journal) {
    // The journal may list a name more than once. Only the first entry is used, which holds the
    // value from before the whole edit.
    if (!reported.insert(name).second) continue;
    const auto& after = host_.kernel->Value(name);
    // Unchanged values are left out, but the edited variable is always reported.
    if (name != variable && after == before) continue;
    SetState(name, ValueState::kGiven);
    result.writes.push_back({.variable = name,
                             .before = before,
                             .after = after,
                             .result = WriteReport::Result::kOffline});
  }
  return result;
}

// Decides writability with the operation code overlaid by `lock_code`. Other names, and the
// operation code when no lock code is given, get nullopt from the overlay. A variable whose
// description does not build as a RefVariableDef is never writable.
bool HostSession::Writable(const std::string& variable, std::optional<host::VarValue> lock_code) {
  CallTrace::Suspension quiet(*host_.trace);
  RefKernel::OverlayScope code(*host_.kernel, [this, &lock_code](const std::string& name) {
    return name == profile_.operationCode ? lock_code : std::nullopt;
  });
  auto def = std::dynamic_pointer_cast<RefVariableDef>(host_.kernel->Build(variable, k::kVariable));
  if (!def) return false;
  return WriteHandled(*def);
}

Word HostSession::ReadOnlyReason(const std::string& variable) {
  // In the WHG mode every variable is read-only for that reason.
  if (host_.kernel->Value(profile_.operationMode).AsInteger() == profile_.whgMode) {
    return Word::kReadOnlyWhg;
  }
  // If the user's unlock code would make the variable writable, it is only locked. Otherwise it is
  // read-only as such.
  return Writable(variable, host::VarValue(profile_.userUnlockCode)) ? Word::kReadOnlyLocked
                                                                     : Word::kReadOnly;
}

// `after` starts as the host's value, which is the one about to be sent. A variable with no write
// route is the host's alone and is never sent.
WriteReport HostSession::WriteOne(const std::string& variable, std::optional<host::VarValue> before,
                                  std::optional<host::VarValue> lock_code) {
  WriteReport report{
      .variable = variable, .before = std::move(before), .after = host_.kernel->Value(variable)};
  const auto route = Routes().WriteRoute(variable);
  if (!route) {
    report.result = WriteReport::Result::kHostOnly;
    return report;
  }
  // What decides its handling (the lock, the mode) comes from the device.
  ReadWhatDecides([this, &variable, &lock_code] { Writable(variable, lock_code); });
  if (!Writable(variable, lock_code)) {
    report.result = WriteReport::Result::kReadOnly;
    return report;
  }
  std::optional<SendOutcome> outcome;
  std::size_t exchanges = 0;
  try {
    if (auto missing = ReadCarried(*route, variable)) {
      report.result = WriteReport::Result::kCarriedNotRead;
      report.carried = *missing;
      return report;
    }
    // The exchange count is taken just before the write, so TakeWritten looks only at this write's
    // exchanges.
    exchanges = master_->Exchanges().size();
    outcome = Write(variable, false);
  } catch (const host::HostError& e) {
    // The value cannot be carried as it is: it stays out, the rest goes on.
    sendingFor_.clear();
    report.result = WriteReport::Result::kNotSendable;
    report.problem = e.Text();
    return report;
  }
  // The write route was found above, so Write returned an outcome here.
  if (!outcome->replied) {
    report.result = WriteReport::Result::kNoAnswer;
  } else if (outcome->commStatus != 0) {
    report.result = WriteReport::Result::kCommError;
    report.commStatus = outcome->commStatus;
  } else if (!Taken(*outcome, route->command)) {
    report.result = WriteReport::Result::kRefused;
    report.responseCode = outcome->responseCode;
    SetState(variable, ValueState::kRefused);
  } else {
    TakeWritten(report, exchanges);
    // A taken reply with a nonzero response code is a warning, and its described text is attached.
    if (outcome->responseCode != 0) {  // taken with a warning
      report.responseCode = outcome->responseCode;
      report.warning = DescribedResponseText(*host_.kernel, master_->CommandName(route->command),
                                             outcome->responseCode);
    }
  }
  return report;
}

namespace {

// The same value as the device keeps it: reals as the 4-byte reals the wire
// carries.
bool SameOnWire(const host::VarValue& a, const host::VarValue& b) {
  // If either value is real, both are compared as floats, so only a difference the device could
  // keep counts. For example, a sent 0.1 and a reply of 0.1f read back as 0.100000001490116
  // compare equal. Otherwise the values must be exactly equal.
  if (a.IsReal() || b.IsReal()) {
    return static_cast<float>(a.AsNumber()) == static_cast<float>(b.AsNumber());
  }
  return a == b;
}

}  // namespace

// Sets the value the device now keeps. If a reply since `exchanges_before` already carried the
// variable, that value stands. Otherwise the variable is read again when it has a read route, and
// if that read fails the sent value is put back. The result is marked written and kept as the last
// value read.
void HostSession::TakeWritten(WriteReport& report, std::size_t exchanges_before) {
  const auto& exchanges = master_->Exchanges();
  bool replied_with_it = false;
  for (std::size_t i = exchanges_before; i < exchanges.size(); ++i) {
    const auto& received = exchanges[i].received;
    replied_with_it = replied_with_it || std::find(received.begin(), received.end(),
                                                   report.variable) != received.end();
  }
  const auto sent = report.after;
  // What the device keeps: its reply's value, or else what it gives when
  // read again.
  if (!replied_with_it && Routes().ReadRoute(report.variable)) {
    // The value sent stands until the device says otherwise.
    if (!Read(report.variable)) host_.kernel->SetValue(report.variable, sent);
  }
  report.after = host_.kernel->Value(report.variable);
  report.changedByDevice = !SameOnWire(sent, report.after);
  readValues_[report.variable] = report.after;
  SetState(report.variable, ValueState::kWritten);
}

// Gives the reason a change was kept out, or nullopt for results that are not failures: written,
// host only, offline, not held and not sent.
std::optional<std::string> HostSession::NotDone(const WriteReport& report) {
  using R = WriteReport::Result;
  switch (report.result) {
    case R::kRefused:
      return Phrase(Word::kRefusedByDevice);
    case R::kCommError:
      return Phrase(Word::kCommError);
    case R::kNoAnswer:
      return Phrase(Word::kNoAnswer);
    case R::kNotSendable:
      return report.problem;
    case R::kCarriedNotRead:
      return Phrase(Word::kCarriedNotRead, {report.carried});
    case R::kReadOnly:
      return Phrase(ReadOnlyReason(report.variable));
    default:
      return std::nullopt;
  }
}

// Flow: settle writability from the device, apply the edit and its actions on the host under a
// journal, then write each changed value in turn. Finally, values the written ones may have
// changed on the device are marked not current and read again.
SequenceResult HostSession::Edit(const std::string& variable, const host::VarValue& value) {
  SequenceResult result;
  // What decides whether and how it may be written (its lock, the mode, its
  // own value before) comes from the device.
  ReadWhatDecides([this, &variable] { Writable(variable); });
  // A variable that is not writable is refused before any value changes, and its report carries
  // the requested value as `after`.
  if (!Writable(variable)) {
    result.refused = true;
    result.reason = Phrase(Word::kNotWritable, {variable, Phrase(ReadOnlyReason(variable))});
    result.writes.push_back(WriteReport{.variable = variable,
                                        .before = host_.kernel->Value(variable),
                                        .after = value,
                                        .result = WriteReport::Result::kReadOnly});
    return result;
  }
  RefKernel::Journal journal;
  {
    RefKernel::JournalScope scope(*host_.kernel, journal);
    EditOffline(variable, value);
  }
  // What the edit and its actions changed, in the order they first changed
  // it, with the value it had before; the edited variable always.
  std::vector<std::pair<std::string, host::VarValue>> changed;
  for (const auto& [name, before] : journal) {
    const bool seen = std::any_of(changed.begin(), changed.end(),
                                  [&name = name](const auto& c) { return c.first == name; });
    // A name is kept only on its first journal entry and only if its value now differs, except the
    // edited variable, which is always kept.
    if (!seen && (name == variable || !(host_.kernel->Value(name) == before))) {
      changed.emplace_back(name, before);
    }
  }
  std::vector<std::string> written;
  // All changed values become given before any write, so ReadCarried treats them as held and
  // ReadKeeping keeps them through the reads the writes make.
  for (const auto& [name, before] : changed) SetState(name, ValueState::kGiven);  // the user's now
  for (const auto& [name, before] : changed) {
    // No lock code is passed, so writability uses the operation code the kernel holds.
    auto report = WriteOne(name, before);
    const bool host_only = report.result == WriteReport::Result::kHostOnly;
    const bool no_answer = report.result == WriteReport::Result::kNoAnswer;
    if (report.result == WriteReport::Result::kWritten) written.push_back(name);
    // When several writes fail, the reason of the last one is kept.
    if (const auto why = NotDone(report)) {
      result.refused = true;  // the device, the line or the handling kept a change out
      result.reason = *why;
    }
    // Values of the host alone (caches, markers) are no news, but for the
    // variable the user edited.
    if (!host_only || name == variable) result.writes.push_back(std::move(report));
    // Without an answer the rest is not tried. Values not yet sent stay given on the host.
    if (no_answer) {
      result.stopped = true;
      return result;
    }
  }
  // Only now, with every changed value sent, what the refresh relations name
  // and the values kept in a unit a written value gives: the device shows
  // them converted.
  std::vector<std::string> refresh;
  // Only values the device took lead to reads, gathered without duplicates from refresh relations,
  // unit dependents and the offline replay.
  for (const auto& name : written) {
    for (auto list : {RefreshedBy(name), UnitDependents(name), ConvertedOffline(name, changed)}) {
      for (auto& r : list) {
        if (std::find(refresh.begin(), refresh.end(), r) == refresh.end()) refresh.push_back(r);
      }
    }
  }
  // Until read again they may have changed.
  for (const auto& r : refresh) {
    // Held values are marked not current first, so one whose read then fails stays not current.
    if (Holds(r)) SetState(r, ValueState::kNotCurrent);
  }
  for (const auto& r : refresh) Read(r);
  return result;
}

// Lists the upload menu's variables once each, in menu order. With `writable_only`, items marked
// read-only are left out.
std::vector<std::string> HostSession::UploadVariables(bool writable_only) {
  std::vector<std::string> out;
  for (const auto& item : ComputeMenu(host_, profile_.uploadMenu).items) {
    if (item.kind != k::kVariable || (writable_only && item.readOnly)) continue;
    if (std::find(out.begin(), out.end(), item.name) == out.end()) out.push_back(item.name);
  }
  return out;
}

SequenceResult HostSession::Upload() {
  SequenceResult result;
  phase_ = Word::kPhaseUpload;
  // preUpload runs only if initUpload did not abort. If either aborts, nothing is read.
  if (!RunHook(profile_.initUpload) || !RunHook(profile_.preUpload)) {
    result.stopped = true;
    return result;
  }
  const auto variables = UploadVariables(false);
  std::size_t silent = 0;  // reads in a row without any answer
  for (std::size_t i = 0; i < variables.size(); ++i) {
    Report(i, variables.size(), variables[i]);
    // A variable with no read route is listed as unread and does not count as silent.
    if (!Routes().ReadRoute(variables[i])) {
      result.unread.push_back(variables[i]);
      continue;
    }
    if (Read(variables[i])) {
      ++result.read;
      silent = 0;
      continue;
    }
    result.notRead.push_back(variables[i]);
    // The read answered if the last logged step is a command that got a reply, so a refused read
    // resets the count as a success does.
    const bool answered = !steps_.empty() && steps_.back().kind == SessionStep::Kind::kCommand &&
                          steps_.back().outcome.replied;
    silent = answered ? 0 : silent + 1;
    // For example, three reads in a row with no reply: the remaining readable variables are listed
    // as not read, and postUpload does not run.
    if (silent == kMostSilentReads) {
      // The device is gone: reading on makes no sense; the rest is not read.
      for (std::size_t j = i + 1; j < variables.size(); ++j) {
        if (Routes().ReadRoute(variables[j])) result.notRead.push_back(variables[j]);
      }
      result.stopped = true;
      return result;
    }
  }
  Report(variables.size(), variables.size(), "");
  if (!RunHook(profile_.postUpload)) result.stopped = true;
  return result;
}

// Gives the enumeration text for the value when the variable's description has one, and otherwise
// the value's own text.
std::string HostSession::ValueText(const std::string& variable, const host::VarValue& value) {
  CallTrace::Suspension quiet(*host_.trace);
  auto def =
      std::dynamic_pointer_cast<host::VariableDef>(host_.kernel->Build(variable, k::kVariable));
  const auto text = def ? EnumText(*def, value) : std::nullopt;
  return text ? *text : value.AsText();
}

// The writable upload variables that have a write route, except those sent through the table index
// variable.
std::vector<std::string> HostSession::DownloadWrites() {
  std::vector<std::string> writes;
  for (auto& v : UploadVariables(true)) {
    const auto route = Routes().WriteRoute(v);
    if (route && route->indexVariable != profile_.tableIndex) writes.push_back(std::move(v));
  }
  return writes;
}

SequenceResult HostSession::Download() {
  SequenceResult result;
  phase_ = Word::kPhaseDownload;
  const std::vector<std::string> writes = DownloadWrites();
  // If none of them is held, the download is refused before any hook runs.
  if (std::none_of(writes.begin(), writes.end(),
                   [this](const std::string& v) { return Holds(v); })) {
    // Defaults written over a device would erase it.
    result.stopped = result.refused = true;
    result.reason = Phrase(Word::kNothingHeld);
    return result;
  }
  // The abort variable is cleared so that initDownload can set a nonzero reason to refuse the
  // download.
  host_.kernel->SetValue(profile_.abortProcess, host::VarValue(std::int64_t{0}));
  if (!RunHook(profile_.initDownload)) {
    result.stopped = true;
    return result;
  }
  const auto verdict = host_.kernel->Value(profile_.abortProcess);
  // The reason's text comes from the abort variable's enumeration when it has one.
  if (verdict.AsInteger() != 0) {
    result.stopped = result.refused = true;
    result.reason = ValueText(profile_.abortProcess, verdict);
    return result;
  }
  // The device's lock code as the init hook read it: what the device gets
  // back should the download stop once it has been opened.
  const auto start_code = host_.kernel->Value(profile_.downloadCode);
  // Lists every write from `not_sent_from` on as not sent, marks the run stopped and sends the
  // starting lock code back.
  const auto stop = [&](std::size_t not_sent_from) {
    for (std::size_t j = not_sent_from; j < writes.size(); ++j) {
      result.writes.push_back(WriteReport{.variable = writes[j],
                                          .after = host_.kernel->Value(writes[j]),
                                          .result = WriteReport::Result::kNotSent});
    }
    result.stopped = true;
    result.lock = RestoreLock(start_code);
  };
  if (!RunHook(profile_.preDownload)) {
    stop(0);
    return result;
  }
  // The pre-download hook has opened the device with its own code: that code
  // is in force while the host writes, whatever lock the host read before.
  const auto lock_code = host_.kernel->Value(profile_.downloadCode);
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const auto& variable = writes[i];
    Report(i, writes.size(), variable);
    // `before` is the value last read from the device, if any was read.
    const auto read = readValues_.find(variable);
    std::optional<host::VarValue> before;
    if (read != readValues_.end()) before = read->second;
    // A value the host does not hold is not sent, so no default overwrites the device.
    if (!Holds(variable)) {
      result.writes.push_back(WriteReport{.variable = variable,
                                          .before = before,
                                          .after = host_.kernel->Value(variable),
                                          .result = WriteReport::Result::kNotHeld});
      continue;
    }
    auto report = WriteOne(variable, before, lock_code);
    const bool no_answer = report.result == WriteReport::Result::kNoAnswer;
    result.writes.push_back(std::move(report));
    if (no_answer) {
      // The current write is already reported, so not-sent entries start at the next one. The lock
      // restore is still tried.
      stop(i + 1);
      return result;
    }
  }
  Report(writes.size(), writes.size(), "");
  // The lock is restored only when postDownload aborts. A completed download leaves `lock` at its
  // default.
  if (!RunHook(profile_.postDownload)) {
    result.stopped = true;
    result.lock = RestoreLock(start_code);
  }
  return result;
}

// `tried` is always set. `restored` keeps its value-initialized false unless the send of the code
// is taken, and stays false when there is no write route or the send throws a HostError.
LockRestore HostSession::RestoreLock(const host::VarValue& code) {
  LockRestore lock{.tried = true, .code = code};
  host_.kernel->SetValue(profile_.downloadActive, host::VarValue(std::int64_t{0}));
  host_.kernel->SetValue(profile_.downloadCode, code);
  const auto route = Routes().WriteRoute(profile_.downloadCode);
  if (!route) return lock;
  try {
    lock.restored = Taken(SendRoute(*route, profile_.downloadCode), route->command);
  } catch (const host::HostError&) {
    sendingFor_.clear();
  }
  return lock;
}

// Keeps only the newest command step that got a clean reply, so LastDeviceStatus still has a
// status, and clears the master's exchanges and the script's log.
void HostSession::ForgetSteps() {
  const auto last = std::find_if(steps_.rbegin(), steps_.rend(), [](const SessionStep& step) {
    return step.kind == SessionStep::Kind::kCommand && step.outcome.replied &&
           step.outcome.commStatus == 0;
  });
  std::vector<SessionStep> kept;
  if (last != steps_.rend()) kept.push_back(std::move(*last));
  steps_ = std::move(kept);
  master_->ForgetExchanges();
  script_->ForgetLog();
}

// The device status of the newest command step that got a reply with comm status 0, or nullopt if
// there is none.
std::optional<std::uint8_t> HostSession::LastDeviceStatus() const {
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    if (it->kind == SessionStep::Kind::kCommand && it->outcome.replied &&
        it->outcome.commStatus == 0) {
      return it->outcome.deviceStatus;
    }
  }
  return std::nullopt;
}

bool HostSession::ReadMoreStatus() {
  const auto status = LastDeviceStatus();
  // For example, a status of 0x50 has the bit set and reads the first status variable, while 0x40
  // returns false without reading.
  return status && (*status & kMoreStatus) != 0 && Read(std::string(profile_.statusStem) + "0");
}

// Lists the replied command steps that were not taken cleanly, including comm errors. A step with
// no name, as when a method sends, is credited to the first variable it sent.
std::vector<Refusal> HostSession::Refusals() {
  std::vector<Refusal> out;
  for (const auto& step : steps_) {
    if (step.kind != SessionStep::Kind::kCommand || !step.outcome.replied) continue;
    if (step.outcome.commStatus == 0 &&
        (step.outcome.responseCode == 0 || Taken(step.outcome, step.command))) {
      continue;  // success or a warning
    }
    const auto& variable = step.name.empty() && !step.sent.empty() ? step.sent.front() : step.name;
    out.push_back(Refusal{.variable = variable,
                          .method = step.method,
                          .command = step.command,
                          .transaction = step.transaction,
                          .responseCode = step.outcome.responseCode,
                          .commStatus = step.outcome.commStatus});
  }
  return out;
}

// Sets the phase and the expected number of sends so the exchange callback reports progress. The
// ScopeExit stops that counting even if the method throws. `stopped` is set when the method
// aborts.
SequenceResult HostSession::TableTransfer(const std::string& method, std::size_t sends) {
  SequenceResult result;
  phase_ = Word::kPhaseTable;
  sendsSeen_ = 0;
  sendsExpected_ = sends;
  const ScopeExit ended([this] { sendsExpected_ = 0; });
  result.stopped = !RunHook(method);
  return result;
}

SequenceResult HostSession::ReadTable() {
  return TableTransfer(profile_.readTable, profile_.readTableSends);
}

SequenceResult HostSession::WriteTable() {
  // Steps logged from here on belong to this table write.
  const auto first = steps_.size();
  auto result = TableTransfer(profile_.writeTable, profile_.writeTableSends);
  if (result.stopped) return result;
  if (host_.kernel->Value(profile_.tableStatus).AsInteger() == profile_.tableWriteDone) {
    // The method went on past sends the device did not take: not written whole.
    std::size_t sends = 0, not_taken = 0;
    // Every command step of the write counts as a send. For example, 10 sends with 2 not taken
    // give kTableNotTaken with "2" and "10".
    for (auto at = first; at < steps_.size(); ++at) {
      const auto& step = steps_[at];
      if (step.kind != SessionStep::Kind::kCommand) continue;
      ++sends;
      if (!Taken(step.outcome, step.command)) ++not_taken;
    }
    if (not_taken == 0) return result;
    result.refused = true;
    result.reason =
        Phrase(Word::kTableNotTaken, {std::to_string(not_taken), std::to_string(sends)});
    return result;
  }
  // The device did not take table entry: the method ended without writing.
  result.refused = true;
  result.reason =
      Phrase(Word::kTableNotAccepted,
             {ValueText(profile_.linearisation, host_.kernel->Value(profile_.linearisation))});
  return result;
}

}  // namespace gnx::refhost
