// ddhost run: the run of one method (session/method_runner.h) as JSON
// (calls, saved, abortMethods, aborted) and as text.
#pragma once

#include <ostream>
#include <string>

#include "refhost/run_record.h"
#include "session/json.h"
#include "session/method_runner.h"

namespace gnx::tools {

// The run as JSON: `name`, then `calls`, `saved`, `abortMethods`,
// `aborted` (with `found` false for a name that is no method); for another
// device its `identity`, `mismatch` and `reason` alone.
Json RunJson(const RunReport& report);

// A current value as JSON: integers and reals as numbers, texts as strings.
Json ValueJson(const host::VarValue& value);

// The JSON of one record: `calls` ({"fn","args","result"}), `saved` (name to
// value, in first-saved order), `abortMethods`, `aborted`.
Json RunRecordJson(const refhost::RunRecord& record);

// Readable text of RunJson's answer: one "Fn(args) -> result" line per
// call, then the saved values, the abort methods and the abort flag.
void PrintRun(std::ostream& out, const Json& run, const std::string& language);

}  // namespace gnx::tools
