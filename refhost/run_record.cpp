/*
 * Renders built-in calls as text by visiting each argument and the result: flags as true or false,
 * values through the trace's formatting, and objects as their class with bytes and count.
 */
#include "refhost/run_record.h"

#include "refhost/traced.h"

namespace gnx::refhost {

namespace {

// Bytes come before the count. A StatusBytes with bytes 1 and 2 gives StatusBytes[1,2], a
// Collection with count 3 gives Collection(3), and an empty byte vector still prints [].
std::string ObjectText(const ObjectArg& o) {
  std::string out = o.cls;
  if (o.bytes) {
    out += "[";
    for (std::size_t i = 0; i < o.bytes->size(); ++i) {
      out.append(i == 0 ? "" : ",").append(std::to_string((*o.bytes)[i]));
    }
    out += "]";
  }
  if (o.count) out.append("(").append(std::to_string(*o.count)).append(")");
  return out;
}

struct TextOf {
  std::string operator()(std::monostate) const { return "Nothing"; }
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(const host::VarValue& v) const { return Traced::Fmt(v); }
  std::string operator()(const ObjectArg& o) const { return ObjectText(o); }
};

}  // namespace

std::string ValueText(const CallValue& value) { return std::visit(TextOf{}, value); }

std::string CallText(const BuiltinCall& call) {
  std::string out = call.fn + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    out += (i == 0 ? "" : ", ") + ValueText(call.args[i]);
  }
  out += ")";
  // An empty result drops the arrow while an empty argument prints Nothing, so the text reads
  // Send(true, Nothing) with no trailing -> Nothing.
  if (!std::holds_alternative<std::monostate>(call.result)) out += " -> " + ValueText(call.result);
  return out;
}

}  // namespace gnx::refhost
