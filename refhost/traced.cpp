#include "refhost/traced.h"

#include <charconv>

#include "refhost/ref_items.h"

namespace gnx::refhost {

Traced::Traced(std::shared_ptr<CallTrace> trace, std::string_view class_name, bool numbered)
    : trace_(std::move(trace)), name_(class_name) {
  if (numbered) name_.append("#").append(std::to_string(trace_->NextId()));
}

void Traced::Rec(std::string_view member, std::string args) const {
  trace_->Record(name_, std::string(member), std::move(args));
}

void Traced::SetFlagOf(std::string_view member, Flags& flags, std::int32_t n, bool on) {
  Rec(member, Args(n, on));
  flags[n] = on;
}

bool Traced::FlagOf(std::string_view member, const Flags& flags, std::int32_t n) const {
  Rec(member, Args(n));
  auto it = flags.find(n);
  return it != flags.end() && it->second;
}

std::string Traced::Fmt(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string Traced::Fmt(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Traced::Fmt(const host::VarValue& v) {
  return v.IsText() ? Fmt(v.AsText()) : v.AsText();
}

std::string Traced::Fmt(const host::Object* obj) {
  if (obj == nullptr) return "Nothing";
  if (const auto* ref = dynamic_cast<const RefItemRef*>(obj)) {
    return ref->TraceName() + "{" + ref->name.value_or("") + "," +
           (ref->kind ? std::to_string(*ref->kind) : std::string("?")) + "}";
  }
  if (const auto* t = dynamic_cast<const Traced*>(obj)) return t->TraceName();
  return "object";
}

}  // namespace gnx::refhost
