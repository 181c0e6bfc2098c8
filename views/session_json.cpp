#include "views/session_json.h"

#include <map>

#include "common/multilingual.h"
#include "link/device_wire.h"
#include "refhost/host_words.h"
#include "refhost/send_reactions.h"
#include "session/data_set.h"
#include "session/description_profile.h"
#include "session/edit_value.h"
#include "session/value_text.h"
#include "session/whole_file.h"
#include "views/identity_json.h"
#include "views/readable.h"
#include "views/run_json.h"

namespace gnx::tools {

namespace {

using refhost::Word;
using Result = refhost::WriteReport::Result;

Json StepJson(const refhost::SessionStep& step) {
  Json j;
  if (step.kind == refhost::SessionStep::Kind::kMethod) {
    j["method"] = step.name;
    j["aborted"] = step.aborted;
    return j;
  }
  j["command"] = step.command;
  if (step.transaction) j["transaction"] = *step.transaction;
  if (!step.name.empty()) j["for"] = step.name;
  if (!step.method.empty()) j["within"] = step.method;
  j["replied"] = step.outcome.replied;
  if (step.outcome.replied) {
    if (step.outcome.commStatus != 0) j["commStatus"] = step.outcome.commStatus;
    j["responseCode"] = step.outcome.responseCode;
    j["deviceStatus"] = step.outcome.deviceStatus;
  }
  if (!step.problem.empty()) j["problem"] = step.problem;
  return j;
}

Json ValuesJson(const std::vector<std::pair<std::string, host::VarValue>>& values) {
  Json j = Json::object();
  for (const auto& [name, value] : values) j[name] = ValueJson(value);
  return j;
}

// A communication error's status byte and its bits in words.
void CommErrorJson(Json& j, std::uint8_t comm_status, ValueTexts& texts) {
  j["commStatus"] = comm_status;
  j["commErrors"] = texts.BitTexts("comm_status", comm_status & 0x7F);
}

// A write with what a person needs to read it: label, values as shown, unit
// (and `unitBefore` when the value before was in another unit).
Json WriteJson(const refhost::WriteReport& w, ValueTexts& texts,
               const std::optional<std::string>& unit_before) {
  Json j;
  j["variable"] = w.variable;
  j["label"] = texts.Label(w.variable);
  if (w.before) {
    j["before"] = ValueJson(*w.before);
    j["shownBefore"] = texts.Shown(w.variable, *w.before);
  }
  j["after"] = ValueJson(w.after);
  j["shownAfter"] = texts.Shown(w.variable, w.after);
  const auto unit = texts.Unit(w.variable);
  if (!unit.empty()) j["unit"] = unit;
  if (unit_before && *unit_before != unit) j["unitBefore"] = *unit_before;
  j["result"] = refhost::ResultName(w.result);
  if (w.result == Result::kRefused || w.responseCode != 0) j["responseCode"] = w.responseCode;
  if (!w.warning.empty()) j["warning"] = w.warning;
  if (w.result == Result::kCommError) CommErrorJson(j, w.commStatus, texts);
  if (!w.problem.empty()) j["problem"] = w.problem;
  if (!w.carried.empty()) {
    j["carried"] = w.carried;
    j["carriedLabel"] = texts.Label(w.carried);
  }
  if (w.changedByDevice) {
    const auto shown = texts.Shown(w.variable, w.after);
    j["note"] = refhost::Phrase(Word::kDeviceKeeps, {unit.empty() ? shown : shown + " " + unit});
  }
  return j;
}

// The unit of each write's value before, with the values before in place.
std::vector<std::optional<std::string>> UnitsBefore(
    refhost::RefHost& host, ValueTexts& texts, const std::vector<refhost::WriteReport>& writes) {
  std::map<std::string, host::VarValue> before;
  for (const auto& w : writes) {
    if (w.before) before.emplace(w.variable, *w.before);
  }
  refhost::RefKernel::OverlayScope scope(
      *host.kernel, [&before](const std::string& name) -> std::optional<host::VarValue> {
        const auto it = before.find(name);
        if (it == before.end()) return std::nullopt;
        return it->second;
      });
  std::vector<std::optional<std::string>> out;
  for (const auto& w : writes) {
    out.push_back(w.before ? std::optional(texts.Unit(w.variable)) : std::nullopt);
  }
  return out;
}

}  // namespace

Json OperationJson(refhost::RefHost& host, ValueTexts& texts, const char* operation,
                   const refhost::SequenceResult& r, const std::string& variable) {
  Json j;
  j["operation"] = operation;
  if (!variable.empty()) j["variable"] = variable;
  j["result"] = r.stopped && !r.refused ? "stopped" : r.refused ? "refused" : "done";
  if (r.refused) j["reason"] = r.reason;
  if (std::string(operation) == "upload") j["read"] = r.read;
  if (!r.writes.empty()) {
    const auto units_before = UnitsBefore(host, texts, r.writes);
    Json writes = Json::array();
    for (std::size_t i = 0; i < r.writes.size(); ++i) {
      writes.push_back(WriteJson(r.writes[i], texts, units_before[i]));
    }
    j["writes"] = writes;
  }
  if (!r.unread.empty()) j["unread"] = r.unread;
  if (!r.notRead.empty()) j["notRead"] = r.notRead;
  if (r.lock.tried) {
    j["lock"] = {{"restored", r.lock.restored}, {"code", ValueJson(r.lock.code)}};
  }
  return j;
}

namespace {

// One operation of the session as JSON: what was asked, how it ended.
class Operations {
 public:
  Operations(ValueTexts& texts, refhost::RefHost& host) : texts_(texts), host_(host) {}

