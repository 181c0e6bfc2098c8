/*
 * Runs a host session against the simulated transmitter, reports it as JSON and prints a short
 * text summary from that JSON. DescribeSession connects, then runs the requested sequences and
 * edits in a fixed order. Each sequence's refusals, unread names and stop state are folded into
 * one running SequenceResult, and nothing runs after a stop or a failed connect. The JSON holds
 * the host's and the device's values, every step the session recorded, and the accumulated
 * outcome. PrintSession reads only connected, steps, refused/reason, refusals and stopped.
 */
#include "tools/session_json.h"

#include "common/multilingual.h"
#include "tools/device_wire.h"
#include "tools/readable.h"
#include "tools/run_json.h"

namespace gnx::tools {

namespace {

// Method steps carry only their name and abort flag. Command steps add reply fields only when a
// reply came, and commStatus only when it is nonzero.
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

}  // namespace

Json DescribeSession(refhost::RefHost& host, device::Transmitter& device,
                     const SessionRequest& request, refhost::HostSession::Progress progress) {
  refhost::HostSession session(host, WireTo(device));
  session.OnProgress(std::move(progress));
  Json j;
  const auto connected = session.Connect();
  j["connected"] = connected.replied && connected.responseCode == 0;
  refhost::SequenceResult last;
  // sequence is a pointer to a HostSession member function. Refusals and unread names accumulate
  // across calls, while stopped, refused and reason take the latest sequence's values.
  auto go = [&](bool wanted, auto sequence) {
    // A stop from an earlier sequence or edit, or a failed connect, skips every later step.
    if (!wanted || last.stopped || !j["connected"].get<bool>()) return;
    auto result = (session.*sequence)();
    for (auto& r : result.refusals) last.refusals.push_back(std::move(r));
    for (auto& u : result.unread) last.unread.push_back(std::move(u));
    last.stopped = result.stopped;
    last.refused = result.refused;
    last.reason = result.reason;
  };
  go(request.upload, &refhost::HostSession::Upload);
  go(request.readTable, &refhost::HostSession::ReadTable);
  for (const auto& [name, value] : request.edits) {
    if (last.stopped || !j["connected"].get<bool>()) break;
    const auto outcome = session.Edit(name, value);
    if (!outcome) {
      last.unread.push_back(name);  // nothing writes it: the edit stays in the host
    } else if (!outcome->replied) {
      last.stopped = true;
    } else if (outcome->responseCode != 0) {
      last.refusals.push_back({name, 0, outcome->responseCode});
    }
  }
  go(request.writeTable, &refhost::HostSession::WriteTable);
  go(request.download, &refhost::HostSession::Download);

  // The host's values are copied into the same pair vector the device returns, so ValuesJson
  // serves both.
  std::vector<std::pair<std::string, host::VarValue>> values(host.kernel->Values().begin(),
                                                             host.kernel->Values().end());
  j["values"] = ValuesJson(values);
  j["device"] = ValuesJson(device.Values());
  Json steps = Json::array();
  for (const auto& step : session.Steps()) steps.push_back(StepJson(step));
  j["steps"] = steps;
  j["refused"] = last.refused;
  if (last.refused) j["reason"] = last.reason;
  Json refusals = Json::array();
  for (const auto& r : last.refusals) {
    refusals.push_back({{"variable", r.variable}, {"responseCode", r.responseCode}});
  }
  j["refusals"] = refusals;
  j["unread"] = last.unread;
  j["stopped"] = last.stopped;
  return j;
}

void PrintSession(std::ostream& out, const Json& session, const std::string& language) {
  out << "connected: " << (session.value("connected", false) ? "yes" : "no") << '\n';
  std::size_t methods = 0, commands = 0;
  for (const auto& step : session["steps"]) {
    if (step.contains("method")) {
      ++methods;
      out << "  method " << step["method"].get<std::string>()
          << (step["aborted"].get<bool>() ? " (aborted)" : "") << '\n';
    } else {
      ++commands;
    }
  }
  out << "commands sent: " << commands << ", methods run: " << methods << '\n';
  // reason is read only when refused is true, since DescribeSession writes reason only then.
  if (session.value("refused", false)) {
    out << "download refused: "
        << common::SegmentFor(session["reason"].get<std::string>(), language) << '\n';
  }
  for (const auto& r : session["refusals"]) {
    out << "  refused by the device: " << r["variable"].get<std::string>() << " (response code "
        << r["responseCode"].get<int>() << ")\n";
  }
  if (session.value("stopped", false)) out << "stopped before the end\n";
}

}  // namespace gnx::tools
