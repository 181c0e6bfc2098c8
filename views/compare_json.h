// ddhost compare as JSON and as text: the differences between two data sets,
// as a host shows them (label, value as shown, unit) and as they are kept.
#pragma once

#include <ostream>
#include <string>

#include "session/comparison.h"
#include "session/data_set.h"
#include "session/json.h"

namespace gnx::tools {

// Keys: `a` and `b` (`source`, `made`, `device` when known), `compared` (how
// many variables), `equal` (no setting differs), `differences` and
// `readings` (in the order of `a`, then what only `b` has: `variable`,
// `label`, and `a` and `b` each `{"value", "shown", "unit"}` or null where
// the set lacks the variable).
Json ComparisonJson(const ComparisonReport& report, const DataSet& a, const DataSet& b);
void PrintComparison(std::ostream& out, const Json& comparison, const std::string& language);

}  // namespace gnx::tools
