#include "tests/fuzz/host/session_oracle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "device/parameter_table.h"
#include "device/universal_data.h"

namespace gnx::fuzz {

namespace {

using refhost::WriteReport;
constexpr const char* kLock = "parOperationCode";

// The values the description's hooks write on their own, outside the writes
// a session reports. Kept small on purpose; everything else that changes must
// have been reported.
bool HookWritten(const std::string& name, SessionRun::Sequences sequences) {
  // The 32 table points (X and Y): both table transfers and the download's
  // post hook move the table point by point, and a transfer that breaks off
  // leaves the points it got to.
  if (name.starts_with("LEInputLevelManual_1_") || name.starts_with("LE_InputVolume_1_")) {
    return true;
  }
  // The linearisation mode: whoever moves the table (the table write, the
  // download's post hook) switches it to manual linearisation for the move
  // and then to the table or back.
  if (name == "parLinearisation") return true;
  // The lock: the download's hooks open the device with the user unlock code
  // and lock it again with the code read before. Checked apart below: it ends
  // as it was, or the session reports it.
  return name == kLock && sequences == SessionRun::Sequences::kUploadDownload;
}

// A value the device keeps as a setting, as opposed to what it measures and
// reports by itself (read-only parameters, the transmitter-specific status
// bytes) or another name of a parameter (universal data shared with one).
bool Setting(const std::string& name) {
  if (const auto row = device::RowOfName(name)) {
    return device::ParameterRows()[*row].level != device::WriteLevel::kReadOnly;
  }
  if (const auto u = device::UniversalOfName(name)) {
    const auto& row = device::UniversalRows()[static_cast<std::size_t>(*u)];
    return row.sharedWith.empty() && !name.starts_with("xmtr_specific_status_");
  }
  return true;  // the table points
}

std::string Text(const host::VarValue& v) {
  return v.IsText() ? "\"" + v.AsText() + "\"" : v.AsText();
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The host's value and the device's are the same: numbers as the device's
// 32-bit floats hold them, texts up to packed ASCII's padding blanks.
bool Same(const host::VarValue& host_value, const host::VarValue& device_value) {
  if (host_value.IsText() || device_value.IsText()) {
    return TrimRight(host_value.AsText()) == TrimRight(device_value.AsText());
  }
  if (host_value.IsInteger() && device_value.IsInteger()) return host_value == device_value;
  const double a = host_value.AsNumber(), b = device_value.AsNumber();
  return a == b || std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)) ||
         static_cast<float>(a) == static_cast<float>(b);
}

// The last report the session gave for `name`, if any.
std::optional<WriteReport> LastReport(const SessionRun& run, const std::string& name) {
  std::optional<WriteReport> last;
  for (const auto& result : run.results) {
    for (const auto& w : result.writes) {
      if (w.variable == name) last = w;
    }
  }
  return last;
}

void CheckValues(const SessionRun& run, std::vector<std::string>& out) {
  std::map<std::string, host::VarValue> before(run.before.begin(), run.before.end());
  for (const auto& [name, value] : run.after) {
    const auto was = before.find(name);
    if (!Setting(name) || (was != before.end() && was->second == value)) continue;
    const std::string change =
        name + " " + (was == before.end() ? "?" : Text(was->second)) + " -> " + Text(value);
    const auto report = LastReport(run, name);
    if (name == kLock && run.sequences == SessionRun::Sequences::kUploadDownload) {
      // The lock did not end as it was: the session must say what became of
      // it (a write of its own, or a restore it reports as failed).
      const bool restore_failed =
          std::any_of(run.results.begin(), run.results.end(),
                      [](const auto& r) { return r.lock.tried && !r.lock.restored; });
      if (restore_failed) continue;
      if (!report) {
        out.push_back("lock changed and not reported: " + change);
      } else if (report->result == WriteReport::Result::kWritten && !Same(report->after, value)) {
        out.push_back("lock reported as written with " + Text(report->after) + ": " + change);
      }
      continue;
    }
    if (HookWritten(name, run.sequences)) continue;
    if (!report) {
      out.push_back("changed without a report: " + change);
      continue;
    }
    // Written, or sent without an answer (the session cannot know whether the
    // device took it, and says so): the device must hold what was sent.
    const bool sent = report->result == WriteReport::Result::kWritten ||
                      report->result == WriteReport::Result::kNoAnswer;
    if (!sent || !Same(report->after, value)) {
      out.push_back("changed, reported " + std::string(refhost::ResultName(report->result)) +
                    " with " + Text(report->after) + ": " + change);
    }
  }
}

// A download after an upload sends only what the host read from the device.
void CheckDownloadSource(const SessionRun& run, std::vector<std::string>& out) {
  if (run.sequences != SessionRun::Sequences::kUploadDownload) return;
  for (const auto& result : run.results) {
    for (const auto& w : result.writes) {
      if (w.result == WriteReport::Result::kWritten && !w.before) {
        out.push_back("downloaded a value the host never read: " + w.variable + " = " +
                      Text(w.after));
      }
    }
  }
}

// The host's own sends carry only values it read from this device, was
// given by the user or loaded: never a default of its own.
void CheckSentValues(refhost::HostSession& session, std::vector<std::string>& out) {
  for (const auto& step : session.Steps()) {
    if (step.kind != refhost::SessionStep::Kind::kCommand || !step.method.empty()) continue;
    for (std::size_t i = 0; i < step.sent.size() && i < step.sentStates.size(); ++i) {
      switch (step.sentStates[i]) {
        case refhost::ValueState::kRead:
        case refhost::ValueState::kLoaded:
        case refhost::ValueState::kGiven:
        case refhost::ValueState::kWritten:
        case refhost::ValueState::kRefused:  // given, and refused once
          continue;
        default:
          out.push_back("command " + std::to_string(step.command) + " sent " + step.sent[i] +
                        " in state " + refhost::StateName(step.sentStates[i]));
      }
    }
  }
}

// Every fault shows in the session's steps as what it was, and every error
// code the wire brought is among the refusals, in order.
void CheckExchanges(refhost::HostSession& session, const std::vector<InjectedFault>& faults,
                    const refhost::CommandCodes& codes, std::vector<std::string>& out) {
  std::vector<const refhost::SessionStep*> commands;
  for (const auto& s : session.Steps()) {
    if (s.kind == refhost::SessionStep::Kind::kCommand) commands.push_back(&s);
  }
  if (commands.size() != faults.size()) {
    out.push_back("steps list " + std::to_string(commands.size()) + " commands, the wire saw " +
                  std::to_string(faults.size()));
    return;
  }
  const auto refusals = session.Refusals();
  std::size_t next_refusal = 0;
  for (std::size_t i = 0; i < faults.size(); ++i) {
    const auto& f = faults[i];
    const auto& o = commands[i]->outcome;
    const std::string at = "exchange " + std::to_string(i) + " (command " +
                           std::to_string(f.command) + ", code " + std::to_string(f.code) + "): ";
    switch (f.fault) {
      case Fault::kDrop:
      case Fault::kLoseReply:
        if (o.replied) out.push_back(at + "no reply, yet the step says replied");
        break;
      case Fault::kCommError:
        if (!o.replied || o.commStatus != f.code) {
          out.push_back(at + "a communication error the step does not show");
        }
        break;
      case Fault::kBusy:
      case Fault::kErrorCode: {
        if (!o.replied || o.commStatus != 0 || o.responseCode != f.code) {
          out.push_back(at + "a response code the step does not show");
          break;
        }
        const auto kind = refhost::KindOf(codes, f.command, f.code);
        if (kind != refhost::CodeKind::kError && kind != refhost::CodeKind::kBusy) break;
        while (next_refusal < refusals.size() && (refusals[next_refusal].command != f.command ||
                                                  refusals[next_refusal].responseCode != f.code)) {
          ++next_refusal;
        }
        if (next_refusal == refusals.size()) {
          out.push_back(at + "an error code missing from the refusals");
        } else {
          ++next_refusal;
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

std::vector<std::string> Violations(const SessionRun& run, refhost::HostSession& session,
                                    const std::vector<InjectedFault>& faults,
                                    const refhost::CommandCodes& codes) {
  std::vector<std::string> out;
  CheckValues(run, out);
  CheckDownloadSource(run, out);
  CheckSentValues(session, out);
  CheckExchanges(session, faults, codes, out);
  return out;
}

}  // namespace gnx::fuzz
