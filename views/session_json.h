// The report of a host session (session/session_runner.h) as JSON and as
// text: values, device, steps, operations, refused/reason.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "session/json.h"
#include "session/session_report.h"

namespace gnx::tools {

// Keys: `connected` (and `pollingAddress`), `operations` (each with
// `operation`, `result` done/refused/stopped, `reason`, `writes`), `values`
// (every current value of the host), `device` (every value of the
// transmitter), `steps`, `deviceStatus` and its texts, `refused` (and
// `reason`, a whole multilingual text), `refusals` (every error response
// code of the session), `unread`, `stopped`; offline `offline` true and no
// `device`; with `save` `saved` ({"file", "values", "table"}) once written,
// else `saveError`; `dataSet` when asked for. `states` gives what the host
// knows of each value (read, loaded, given, written, refused, notCurrent,
// notRead); `identity` the device that answered and, for another device than
// this description's, `mismatch`; `deviceLost` when it stopped answering.
Json SessionJson(const SessionReport& report);
// One sequence of a session: `operation`, `variable` (of an edit), `result`
// (done, refused or stopped), `reason`, `read`, `writes` (each with label,
// values as shown, unit (and the unit before when it changed) and result),
// `unread`, `notRead`, `lock`.
Json OperationJson(const OperationReport& operation);
// Error response codes and communication errors, each with its variable's
// label and the response code's text.
Json RefusalsJson(std::span<const RefusalReport> refusals);
// What became of a write of an OperationJson, in `language`: written (with
// the device's warning), refused with its response code, read-only...
std::string WriteMark(const Json& write, const std::string& language);
// The line that tells how an OperationJson ended, in `language` ("upload:
// 224 values read"); an edit names `edited` (else its variable).
std::string OperationHeadline(const Json& operation, const std::string& language,
                              const std::string& edited = "");
// SessionJson's answer in one language.
void PrintSession(std::ostream& out, const Json& session, const std::string& language);

}  // namespace gnx::tools
