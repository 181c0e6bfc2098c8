// ddhost compare: the differences between two data sets, as a host shows
// them (label, value as shown, unit) and as they are kept.
#pragma once

#include <ostream>
#include <string>

#include "refhost/ref_host.h"
#include "session/data_set.h"
#include "session/json.h"

namespace gnx::tools {

// Loads each set into its own host (fresh ones), so that each value is
// shown in its own set's units, and compares the values of both by name:
// numbers that follow a unit in one unit (the same within the rounding of
// 4-byte reals, or shown alike once converted), the others bit for bit. A variable no unlock code
// makes writable (what the device measures or computes) is a reading: its differences are listed
// apart, in `readings` (with `all` they are differences like the others); `settings` (a host with
// nothing set, asked with the highest unlock code) tells which are settings. Keys: `a`
// and `b` (`source`, `made`, `device` when known), `compared` (how many
// variables), `equal`, `differences` and `readings` (in the order of `a`,
// then what only `b` has: `variable`, `label`, and `a` and `b` each
// `{"value", "shown", "unit"}` or null where the set lacks the variable).
Json CompareDataSets(const DataSet& a, refhost::RefHost& host_a, const DataSet& b,
                     refhost::RefHost& host_b, refhost::RefHost& settings, bool all);
void PrintComparison(std::ostream& out, const Json& comparison, const std::string& language);

}  // namespace gnx::tools
