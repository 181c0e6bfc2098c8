// The ordered record of every host call the component makes on the reference
// host: object, member and arguments. A record is compact (the object's class
// and number, the member, the raw arguments) and made only while the trace is
// on and not suspended; its text is made when the trace is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/var_value.h"

namespace gnx::refhost {

// An object as the trace names it: "VariableDef#12", or "Kernel" unnumbered.
struct TraceObject {
  std::string_view cls;  // a name with static storage; empty: no object
  std::int64_t id = 0;   // 0: not numbered

  std::string Name() const;
};

// An ItemRef argument with the target it had at the time of the call.
struct TraceRef {
  TraceObject object;
  std::string name;
  std::optional<std::int32_t> kind;
};
struct TraceNothing {};  // a null object
struct TraceVerbatim {   // an argument that is text already
  std::string text;
};
using TraceArg = std::variant<TraceNothing, bool, std::int64_t, double, std::string, host::VarValue,
                              TraceObject, TraceRef, TraceVerbatim>;

// The argument as the trace writes it: texts quoted and escaped, numbers as
// the shortest text that reads back the same.
std::string ArgText(const TraceArg& arg);

struct TraceRecord {
  TraceObject object;
  std::string_view member;  // a name with static storage
  std::vector<TraceArg> args;
  TraceObject result;      // for creations: the new object
  std::string resultText;  // for built-in calls: what they returned
};

// One record as text.
struct TraceEntry {
  std::string object;  // e.g. "VariableDef#12" or "Kernel"
  std::string member;  // e.g. "SetLabel"
  std::string args;    // the arguments as text, e.g. "0, false"
  std::string result;  // for creations: the new object's name

  std::string ToString() const;  // "VariableDef#12.SetLabel(\"x\")" [" -> result"]
};

class CallTrace {
 public:
  // A trace that is off records nothing (hosts that run long or fast); object
  // numbers are counted either way, so the names are the same.
  bool On() const { return on_; }
  void SetOn(bool on) { on_ = on; }
  bool Recording() const { return on_ && suspended_ == 0; }

  void Add(TraceRecord record) { records_.push_back(std::move(record)); }
  // The records as text, in order.
  std::vector<TraceEntry> Entries() const;
  // Forgets the records (a host clears them per request).
  void Clear() { records_.clear(); }
  std::int64_t NextId() { return ++last_id_; }
  std::int64_t LastId() const { return last_id_; }
  // Counts `n` numbers as used (by objects made before and kept).
  void SkipIds(std::int64_t n) { last_id_ += n; }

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
  std::vector<TraceRecord> records_;
  std::int64_t last_id_ = 0;
  int suspended_ = 0;
  bool on_ = true;
};

}  // namespace gnx::refhost
