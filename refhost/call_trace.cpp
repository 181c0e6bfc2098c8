/*
 * Turns compact trace records into text only when the trace is read. ArgTexts is the visitor that
 * ArgText applies to each TraceArg alternative. Entries names objects through TraceObject::Name
 * and joins each record's arguments with ", ", so the cost of formatting is paid only when Entries
 * is called.
 */
#include "refhost/call_trace.h"

#include <charconv>

namespace gnx::refhost {

namespace {

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Only quote, backslash, CR, LF and NUL are escaped; every other byte, tab included, passes
    // through unchanged.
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

std::string RealText(double v) {
  char buf[64];
  // to_chars with no format gives the shortest text that reads back as the same double; for
  // example, 0.1 gives "0.1". 64 bytes fits any double.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

struct ArgTexts {
  std::string operator()(TraceNothing) const { return "Nothing"; }
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(std::int64_t v) const { return std::to_string(v); }
  std::string operator()(double v) const { return RealText(v); }
  std::string operator()(const std::string& s) const { return Quoted(s); }
  std::string operator()(const host::VarValue& v) const {
    // Text values are quoted like strings; other VarValues are written as their own text,
    // unquoted.
    return v.IsText() ? Quoted(v.AsText()) : v.AsText();
  }
  std::string operator()(const TraceObject& o) const { return o.Name(); }
  std::string operator()(const TraceRef& r) const {
    std::string out = r.object.Name();
    out.append("{").append(r.name).append(",");
    // A target with no kind shows '?', as in VariableDef#3{x,?}.
    out.append(r.kind ? std::to_string(*r.kind) : std::string("?")).append("}");
    return out;
  }
  std::string operator()(const TraceVerbatim& v) const { return v.text; }
};

}  // namespace

std::string TraceObject::Name() const {
  std::string out(cls);
  // Id 0 leaves the bare class name, e.g. Kernel.
  if (id != 0) out.append("#").append(std::to_string(id));
  return out;
}

std::string ArgText(const TraceArg& arg) { return std::visit(ArgTexts{}, arg); }

std::string TraceEntry::ToString() const {
  std::string out = object + "." + member + "(" + args + ")";
  if (!result.empty()) out += " -> " + result;
  return out;
}

std::vector<TraceEntry> CallTrace::Entries() const {
  std::vector<TraceEntry> out;
  out.reserve(records_.size());
  for (const auto& r : records_) {
    TraceEntry e{r.object.Name(), std::string(r.member), {}, r.resultText};
    for (const auto& a : r.args) {
      if (!e.args.empty()) e.args += ", ";
      e.args += ArgText(a);
    }
    // A created object's name replaces resultText; resultText stays the result only when the
    // record made no object.
    if (!r.result.cls.empty()) e.result = r.result.Name();
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace gnx::refhost
