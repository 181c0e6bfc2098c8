// Two data sets compared value by value, as a host shows them (label, value
// as shown, unit): ddhost compare's facts, with the outcome.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/var_value.h"
#include "refhost/ref_host.h"
#include "session/data_set.h"
#include "session/outcome.h"

namespace gnx::tools {

// A value of one set as its host shows it; `unit` is empty when it has none.
struct ShownValue {
  host::VarValue value;
  std::string shown;
  std::string unit;
};

// A variable the sets hold differently; a side without a value lacks the
// variable.
struct Difference {
  std::string variable;
  std::string label;
  std::optional<ShownValue> a, b;
};

struct ComparisonReport {
  Outcome outcome = Outcome::kDone;  // done, or differs when a setting differs
  std::size_t compared = 0;          // variables compared
  // In the order of the first set, then what only the second has.
  std::vector<Difference> differences;
  std::vector<Difference> readings;  // what the device measures or computes
};

// Loads each set into its own host (fresh ones), so that each value is
// shown in its own set's units, and compares the values of both by name:
// numbers that follow a unit in one unit (the same within the rounding of
// 4-byte reals, or shown alike once converted), the others bit for bit. A
// variable no unlock code makes writable (what the device measures or
// computes) is a reading: its differences are listed apart (with `all` they
// are differences like the others); `settings` (a host with nothing set,
// asked with the highest unlock code) tells which are settings.
ComparisonReport CompareDataSets(const DataSet& a, refhost::RefHost& host_a, const DataSet& b,
                                 refhost::RefHost& host_b, refhost::RefHost& settings, bool all);

}  // namespace gnx::tools
