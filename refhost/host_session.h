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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "refhost/hart_master.h"
#include "refhost/method_session.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_link.h"
#include "refhost/send_reactions.h"
#include "refhost/transfer_routes.h"

namespace gnx::refhost {

// One step of a session, in order: a method run or a command on the wire.
struct SessionStep {
  enum class Kind { kMethod, kCommand };
  Kind kind = Kind::kMethod;
  // The method run, or the variable the host sent the command for (empty for
  // the sends of a method, which follow the method's own step).
  std::string name;
  std::int32_t command = 0;
  std::optional<std::int32_t> transaction;
  SendOutcome outcome;
  bool aborted = false;  // a method run that ended through its abort
  std::string problem;   // a reply the master could not take
};

// A device's refusal of one write of a download or an edit.
struct Refusal {
  std::string variable;
  std::int32_t command = 0;
  std::uint8_t responseCode = 0;
};

struct SequenceResult {
  // The sequence stopped before its end: a hook was aborted, a send failed,
  // or (download) the description refused the download.
  bool stopped = false;
  // Download refused by the description: the text of the value of
  // `__GNX__abort_process`, whole, in every language it has.
  bool refused = false;
  std::string reason;
  std::vector<Refusal> refusals;    // writes the device answered with an error
  std::vector<std::string> unread;  // variables with no read command (upload)
};

class HostSession {
 public:
  // `wire` reaches the device. Method runs send through a ScriptedLink in
  // front of the master, so tests can make single sends fail.
  HostSession(RefHost& host, Wire wire);

  // Command 0 on polling address 0.
  SendOutcome Connect();

  // One variable through its route, with its read actions; false when it has
  // no read command or the device gave no usable answer.
  bool Read(const std::string& variable);
  // The host's current value to the device through its route; then, if the
  // device took it, the post-write actions and (with `refresh`) the reads the
  // refresh relations ask for. Empty when the variable has no write command.
  // A download writes without refreshing: a re-read would replace values the
  // host has still to send.
  std::optional<SendOutcome> Write(const std::string& variable, bool refresh = true);
  // A user edit offline: pre-edit actions, the new value, post-edit actions.
  void EditOffline(const std::string& variable, const host::VarValue& value);
  // A user edit online: EditOffline, then Write.
  std::optional<SendOutcome> Edit(const std::string& variable, const host::VarValue& value);

  SequenceResult Upload();
  SequenceResult Download();
  SequenceResult ReadTable();
  SequenceResult WriteTable();
  RunRecord RunMethod(const std::string& name);

  const std::vector<SessionStep>& Steps() const { return steps_; }
  HartMaster& Master() { return *master_; }
  ScriptedLink& Script() { return *script_; }
  MethodSession& Methods() { return methods_; }
  const TransferRoutes& Routes();

  // Called as a sequence moves on: items done, items in all, and what is
  // being done now.
  using Progress = std::function<void(std::size_t done, std::size_t total, const std::string&)>;
  void OnProgress(Progress progress) { progress_ = std::move(progress); }

  // The variables of the upload menu (`UploadMenuDTM`) as computed now, each
  // once, in menu order; with `writable_only` the items the menu does not
  // mark read-only.
  std::vector<std::string> UploadVariables(bool writable_only);

 private:
  bool RunHook(const std::string& name);
  // Sets the route's index, if it has one, and sends for `variable`.
  SendOutcome SendRoute(const Route& route, const std::string& variable);
  // A reply the host takes: an answer without communication error whose
  // code is success or one of the command's warnings.
  bool Taken(const SendOutcome& outcome, std::int32_t command);
  SequenceResult TableTransfer(const std::string& method, std::size_t sends);
  void RunActions(const std::string& variable, int which);
  std::vector<std::string> RefreshedBy(const std::string& variable);
  void Report(std::size_t done, std::size_t total, const std::string& what) const;
  // The text a variable's enumeration gives `value`, whole; else the value.
  std::string ValueText(const std::string& variable, const host::VarValue& value);

  RefHost& host_;
  std::shared_ptr<HartMaster> master_;
  std::shared_ptr<ScriptedLink> script_;
  MethodSession methods_;
  std::optional<TransferRoutes> routes_;
  std::optional<CommandCodes> codes_;
  std::vector<SessionStep> steps_;
  std::string sendingFor_;  // the variable of the host's own send under way
  Progress progress_;
  // While a table transfer runs: its sends so far and in all, for progress.
  std::size_t sendsSeen_ = 0, sendsExpected_ = 0;
};

}  // namespace gnx::refhost
