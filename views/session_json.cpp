/*
 * Turns the report of a host session into JSON and prints that JSON in one language. SessionJson
 * gathers the connection, the current values with their states, the device's values, each step
 * through StepJson, each operation through OperationJson, and the refusals through RefusalsJson.
 * OperationJson pairs each write with the shown entry at the same index and builds it through
 * WriteJson. The print side reads only this JSON. PrintSession prints the connection line, then
 * each operation through PrintOperation (headline from OperationHeadline, not-read names, writes
 * via PrintWrites with Change and WriteMark, the lock), then refusals, device status texts, step
 * counts and the save result.
 */
#include "views/session_json.h"

#include "common/multilingual.h"
#include "refhost/host_words.h"
#include "views/identity_json.h"
#include "views/readable.h"
#include "views/run_json.h"

namespace gnx::tools {

namespace {

using refhost::Word;
using Result = refhost::WriteReport::Result;

Json StepJson(const refhost::SessionStep& step) {
  Json j;
  // A method step records only its name and whether it aborted; every other step is a command.
  if (step.kind == refhost::SessionStep::Kind::kMethod) {
    j["method"] = step.name;
    j["aborted"] = step.aborted;
    return j;
  }
  j["command"] = step.command;
  if (step.transaction) j["transaction"] = *step.transaction;
  // `for` and `within` are left out when their names are empty.
  if (!step.name.empty()) j["for"] = step.name;
  if (!step.method.empty()) j["within"] = step.method;
  j["replied"] = step.outcome.replied;
  // Response fields are written only when the device replied, and commStatus only when it is
  // nonzero.
  if (step.outcome.replied) {
    if (step.outcome.commStatus != 0) j["commStatus"] = step.outcome.commStatus;
    j["responseCode"] = step.outcome.responseCode;
    j["deviceStatus"] = step.outcome.deviceStatus;
  }
  if (!step.problem.empty()) j["problem"] = step.problem;
  return j;
}

template <class Values>
Json ValuesJson(const Values& values) {
  Json j = Json::object();
  // Takes any container of name/value pairs; a repeated name keeps its last value.
  for (const auto& [name, value] : values) j[name] = ValueJson(value);
  return j;
}

// A write with what a person needs to read it: label, values as shown, unit
// (and `unitBefore` when the value before was in another unit).
Json WriteJson(const refhost::WriteReport& w, const WriteShown& s) {
  Json j;
  j["variable"] = w.variable;
  j["label"] = s.label;
  if (w.before) {
    j["before"] = ValueJson(*w.before);
    j["shownBefore"] = s.shownBefore;
  }
  j["after"] = ValueJson(w.after);
  j["shownAfter"] = s.shownAfter;
  if (!s.unit.empty()) j["unit"] = s.unit;
  if (s.unitBefore) j["unitBefore"] = *s.unitBefore;
  j["result"] = refhost::ResultName(w.result);
  // The code is kept for every refusal and for any nonzero code on other results, so WriteMark can
  // show a warning code on a written value.
  if (w.result == Result::kRefused || w.responseCode != 0) j["responseCode"] = w.responseCode;
  if (!w.warning.empty()) j["warning"] = w.warning;
  // Only a communication error carries its status and the texts that PrintWrites appends.
  if (w.result == Result::kCommError) {
    j["commStatus"] = w.commStatus;
    j["commErrors"] = s.commErrors;
  }
  if (!w.problem.empty()) j["problem"] = w.problem;
  // The carried label goes with it; WriteMark puts it into the carriedNotRead wording.
  if (!w.carried.empty()) {
    j["carried"] = w.carried;
    j["carriedLabel"] = s.carriedLabel;
  }
  // The note quotes the shown value with its unit. Example: shownAfter "12.5" and unit "mm" give
  // "12.5 mm".
  if (w.changedByDevice) {
    j["note"] = refhost::Phrase(Word::kDeviceKeeps,
                                {s.unit.empty() ? s.shownAfter : s.shownAfter + " " + s.unit});
  }
  return j;
}

}  // namespace

Json OperationJson(const OperationReport& op) {
  const auto& r = op.result;
  Json j;
  j["operation"] = op.operation;
  if (!op.variable.empty()) j["variable"] = op.variable;
  // Refused wins over stopped: stopped and refused gives "refused", stopped alone gives "stopped",
  // neither gives "done".
  j["result"] = r.stopped && !r.refused ? "stopped" : r.refused ? "refused" : "done";
  if (r.refused) j["reason"] = r.reason;
  // Only an upload carries `read`; OperationHeadline reads it with get<int>.
  if (op.operation == "upload") j["read"] = r.read;
  if (!r.writes.empty()) {
    Json writes = Json::array();
    // op.shown is indexed in parallel with the writes, so it must hold at least as many entries.
    for (std::size_t i = 0; i < r.writes.size(); ++i) {
      writes.push_back(WriteJson(r.writes[i], op.shown[i]));
    }
    j["writes"] = writes;
  }
  if (!r.unread.empty()) j["unread"] = r.unread;
  if (!r.notRead.empty()) j["notRead"] = r.notRead;
  // `lock` appears only when restoring the lock was tried.
  if (r.lock.tried) {
    j["lock"] = {{"restored", r.lock.restored}, {"code", ValueJson(r.lock.code)}};
  }
  return j;
}

Json RefusalsJson(std::span<const RefusalReport> refusals) {
  Json out = Json::array();
  for (const auto& report : refusals) {
    const auto& r = report.refusal;
    Json j;
    j["variable"] = r.variable;
    // A refusal without a variable gets no label; PrintSession then falls back to the empty
    // variable name.
    if (!r.variable.empty()) j["label"] = report.label;
    if (!r.method.empty()) j["method"] = r.method;
    j["command"] = r.command;
    if (r.transaction) j["transaction"] = *r.transaction;
    // A communication error gets its status and texts but no response code; PrintSession tells the
    // two kinds apart by whether `commStatus` is present.
    if (r.commStatus != 0) {
      j["commStatus"] = r.commStatus;
      j["commErrors"] = report.commErrors;
      out.push_back(std::move(j));
      continue;
    }
    j["responseCode"] = r.responseCode;
    if (!report.text.empty()) j["text"] = report.text;
    out.push_back(std::move(j));
  }
  return out;
}

Json SessionJson(const SessionReport& report) {
  Json j;
  const auto& connection = report.connection;
  j["connected"] = connection.Online();
  // Online() is relied on to mean the polling address is set, since it is dereferenced here.
  if (connection.Online()) j["pollingAddress"] = *connection.pollingAddress;
  if (connection.identity) AddIdentity(j, *connection.identity);
  if (connection.offline) j["offline"] = true;
  if (report.deviceStatus) {
    j["deviceStatus"] = *report.deviceStatus;
    j["deviceStatusTexts"] = report.deviceStatusTexts;
  }
  Json values = Json::object();
  Json states = Json::object();
  // values and states use the same names, so each value has a state under its key.
  for (const auto& v : report.values) {
    values[v.name] = ValueJson(v.value);
    states[v.name] = refhost::StateName(v.state);
  }
  j["values"] = std::move(values);
  j["states"] = std::move(states);
  if (connection.deviceLost) j["deviceLost"] = true;
  if (report.device) j["device"] = ValuesJson(*report.device);
  Json steps = Json::array();
  for (const auto& step : report.steps) steps.push_back(StepJson(step));
  j["steps"] = std::move(steps);
  Json operations = Json::array();
  std::vector<std::string> unread;
  for (const auto& op : report.operations) {
    operations.push_back(OperationJson(op));
    // The unread names of all operations are joined in operation order into one top-level list.
    unread.insert(unread.end(), op.result.unread.begin(), op.result.unread.end());
  }
  j["operations"] = std::move(operations);
  // Something asked for did not fully happen: reads or writes failed.
  j["incomplete"] = Incomplete(report.operations);
  const OperationReport* refused = FirstRefused(report.operations);
  j["refused"] = refused != nullptr;
  // The refusal's reason is written before noDevice below, so a noDevice text replaces it under
  // `reason`.
  if (refused != nullptr) j["reason"] = refused->result.reason;
  j["unread"] = unread;
  j["stopped"] = AnyStopped(report.operations);
  j["refusals"] = RefusalsJson(report.refusals);
  j["invalid"] = report.invalid;
  if (!connection.noDevice.empty()) j["reason"] = connection.noDevice;
  if (report.saved) {
    j["saved"] = {{"file", report.saved->file},
                  {"values", report.saved->values},
                  {"table", report.saved->table}};
  }
  if (!report.saveError.empty()) j["saveError"] = report.saveError;
  if (report.dataSet) j["dataSet"] = *report.dataSet;
  return j;
}

namespace {

// A missing key gives an empty string; a present one must hold a string.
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
  // The before part appears only for a value held before, and unitBefore replaces the unit for it.
  // Example: label "Range", before "1000" in "m", after "1" in "km" gives "Range: 1000 m -> 1 km".
  if (w.contains("shownBefore")) {
    const auto before = In(w, "shownBefore", language);
    line += (w.contains("unitBefore") ? before + " " + In(w, "unitBefore", language)
                                      : with_unit(before)) +
            " -> ";
  }
  return line + with_unit(In(w, "shownAfter", language));
}

}  // namespace

