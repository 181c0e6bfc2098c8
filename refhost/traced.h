// Base of every reference-host object: a name for the call trace and helpers
// that record a call and read or write one property.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "host/factory.h"  // every host class complete, for an argument of any object
#include "host/object.h"
#include "host/var_value.h"
#include "refhost/call_trace.h"

namespace gnx::refhost {

// An object as a call argument: Nothing, an ItemRef with its target, another
// object of this host by its name, or "object".
TraceArg ObjectTraceArg(const host::Object* obj);

// A call argument as the trace keeps it.
template <class T>
TraceArg ToArg(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v;
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<std::int64_t>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(v);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_same_v<T, host::VarValue>) {
    return v;
  } else if constexpr (requires { v.get(); }) {
    return ObjectTraceArg(v.get());
  } else {
    return ObjectTraceArg(v);
  }
}

class Traced {
 public:
  // `class_name` has static storage; `numbered` false keeps the class name as
  // the trace name ("Kernel").
  Traced(std::shared_ptr<CallTrace> trace, std::string_view class_name, bool numbered = true)
      : trace_(std::move(trace)), self_{class_name, numbered ? trace_->NextId() : 0} {}
  virtual ~Traced() = default;

  // "ClassName#id", unique within one trace.
  std::string TraceName() const { return self_.Name(); }
  const TraceObject& TraceId() const { return self_; }
  const std::shared_ptr<CallTrace>& Trace() const { return trace_; }

 protected:
  // Records a call of `member` (a name with static storage) with its
  // arguments, when the trace records.
  template <class... A>
  void Rec(std::string_view member, const A&... args) const {
    if (!trace_->Recording()) return;
    trace_->Add({self_, member, {ToArg(args)...}, {}, {}});
  }

  template <class T>
  T Get(std::string_view member, const std::optional<T>& field, T fallback = T{}) const {
    Rec(member);
    return field.value_or(std::move(fallback));
  }
  template <class T, class U>
  void Put(std::string_view member, std::optional<T>& field, U&& value) {
    Rec(member, value);
    field = std::forward<U>(value);
  }

  // Flags by number (of output statuses, status classes, menu items, handling
  // bits): every write is kept with its value; a flag never written is off.
  using Flags = std::map<std::int32_t, bool>;
  void SetFlagOf(std::string_view member, Flags& flags, std::int32_t n, bool on);
  bool FlagOf(std::string_view member, const Flags& flags, std::int32_t n) const;

 public:
  // An argument's text as the trace writes it.
  template <class T>
  static std::string Fmt(const T& v) {
    return ArgText(ToArg(v));
  }

 private:
  std::shared_ptr<CallTrace> trace_;
  TraceObject self_;
};

// Joins argument texts with ", ".
template <class... A>
std::string Args(const A&... a) {
  std::string out;
  ((out += (out.empty() ? "" : ", ") + Traced::Fmt(a)), ...);
  return out;
}

}  // namespace gnx::refhost
