/*
 * Runs one method request in one of three ways. Offline, it uses a HostSession on NoDevice.
 * Online, it uses a HostSession over the given wire after Connect. With no wire, it uses a bare
 * MethodSession over a fresh ScriptedLink. Each way loads the request's failure rules, answers and
 * ask callback before Run. RunOutcome then turns the filled report into one outcome.
 * AsksBeyondAnswers reuses the whole run with its own ask, which records the call and aborts.
 */
#include "session/method_runner.h"

#include <memory>

#include "link/device_wire.h"
#include "refhost/method_session.h"
#include "session/host_session.h"

namespace gnx::tools {

namespace {

// The order of the checks matters. The other-device branch returns before `found` is computed, so
// `found` keeps its default true there and only `otherDevice` can tell that case apart.
Outcome RunOutcome(const RunReport& report) {
  if (report.otherDevice) return Outcome::kOtherDevice;
  if (!report.found) return Outcome::kNotFound;
  return report.record.aborted ? Outcome::kAborted : Outcome::kDone;
}

}  // namespace

RunReport RunMethodRequest(refhost::RefHost& host, const RunRequest& request, refhost::Wire wire) {
  RunReport report;
  report.name = request.name;
  const auto run = [&request](refhost::HostSession& session) {
    for (const auto& rule : request.failures) session.Script().FailSend(rule);
    session.Methods().SetAnswers(request.answers);
    session.Methods().SetAsk(request.ask);
    return session.Methods().Run(request.name);
  };
  if (request.offline) {
    refhost::HostSession session(host, NoDevice());
    report.record = run(session);
  } else if (wire) {
    refhost::HostSession session(host, std::move(wire));
    session.Connect();
    host.trace->Clear();  // the trace shows the run, not the connection
    // An empty Found (nothing answered on any address) is not a mismatch, so the method still runs
    // and its sends go unanswered.
    if (session.Found() && !session.Found()->mismatch.empty()) {
      // Another device: no method of this description runs against it.
      report.otherDevice = ReportIdentity(host, session);
      report.outcome = RunOutcome(report);
      return report;
    }
    report.record = run(session);
  } else {
    // This is the one path without a HostSession, so the failure rules go straight onto this link
    // instead of through Script().
    auto link = std::make_shared<refhost::ScriptedLink>();
    for (const auto& rule : request.failures) link->FailSend(rule);
    refhost::MethodSession session(host, link);
    session.SetAnswers(request.answers);
    session.SetAsk(request.ask);
    report.record = session.Run(request.name);
  }
  // Registration is checked after the run, so whatever the record says, an unregistered name ends
  // as kNotFound.
  report.found = host.kernel->IsRegistered(request.name, host::kind::kMethod);
  report.outcome = RunOutcome(report);
  return report;
}

bool AsksBeyondAnswers(refhost::RefHost& host, RunRequest request, refhost::Wire wire) {
  bool asked = false;
  // The reference to `asked` stays valid because the copied request and its ask are only used
  // inside the synchronous call below.
  request.ask = [&asked](const std::string&) {
    asked = true;
    return refhost::PromptAnswer::kAbort;
  };
  // The report is thrown away; only whether ask was ever reached is returned.
  static_cast<void>(RunMethodRequest(host, request, std::move(wire)));
  return asked;
}

}  // namespace gnx::tools
