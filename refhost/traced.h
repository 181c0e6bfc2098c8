// Base of every reference-host object: a name for the call trace and helpers
// that record a call and read or write one property.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/factory.h"  // every host class complete, for Fmt of any object
#include "host/object.h"
#include "host/var_value.h"
#include "refhost/call_trace.h"

namespace gnx::refhost {

class Traced {
 public:
  // `numbered` false keeps the class name as the trace name ("Kernel").
  Traced(std::shared_ptr<CallTrace> trace, std::string_view class_name, bool numbered = true);
  virtual ~Traced() = default;

  // "ClassName#id", unique within one trace.
  const std::string& TraceName() const { return name_; }
  const std::shared_ptr<CallTrace>& Trace() const { return trace_; }

 protected:
  void Rec(std::string_view member, std::string args = {}) const;

  template <class T>
  T Get(std::string_view member, const std::optional<T>& field, T fallback = T{}) const {
    Rec(member);
    return field.value_or(std::move(fallback));
  }
  template <class T, class U>
  void Put(std::string_view member, std::optional<T>& field, U&& value) {
    Rec(member, Fmt(value));
    field = std::forward<U>(value);
  }

  // Flags by number (of output statuses, status classes, menu items, handling
  // bits): every write is kept with its value; a flag never written is off.
  using Flags = std::map<std::int32_t, bool>;
  void SetFlagOf(std::string_view member, Flags& flags, std::int32_t n, bool on);
  bool FlagOf(std::string_view member, const Flags& flags, std::int32_t n) const;

 public:
  // Argument texts for the trace.
  static std::string Fmt(const std::string& s);
  static std::string Fmt(const char* s) { return Fmt(std::string(s)); }
  static std::string Fmt(bool b) { return b ? "true" : "false"; }
  static std::string Fmt(std::int64_t v) { return std::to_string(v); }
  static std::string Fmt(std::int32_t v) { return std::to_string(v); }
  static std::string Fmt(std::int16_t v) { return std::to_string(v); }
  static std::string Fmt(std::uint8_t v) { return std::to_string(v); }
  static std::string Fmt(double v);
  static std::string Fmt(float v) { return Fmt(static_cast<double>(v)); }
  static std::string Fmt(const host::VarValue& v);
  static std::string Fmt(const host::Object* obj);
  template <class T>
  static std::string Fmt(const std::shared_ptr<T>& obj) {
    return Fmt(static_cast<const host::Object*>(obj.get()));
  }

 private:
  std::shared_ptr<CallTrace> trace_;
  std::string name_;
};

// Joins argument texts with ", ".
template <class... A>
std::string Args(const A&... a) {
  std::string out;
  ((out += (out.empty() ? "" : ", ") + Traced::Fmt(a)), ...);
  return out;
}

}  // namespace gnx::refhost
