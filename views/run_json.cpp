/*
 * Converts the record of one method run into JSON and prints that JSON as text. RunJson writes the
 * name and then either the identity of another device alone, or the keys RunRecordJson builds from
 * the calls, saved values, abort methods and aborted flag. ToJson maps each alternative of an
 * argument or result variant to JSON, and ValueJson maps current values. PrintRun works only from
 * that JSON and also reacts to `mismatch`, `found` and `trace` keys when they are present.
 */
#include "views/run_json.h"

#include "common/multilingual.h"
#include "refhost/host_words.h"
#include "views/identity_json.h"
#include "views/readable.h"

namespace gnx::tools {

Json ValueJson(const host::VarValue& v) {
  // Integer is tested before real so that integers stay JSON integers; any other value becomes its
  // text.
  if (v.IsInteger()) return v.AsInteger();
  if (v.IsReal()) return v.AsNumber();
  return v.AsText();
}

namespace {

struct ToJson {
  // An empty result becomes null, which PrintRun leaves off a call line and ArgText shows as
  // "Nothing".
  Json operator()(std::monostate) const { return nullptr; }
  Json operator()(bool b) const { return b; }
  Json operator()(const host::VarValue& v) const { return ValueJson(v); }
  // `class` is always written; `bytes` and `count` only when the argument has them.
  Json operator()(const refhost::ObjectArg& o) const {
    Json j;
    j["class"] = o.cls;
    if (o.bytes) j["bytes"] = *o.bytes;
    if (o.count) j["count"] = *o.count;
    return j;
  }
};

// An argument or result as the readable line shows it.
std::string ArgText(const Json& v) {
  if (v.is_null()) return "Nothing";
  // Non-objects are dumped compactly; the replace handler substitutes invalid UTF-8 instead of
  // throwing.
  if (!v.is_object()) return v.dump(-1, ' ', false, Json::error_handler_t::replace);
  // An object shows its class (or "object" without one), then its bytes and count. Example:
  // {"class":"X","bytes":[1,2],"count":3} gives "X[1,2](3)".
  std::string out = v.value("class", "object");
  if (v.contains("bytes")) {
    out += "[";
    for (std::size_t i = 0; i < v["bytes"].size(); ++i) {
      out.append(i == 0 ? "" : ",").append(v["bytes"][i].dump());
    }
    out += "]";
  }
  if (v.contains("count")) out.append("(").append(v["count"].dump()).append(")");
  return out;
}

}  // namespace

Json RunRecordJson(const refhost::RunRecord& record) {
  Json j;
  Json calls = Json::array();
  for (const auto& call : record.calls) {
    Json args = Json::array();
    for (const auto& a : call.args) args.push_back(std::visit(ToJson{}, a));
    calls.push_back(
        {{"fn", call.fn}, {"args", args}, {"result", std::visit(ToJson{}, call.result)}});
  }
  j["calls"] = calls;
  Json saved = Json::object();
  for (const auto& [name, value] : record.saved) saved[name] = ValueJson(value);
  j["saved"] = saved;
  j["abortMethods"] = record.abortMethods;
  j["aborted"] = record.aborted;
  return j;
}

Json RunJson(const RunReport& report) {
  Json j;
  j["name"] = report.name;
  // For another device only the name and its identity are returned, with no record.
  if (report.otherDevice) {
    AddIdentity(j, *report.otherDevice);
    return j;
  }
  // `found` is written only when false, so its absence means the name was a method.
  if (!report.found) j["found"] = false;
  // update merges the record's keys into the same object as `name`.
  j.update(RunRecordJson(report.record));
  return j;
}

void PrintRun(std::ostream& out, const Json& run, const std::string& language) {
  using refhost::Word;
  const auto say = [&language](Word w) { return refhost::Say(w, language); };
  const auto none = std::string(" ").append(say(Word::kNone));
  out << say(Word::kRunName) << ": " << run.value("name", "") << '\n';
  // A mismatch answer has no calls, so only its reason is printed.
  if (run.contains("mismatch")) {
    out << common::SegmentFor(run["reason"].get<std::string>(), language) << '\n';
    return;
  }
  if (run.contains("found")) out << say(Word::kRunFound) << ": " << run["found"].dump() << '\n';
  for (const auto& call : run["calls"]) {
    // Acknowledge calls are listed first as prompts: the first argument, which must be a string,
    // is the prompt, and a result of 0 reads as yes, any other as abort.
    if (call["fn"] != "Acknowledge" || call["args"].empty()) continue;
    out << say(Word::kRunPrompt) << ": "
        << common::SegmentFor(call["args"][0].get<std::string>(), language) << " -> "
        << say(call["result"] == 0 ? Word::kYes : Word::kAbort) << '\n';
  }
  // An empty section gets " " plus the none word on its heading line instead of indented entries.
  out << say(Word::kRunCalls) << ":" << (run["calls"].empty() ? none : "") << '\n';
  for (const auto& call : run["calls"]) {
    std::string line = call["fn"].get<std::string>() + "(";
    for (std::size_t i = 0; i < call["args"].size(); ++i) {
      line += (i == 0 ? "" : ", ") + ArgText(call["args"][i]);
    }
    line += ")";
    if (!call["result"].is_null()) line += " -> " + ArgText(call["result"]);
    out << "  " << line << '\n';
  }
  out << say(Word::kRunSaved) << ":" << (run["saved"].empty() ? none : "") << '\n';
  for (const auto& [name, value] : run["saved"].items()) {
    out << "  " << name << " = " << ArgText(value) << '\n';
  }
  out << say(Word::kRunAbortMethods) << ":" << (run["abortMethods"].empty() ? none : "") << '\n';
  for (const auto& name : run["abortMethods"]) out << "  " << name.get<std::string>() << '\n';
  out << say(Word::kRunAborted) << ": " << run["aborted"].dump() << '\n';
  // The trace is wrapped under a "trace" key so that PrintReadable prints it as a "trace:" heading
  // with its content indented below.
  if (run.contains("trace")) {
    Json trace;
    trace["trace"] = run["trace"];
    PrintReadable(out, trace, language);
  }
}

}  // namespace gnx::tools
