// ddhost run: runs one method on a reference host against a device
// and describes the run as JSON (calls, saved, abortMethods, aborted).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "device/transmitter.h"
#include "refhost/hart_master.h"
#include "refhost/ref_builtins.h"
#include "refhost/ref_host.h"
#include "refhost/run_record.h"
#include "refhost/scripted_link.h"
#include "session/json.h"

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

// Runs `request.name` with InAbort false: offline when the request says so,
// against `device` when one is given (the host connects first), else against a scripted device that
// answers every send with success. A name that is no registered method runs nothing and answers
// with "found": false.
Json DescribeRun(refhost::RefHost& host, const RunRequest& request,
                 device::Transmitter* device = nullptr);
// The same against the device at the end of `wire` (a scripted device when
// it is empty).
Json DescribeRun(refhost::RefHost& host, const RunRequest& request, refhost::Wire wire);

// Whether the run of `request` comes to a prompt beyond its answers: the run
// is made on `host` against `wire` (both the caller's to throw away), and
// the first such prompt is answered abort.
bool AsksBeyondAnswers(refhost::RefHost& host, RunRequest request, refhost::Wire wire);

// A current value as JSON: integers and reals as numbers, texts as strings.
Json ValueJson(const host::VarValue& value);

// The JSON of one record: `calls` ({"fn","args","result"}), `saved` (name to
// value, in first-saved order), `abortMethods`, `aborted`.
Json RunRecordJson(const refhost::RunRecord& record);

// Readable text of DescribeRun's answer: one "Fn(args) -> result" line per
// call, then the saved values, the abort methods and the abort flag.
void PrintRun(std::ostream& out, const Json& run, const std::string& language);

}  // namespace gnx::tools
