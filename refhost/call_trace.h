// The ordered record of every host call the component makes on the reference
// host: object, member and arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gnx::refhost {

struct TraceEntry {
  std::string object;  // e.g. "VariableDef#12" or "Kernel"
  std::string member;  // e.g. "SetLabel"
  std::string args;    // the arguments as text, e.g. "0, false"
  std::string result;  // for creations: the new object's name

  std::string ToString() const;  // "VariableDef#12.SetLabel(\"x\")" [" -> result"]
};

class CallTrace {
 public:
  void Record(std::string object, std::string member, std::string args, std::string result = {});
  const std::vector<TraceEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  std::int64_t NextId() { return ++last_id_; }

  // While a Suspension lives, calls are not recorded: the reference host uses
  // it for the work it does on its own behalf (building a definition that the
  // kernel hands out), which is no call of the component's.
  class Suspension {
   public:
    explicit Suspension(CallTrace& trace) : trace_(trace) { ++trace_.suspended_; }
    ~Suspension() { --trace_.suspended_; }
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;

   private:
    CallTrace& trace_;
  };

 private:
  std::vector<TraceEntry> entries_;
  std::int64_t last_id_ = 0;
  int suspended_ = 0;
};

}  // namespace gnx::refhost
