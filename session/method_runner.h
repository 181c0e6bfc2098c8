// Runs one method on a reference host, against a device, offline, or against
// a scripted device, and returns the run as a typed report with its outcome.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "refhost/hart_master.h"
#include "refhost/ref_builtins.h"
#include "refhost/ref_host.h"
#include "refhost/run_record.h"
#include "refhost/scripted_link.h"
#include "session/connection_report.h"
#include "session/outcome.h"

namespace gnx::tools {

struct RunRequest {
  std::string name;
  std::vector<refhost::PromptAnswer> answers;  // one per prompt, in order
  std::vector<refhost::FailRule> failures;     // sends that get no answer
  // Asked for the prompts beyond `answers` (a person at a terminal).
  std::function<refhost::PromptAnswer(const std::string& prompt)> ask;
  // No device at all (offline): nothing connects and every send of the
  // method goes unanswered, as with no device on the line.
  bool offline = false;
};

struct RunReport {
  Outcome outcome = Outcome::kDone;  // otherDevice, notFound, aborted or done
  std::string name;
  // Another device than this description's answered: nothing ran.
  std::optional<IdentityReport> otherDevice;
  bool found = true;  // `name` is a registered method
  refhost::RunRecord record;
};

// Runs `request.name` with InAbort false: offline when the request says so,
// against the device at the end of `wire` when it is not empty (the host
// connects first; the trace shows the run, not the connection), else
// against a scripted device that answers every send with success. A name
// that is no registered method runs nothing.
RunReport RunMethodRequest(refhost::RefHost& host, const RunRequest& request,
                           refhost::Wire wire = {});

// Whether the run of `request` comes to a prompt beyond its answers: the run
// is made on `host` against `wire` (both the caller's to throw away), and
// the first such prompt is answered abort.
bool AsksBeyondAnswers(refhost::RefHost& host, RunRequest request, refhost::Wire wire);

}  // namespace gnx::tools