std::string WriteMark(const Json& w, const std::string& language) {
  const auto result = w["result"].get<std::string>();
  // A written value with a response code also shows the code, and the device's warning when there
  // is one.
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
  // Any result not matched above, including "readOnly", reads as read-only.
  return refhost::Say(Word::kReadOnly, language);
}

namespace {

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
    // Read-only and host-only values are left out only in downloads; other operations list them.
    if (changes_only && (result == "readOnly" || result == "hostOnly")) continue;
    // Unsent writes are not listed one by one but counted into a single line after the loop.
    if (result == "notSent") {
      ++not_sent;
      continue;
    }
    out << "  " << Change(w, language) << "  [" << WriteMark(w, language);
    if (w.contains("note")) out << "; " << In(w, "note", language);
    out << "]\n";
  }
  if (not_sent > 0) {
    out << "  " << refhost::Say(Word::kNotSent, language) << ": " << not_sent << '\n';
  }
}

std::size_t Written(const Json& operation) {
  std::size_t n = 0;
  // An operation without writes counts as zero.
  for (const auto& w : operation.value("writes", Json::array())) {
    n += w["result"] == "written" ? 1 : 0;
  }
  return n;
}

}  // namespace

std::string OperationHeadline(const Json& op, const std::string& language,
                              const std::string& edited) {
  const auto name = op["operation"].get<std::string>();
  const auto result = op["result"].get<std::string>();
  const auto reason = In(op, "reason", language);
  std::string out;
  // The headline is chosen by operation name; any name not matched here is treated as an edit and
  // needs `variable` unless `edited` is given.
  if (name == "upload") {
    out = refhost::Say(Word::kUploadDone, language, {std::to_string(op["read"].get<int>())});
  } else if (name == "readTable") {
    out = refhost::Say(Word::kTableRead, language);
  } else if (name == "writeTable") {
    // A writeTable that is not done shows its reason, which is empty when it only stopped.
    out = result == "done" ? refhost::Say(Word::kTableWritten, language) : reason;
  } else if (name == "download") {
    // Only a refused download uses the refusal wording; a stopped one reports its written count
    // and gets the stopped suffix below.
    out = result == "refused"
              ? refhost::Say(Word::kDownloadRefused, language, {reason})
              : refhost::Say(Word::kDownloadDone, language, {std::to_string(Written(op))});
  } else {
    const auto variable = edited.empty() ? op["variable"].get<std::string>() : edited;
    out =
        refhost::Say(result == "done" ? Word::kEditDone : Word::kEditRefused, language, {variable});
    if (result == "refused") out += ": " + reason;
  }
  // The stopped mark is appended to whichever headline was built.
  if (result == "stopped") out += " (" + refhost::Say(Word::kStopped, language) + ")";
  return out;
}

namespace {

void PrintOperation(std::ostream& out, const Json& op, const std::string& language) {
  const auto name = op["operation"].get<std::string>();
  out << OperationHeadline(op, language) << '\n';
  for (const auto& v : op.value("notRead", Json::array())) {
    out << "  " << v.get<std::string>() << "  [" << refhost::Say(Word::kNotRead, language) << "]\n";
  }
  // Only a download prints its changes alone; other operations list every write.
  PrintWrites(out, op, language, name == "download");
  if (op.contains("lock")) {
    // The code is dumped as JSON, so a text code keeps its quotes.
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
  // Exactly one connection line is printed: connected with its address, offline, or not connected
  // with the reason (empty when absent).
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
    // Communication errors and device refusals get different lines; each shows the label, or the
    // variable name when there is none.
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
  // Device status texts are joined after the heading, the first after a space and the rest after
  // "; ".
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
  // Steps carrying `method` (from StepJson) count as methods, all others as commands.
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
  // A save error is printed as it stands, without choosing a language segment.
  if (session.contains("saveError")) out << session["saveError"].get<std::string>() << '\n';
}

}  // namespace gnx::tools
