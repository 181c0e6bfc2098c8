#include "refhost/call_trace.h"

namespace gnx::refhost {

std::string TraceEntry::ToString() const {
  std::string out = object + "." + member + "(" + args + ")";
  if (!result.empty()) out += " -> " + result;
  return out;
}

void CallTrace::Record(std::string object, std::string member, std::string args,
                       std::string result) {
  if (suspended_ > 0) return;
  entries_.push_back({std::move(object), std::move(member), std::move(args), std::move(result)});
}

}  // namespace gnx::refhost