  void Add(const char* operation, const refhost::SequenceResult& r, const std::string& variable) {
    Json j = OperationJson(host_, texts_, operation, r, variable);
    failed_ = failed_ || !r.notRead.empty();
    for (const auto& w : r.writes) {
      failed_ = failed_ || (w.result != Result::kWritten && w.result != Result::kReadOnly &&
                            w.result != Result::kHostOnly && w.result != Result::kOffline);
    }
    for (const auto& u : r.unread) unread_.push_back(u);
    if (r.refused && !refused_) {
      refused_ = true;
      reason_ = r.reason;
    }
    stopped_ = stopped_ || r.stopped;
    list_.push_back(std::move(j));
  }

  bool Stopped() const { return stopped_; }
  void Into(Json& j) const {
    j["operations"] = list_;
    // Something asked for did not fully happen: reads or writes failed.
    j["incomplete"] = failed_;
    j["refused"] = refused_;
    if (refused_) j["reason"] = reason_;
    j["unread"] = unread_;
    j["stopped"] = stopped_;
  }

 private:
  ValueTexts& texts_;
  refhost::RefHost& host_;
  Json list_ = Json::array();
  std::vector<std::string> unread_;
  bool refused_ = false, stopped_ = false, failed_ = false;
  std::string reason_;
};

}  // namespace

Json RefusalsJson(refhost::RefHost& host, refhost::HostSession& session, ValueTexts& texts) {
  Json out = Json::array();
  for (const auto& r : session.Refusals()) {
    Json j;
    j["variable"] = r.variable;
    if (!r.variable.empty()) j["label"] = texts.Label(r.variable);
    if (!r.method.empty()) j["method"] = r.method;
    j["command"] = r.command;
    if (r.transaction) j["transaction"] = *r.transaction;
    if (r.commStatus != 0) {
      CommErrorJson(j, r.commStatus, texts);
      out.push_back(std::move(j));
      continue;
    }
    j["responseCode"] = r.responseCode;
    const auto text = refhost::DescribedResponseText(
        *host.kernel, session.Master().CommandName(r.command), r.responseCode);
    if (!text.empty()) j["text"] = text;
    out.push_back(std::move(j));
  }
  return out;
}

namespace {

// The variables of the additional status bytes (command 48), in order.
std::string AdditionalStatus(int i) { return refhost::kDescription.statusStem + std::to_string(i); }

}  // namespace

Json DescribeSession(refhost::RefHost& host, device::Transmitter& device,
                     const SessionRequest& request, refhost::HostSession::Progress progress) {
  return DescribeSession(host, WireTo(device), &device, request, std::move(progress));
}

Json DescribeSession(refhost::RefHost& host, refhost::Wire wire, const device::Transmitter* device,
                     const SessionRequest& request, refhost::HostSession::Progress progress) {
  refhost::HostSession session(host, request.offline ? NoDevice() : std::move(wire));
  session.OnProgress(std::move(progress));
  for (const auto& name : request.held) session.Hold(name, refhost::ValueState::kGiven);
  for (const auto& name : request.loaded) session.Hold(name, refhost::ValueState::kLoaded);
  Json j;
  if (!request.offline) session.Connect(request.pollingAddress);
  const bool online = session.PollingAddress().has_value();
  // The values typed are checked against what the device holds (read first)
  // or, offline, against the host's own.
  auto edits = request.edits;
  if (online || request.offline) {
    ValueChecks checks(host, request.language, online ? &session : nullptr);
    if (!online) checks.ReadFactoryDefaults();
    for (const auto& [name, text] : request.editTexts) {
      edits.emplace_back(name, checks.Edit(name, text));
    }
  }
  for (const auto& fault : request.faults) session.Master().Inject(fault);
  j["connected"] = online;
  if (online) j["pollingAddress"] = *session.PollingAddress();
  AddIdentity(j, host, session);
  if (request.offline) j["offline"] = true;
  std::optional<ValueTexts> texts;
  {
    refhost::CallTrace::Suspension quiet(*host.trace);
    texts.emplace(host);
  }
  Operations operations(*texts, host);
  auto go = [&](bool wanted, const char* name, auto sequence) {
    if (!wanted || operations.Stopped() || !online) return;
    operations.Add(name, (session.*sequence)(), "");
  };
  go(request.upload, "upload", &refhost::HostSession::Upload);
  go(request.readTable, "readTable", &refhost::HostSession::ReadTable);
  for (const auto& [name, value] : edits) {
    if (request.offline) {
      operations.Add("edit", session.EditHeld(name, value), name);
      continue;
    }
    if (operations.Stopped() || !online) break;
    operations.Add("edit", session.Edit(name, value), name);
  }
  go(request.writeTable, "writeTable", &refhost::HostSession::WriteTable);
  go(request.download, "download", &refhost::HostSession::Download);

  // The device status after the session, with the additional status when
  // the device says it has more.
  if (const auto status = session.LastDeviceStatus()) {
    j["deviceStatus"] = *status;
    Json status_texts = texts->BitTexts("device_status", *status);
    if (session.ReadMoreStatus()) {
      for (int i = 0; host.kernel->IsRegistered(AdditionalStatus(i), host::kind::kVariable); ++i) {
        const auto name = AdditionalStatus(i);
        for (auto& t : texts->BitTexts(name, host.kernel->Value(name).AsInteger())) {
          status_texts.push_back(std::move(t));
        }
      }
    }
    j["deviceStatusTexts"] = status_texts;
  }
  std::vector<std::pair<std::string, host::VarValue>> values(host.kernel->Values().begin(),
                                                             host.kernel->Values().end());
  j["values"] = ValuesJson(values);
  Json states = Json::object();
  for (const auto& [name, value] : values) states[name] = refhost::StateName(session.State(name));
  j["states"] = states;
  if (session.DeviceLost()) j["deviceLost"] = true;
  if (!request.offline && device != nullptr) j["device"] = ValuesJson(device->Values());
  Json steps = Json::array();
  for (const auto& step : session.Steps()) steps.push_back(StepJson(step));
  j["steps"] = steps;
  operations.Into(j);
  j["refusals"] = RefusalsJson(host, session, *texts);
  Json invalid = Json::array();
  for (const auto& name : session.OddValues()) invalid.push_back(name);
  j["invalid"] = invalid;
  if (!online && !request.offline && !j.contains("reason")) {
    j["reason"] =
        NoDeviceReason(request.trouble ? request.trouble() : LinkTrouble{}, request.pollingAddress);
  }
  if ((!request.save.empty() || request.dataSet) && (online || request.offline)) {
    const auto held = [&session](const std::string& name) { return session.Holds(name); };
    Json set = MakeDataSet(host, session.UploadVariables(false), held,
                           online ? std::optional(DeviceIdentity(host, held)) : request.device);
    try {
      if (!request.save.empty()) WriteWholeFile(request.save, set.dump(1) + "\n");
      if (!request.save.empty()) {
        j["saved"] = {{"file", request.save},
                      {"values", set["values"].size()},
                      {"table", set.contains("table")}};
      }
    } catch (const FileError& e) {
      j["saveError"] = e.what();  // the session's report is not lost with it
    }
    if (request.dataSet) j["dataSet"] = std::move(set);
  }
  return j;
}

std::string NoDeviceReason(const LinkTrouble& trouble,
                           std::optional<std::uint8_t> polling_address) {
  switch (trouble.kind) {
    case LinkTrouble::Kind::kServerBusy:
      return refhost::Phrase(Word::kServerBusy, {trouble.where});
    case LinkTrouble::Kind::kSessionRefused:
      return refhost::Phrase(Word::kSessionRefused,
                             {trouble.where, std::to_string(trouble.status)});
    case LinkTrouble::Kind::kNone:
      break;
  }
  return refhost::Phrase(Word::kNoDevice,
                         {polling_address ? std::to_string(*polling_address) : "0-15"});
}

bool SessionFailed(const Json& session) {
  return (!session.value("connected", false) && !session.value("offline", false)) ||
         session.value("refused", false) || session.value("stopped", false) ||
         session.value("incomplete", false) || !session.value("refusals", Json::array()).empty() ||
         session.contains("saveError");
}

namespace {

std::string In(const Json& j, const char* key, const std::string& language) {
  return j.contains(key) ? common::SegmentFor(j[key].get<std::string>(), language) : "";
}

// "label: before -> after unit", the unit after each value.
std::string Change(const Json& w, const std::string& language) {
  const auto unit = In(w, "unit", language);
  const auto with_unit = [&unit](const std::string& v) {
    return unit.empty() ? v : v + " " + unit;
  };
  std::string line = In(w, "label", language) + ": ";
  if (w.contains("shownBefore")) {
    const auto before = In(w, "shownBefore", language);
    line += (w.contains("unitBefore") ? before + " " + In(w, "unitBefore", language)
                                      : with_unit(before)) +
            " -> ";
  }
  return line + with_unit(In(w, "shownAfter", language));
}

// The mark after a write: what became of it.
std::string Mark(const Json& w, const std::string& language) {
  const auto result = w["result"].get<std::string>();
  if (result == "written" && w.contains("responseCode")) {
    return refhost::Say(Word::kWritten, language) + ", " +
           refhost::Say(Word::kResponseCode, language) + " " +
           std::to_string(w["responseCode"].get<int>()) +
           (w.contains("warning") ? ": " + In(w, "warning", language) : std::string());
  }
  if (result == "written") return refhost::Say(Word::kWritten, language);
  if (result == "refused") {
    return refhost::Say(Word::kRefusedByDevice, language) + ", " +
           refhost::Say(Word::kResponseCode, language) + " " +
           std::to_string(w["responseCode"].get<int>());
  }
  if (result == "noAnswer") return refhost::Say(Word::kNoAnswer, language);
  if (result == "hostOnly") return refhost::Say(Word::kHostOnly, language);
  if (result == "offline") return refhost::Say(Word::kKeptOffline, language);
  if (result == "notHeld") return refhost::Say(Word::kNotHeld, language);
  if (result == "notSent") return refhost::Say(Word::kNotSent, language);
  if (result == "carriedNotRead") {
    return refhost::Say(Word::kCarriedNotRead, language, {In(w, "carriedLabel", language)});
  }
  if (result == "notSendable") {
    return refhost::Say(Word::kNotSendable, language) + ": " + w.value("problem", "");
  }
  if (result == "commError") {
    std::string text = refhost::Say(Word::kCommError, language);
    for (const auto& e : w["commErrors"])
      text += "; " + common::SegmentFor(e.get<std::string>(), language);
    return text;
  }
  return refhost::Say(Word::kReadOnly, language);
}

void PrintWrites(std::ostream& out, const Json& operation, const std::string& language,
                 bool changes_only) {
  if (!operation.contains("writes")) return;
  std::size_t not_sent = 0;
  for (const auto& w : operation["writes"]) {
    const auto result = w["result"].get<std::string>();
    // A download lists what changed and what did not go as asked; the
    // values it left alone because they are read-only are no news.
    if (changes_only && result == "written" && w.contains("before") && w["before"] == w["after"]) {
      continue;
    }
    if (changes_only && (result == "readOnly" || result == "hostOnly")) continue;
    if (result == "notSent") {
      ++not_sent;
      continue;
    }
    out << "  " << Change(w, language) << "  [" << Mark(w, language);
    if (w.contains("note")) out << "; " << In(w, "note", language);
    out << "]\n";
  }
  if (not_sent > 0) {
    out << "  " << refhost::Say(Word::kNotSent, language) << ": " << not_sent << '\n';
  }
}

std::size_t Written(const Json& operation) {
  std::size_t n = 0;
  for (const auto& w : operation.value("writes", Json::array())) {
    n += w["result"] == "written" ? 1 : 0;
  }
  return n;
}

void PrintOperation(std::ostream& out, const Json& op, const std::string& language) {
  const auto name = op["operation"].get<std::string>();
  const auto result = op["result"].get<std::string>();
  const auto reason = In(op, "reason", language);
  if (name == "upload") {
    out << refhost::Say(Word::kUploadDone, language, {std::to_string(op["read"].get<int>())});
  } else if (name == "readTable") {
    out << refhost::Say(Word::kTableRead, language);
  } else if (name == "writeTable") {
    out << (result == "done" ? refhost::Say(Word::kTableWritten, language) : reason);
  } else if (name == "download") {
    out << (result == "refused"
                ? refhost::Say(Word::kDownloadRefused, language, {reason})
                : refhost::Say(Word::kDownloadDone, language, {std::to_string(Written(op))}));
  } else {
    const auto variable = op["variable"].get<std::string>();
    out << refhost::Say(result == "done" ? Word::kEditDone : Word::kEditRefused, language,
                        {variable});
    if (result == "refused") out << ": " << reason;
  }
  if (result == "stopped") out << " (" << refhost::Say(Word::kStopped, language) << ")";
  out << '\n';
  for (const auto& v : op.value("notRead", Json::array())) {
    out << "  " << v.get<std::string>() << "  [" << refhost::Say(Word::kNotRead, language) << "]\n";
  }
  PrintWrites(out, op, language, name == "download");
  if (op.contains("lock")) {
    const auto code = op["lock"]["code"].dump();
    out << "  "
        << refhost::Say(
               op["lock"]["restored"].get<bool>() ? Word::kLockRestored : Word::kLockNotRestored,
               language, {code})
        << '\n';
  }
}

}  // namespace

void PrintSession(std::ostream& out, const Json& session, const std::string& language) {
  if (session.value("connected", false)) {
    out << refhost::Say(Word::kConnected, language) << " ("
        << refhost::Say(Word::kPollingAddress, language) << " "
        << session["pollingAddress"].get<int>() << ")\n";
  } else if (session.value("offline", false)) {
    out << refhost::Say(Word::kOffline, language) << '\n';
  } else {
    out << refhost::Say(Word::kNotConnected, language) << ": " << In(session, "reason", language)
        << '\n';
  }
  for (const auto& op : session["operations"]) PrintOperation(out, op, language);
  if (session.value("deviceLost", false)) {
    out << refhost::Say(Word::kNoAnswer, language) << '\n';
  }
  for (const auto& v : session.value("invalid", Json::array())) {
    out << refhost::Say(Word::kInvalidValue, language) << ": " << v.get<std::string>() << '\n';
  }
  for (const auto& r : session["refusals"]) {
    if (r.contains("commStatus")) {
      out << refhost::Say(Word::kCommError, language) << ": "
          << (r.contains("label") ? In(r, "label", language) : r["variable"].get<std::string>())
          << " (command " << r["command"].get<int>();
      for (const auto& e : r["commErrors"]) {
        out << "; " << common::SegmentFor(e.get<std::string>(), language);
      }
      out << ")\n";
      continue;
    }
    out << refhost::Say(Word::kRefusedByDevice, language) << ": "
        << (r.contains("label") ? In(r, "label", language) : r["variable"].get<std::string>())
        << " (" << (r.contains("method") ? r["method"].get<std::string>() + ", " : "") << "command "
        << r["command"].get<int>() << ", " << refhost::Say(Word::kResponseCode, language) << " "
        << r["responseCode"].get<int>();
    if (r.contains("text")) out << ": " << In(r, "text", language);
    out << ")\n";
  }
  if (session.contains("deviceStatusTexts") && !session["deviceStatusTexts"].empty()) {
    out << refhost::Say(Word::kDeviceStatus, language) << ":";
    const char* sep = " ";
    for (const auto& t : session["deviceStatusTexts"]) {
      out << sep << common::SegmentFor(t.get<std::string>(), language);
      sep = "; ";
    }
    out << '\n';
  }
  std::size_t methods = 0, commands = 0;
  for (const auto& step : session["steps"]) (step.contains("method") ? methods : commands)++;
  out << refhost::Say(Word::kCommandsSent, language,
                      {std::to_string(commands), std::to_string(methods)})
      << '\n';
  if (session.contains("saved")) {
    const auto& saved = session["saved"];
    out << refhost::Say(Word::kDataSetSaved, language,
                        {saved["file"].get<std::string>(), saved["values"].dump()})
        << '\n';
  }
  if (session.contains("saveError")) out << session["saveError"].get<std::string>() << '\n';
}

}  // namespace gnx::tools
