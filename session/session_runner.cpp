/*
 * Runs a whole host session. It builds the session over a wire, or over no device when offline,
 * marks the held values, connects, and turns typed edits into values through ValueChecks. It then
 * puts on the faults and runs the sequences asked for in a fixed order. Status, every host value,
 * the device's values, steps, refusals and odd values are then gathered into the report. The
 * connection is ended before the data set is saved and before the outcome is decided from the full
 * report. One ValueTexts, built with the call trace suspended, serves both the operation and
 * refusal reports.
 */
#include "session/session_runner.h"

#include "link/device_wire.h"
#include "refhost/host_words.h"
#include "session/data_set.h"
#include "session/edit_value.h"
#include "session/whole_file.h"

namespace gnx::tools {

namespace {

using refhost::Word;

// The variables of the additional status bytes (command 48), in order.
std::string AdditionalStatus(const refhost::HostSession& session, int i) {
  // Index 0 gives the status stem followed by "0", then "1", and so on.
  return session.Profile().statusStem + std::to_string(i);
}

// The sequences asked for, in order, each kept in the report as it ends.
void RunSequences(refhost::RefHost& host, refhost::HostSession& session, ValueTexts& texts,
                  const SessionRequest& request,
                  const std::vector<std::pair<std::string, host::VarValue>>& edits,
                  SessionReport& report) {
  const bool online = report.connection.Online();
  auto& ops = report.operations;
  const auto add = [&](const char* name, refhost::SequenceResult r, const std::string& variable) {
    ops.push_back(ReportOperation(host, texts, name, std::move(r), variable));
  };
  // A sequence runs only when it is asked for, no earlier one stopped, and the connection is
  // online. So upload, readTable, writeTable and download never run offline. The sequence is a
  // member-function pointer called on `session`.
  const auto go = [&](bool wanted, const char* name, auto sequence) {
    if (!wanted || AnyStopped(ops) || !online) return;
    add(name, (session.*sequence)(), "");
  };
  go(request.upload, "upload", &refhost::HostSession::Upload);
  go(request.readTable, "readTable", &refhost::HostSession::ReadTable);
  for (const auto& [name, value] : edits) {
    if (request.offline) {
      // Offline edits go through EditHeld and ignore earlier stops, changing only what the host
      // holds.
      add("edit", session.EditHeld(name, value), name);
      continue;
    }
    // `break` rather than `continue`: once a sequence stops, or when not online, no later edit is
    // sent.
    if (AnyStopped(ops) || !online) break;
    add("edit", session.Edit(name, value), name);
  }
  go(request.writeTable, "writeTable", &refhost::HostSession::WriteTable);
  go(request.download, "download", &refhost::HostSession::Download);
}

// The device status after the session, with the additional status when the
// device says it has more.
void ReportStatus(refhost::RefHost& host, refhost::HostSession& session, ValueTexts& texts,
                  SessionReport& report) {
  const auto status = session.LastDeviceStatus();
  // Without a last device status, for example offline, nothing about status is reported.
  if (!status) return;
  report.deviceStatus = *status;
  report.deviceStatusTexts = texts.BitTexts("device_status", *status);
  if (!session.ReadMoreStatus()) return;
  // Additional status variables are taken from index 0 up to the first index that is not
  // registered, and each one's bit texts are appended after those of the device status.
  for (int i = 0; host.kernel->IsRegistered(AdditionalStatus(session, i), host::kind::kVariable);
       ++i) {
    const auto name = AdditionalStatus(session, i);
    for (auto& t : texts.BitTexts(name, host.kernel->Value(name).AsInteger())) {
      report.deviceStatusTexts.push_back(std::move(t));
    }
  }
}

// The data set of what the host holds: saved to `request.save`, given in the
// report with `request.dataSet`.
void SaveDataSet(refhost::RefHost& host, refhost::HostSession& session,
                 const SessionRequest& request, SessionReport& report) {
  const bool online = report.connection.Online();
  const auto held = [&session](const std::string& name) { return session.Holds(name); };
  // The identity comes from the device when online, otherwise from the loaded data set in the
  // request, which may be absent.
  Json set = MakeDataSet(host, session.UploadVariables(false), held,
                         online ? std::optional(DeviceIdentity(host, held)) : request.device);
  try {
    if (!request.save.empty()) {
      // The JSON is written with indent 1 and a trailing newline.
      WriteWholeFile(request.save, set.dump(1) + "\n");
      report.saved = SavedSet{request.save, set["values"].size(), set.contains("table")};
    }
  } catch (const FileError& e) {
    // Only FileError is caught, so other exceptions still propagate.
    report.saveError = e.what();  // the session's report is not lost with it
  }
  // The data set is put in the report even when saving it failed.
  if (request.dataSet) report.dataSet = std::move(set);
}

}  // namespace

SessionReport RunHostSession(refhost::RefHost& host, device::Transmitter& device,
                             const SessionRequest& request,
                             refhost::HostSession::Progress progress) {
  return RunHostSession(host, WireTo(device), &device, request, std::move(progress));
}

SessionReport RunHostSession(refhost::RefHost& host, refhost::Wire wire,
                             const device::Transmitter* device, const SessionRequest& request,
                             refhost::HostSession::Progress progress) {
  refhost::HostSession session(host, request.offline ? NoDevice() : std::move(wire));
  session.OnProgress(std::move(progress));
  for (const auto& name : request.held) session.Hold(name, refhost::ValueState::kGiven);
  for (const auto& name : request.loaded) session.Hold(name, refhost::ValueState::kLoaded);
  SessionReport report;
  auto& connection = report.connection;
  connection.offline = request.offline;
  if (!request.offline) session.Connect(request.pollingAddress);
  connection.pollingAddress = session.PollingAddress();
  const bool online = connection.Online();
  // The values typed are checked against what the device holds (read first)
  // or, offline, against the host's own.
  auto edits = request.edits;
  // Typed edits are checked only when connected or offline. If no device answered, they are
  // dropped and never become edits. Online they are checked against the session, offline against
  // the factory defaults.
  if (online || request.offline) {
    ValueChecks checks(host, request.language, online ? &session : nullptr);
    if (!online) checks.ReadFactoryDefaults();
    for (const auto& [name, text] : request.editTexts) {
      // The checked typed edits are appended after `request.edits`, so they run last.
      edits.emplace_back(name, checks.Edit(name, text));
    }
  }
  for (const auto& fault : request.faults) session.Master().Inject(fault);
  connection.identity = ReportIdentity(host, session);
  std::optional<ValueTexts> texts;
  {
    // The suspension lasts only for this block, while ValueTexts is built.
    refhost::CallTrace::Suspension quiet(*host.trace);
    texts.emplace(host);
  }
  RunSequences(host, session, *texts, request, edits, report);
  ReportStatus(host, session, *texts, report);
  for (const auto& [name, value] : host.kernel->Values()) {
    report.values.push_back({name, value, session.State(name)});
  }
  // The device's values are reported only online and with an in-process transmitter.
  if (!request.offline && device != nullptr) {
    const auto values = device->Values();
    report.device.emplace(values.begin(), values.end());
  }
  report.steps = session.Steps();
  report.refusals = ReportRefusals(host, session, *texts);
  report.invalid.assign(session.OddValues().begin(), session.OddValues().end());
  // The connection is ended before saving and before SessionOutcome, which reads the connection's
  // facts.
  EndConnection(connection, session, request.trouble, request.pollingAddress);
  // The data set is saved or given only when asked for, and never when a device was expected but
  // did not answer.
  if ((!request.save.empty() || request.dataSet) && (online || request.offline)) {
    SaveDataSet(host, session, request, report);
  }
  report.outcome = SessionOutcome(report);
  return report;
}

}  // namespace gnx::tools
