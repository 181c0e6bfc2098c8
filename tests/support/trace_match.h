// Helpers for tests that check the order of host calls in the call trace.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "refhost/call_trace.h"

namespace gnx::testing {

// "Object.Member(args)" lines of the trace, optionally only those whose member
// is one of `members`.
inline std::vector<std::string> TraceLines(const refhost::CallTrace& trace,
                                           const std::vector<std::string>& members = {}) {
  std::vector<std::string> out;
  for (const auto& e : trace.Entries()) {
    bool wanted = members.empty();
    for (const auto& m : members) wanted = wanted || e.member == m;
    if (wanted) out.push_back(e.ToString());
  }
  return out;
}

// `line` with the object numbers removed ("ItemRef#8{x,1}" becomes "ItemRef{x,1}").
inline std::string WithoutIds(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && i + 1 < line.size() &&
        std::isdigit(static_cast<unsigned char>(line[i + 1]))) {
      while (i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))) ++i;
      continue;
    }
    out += line[i];
  }
  return out;
}

// The members called, in order, without objects and arguments.
inline std::vector<std::string> TraceMembers(const refhost::CallTrace& trace) {
  std::vector<std::string> out;
  for (const auto& e : trace.Entries())
    out.push_back(e.object.substr(0, e.object.find('#')) + "." + e.member);
  return out;
}

}  // namespace gnx::testing
