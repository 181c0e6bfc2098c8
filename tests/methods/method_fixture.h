// A reference host with a scripted device for method runs, and readings of a
// run's record that the method tests share.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "refhost/method_session.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_link.h"

namespace gnx::testing {

struct MethodHost {
  explicit MethodHost(refhost::RefHostOptions options = {}) : host(options) {}

  refhost::RunRecord Run(const std::string& name) { return session.Run(name); }
  void Set(const std::string& name, const host::VarValue& value) {
    host.kernel->SetValue(name, value);
  }
  host::VarValue Value(const std::string& name) { return host.kernel->Value(name); }

  refhost::RefHost host;
  std::shared_ptr<refhost::ScriptedLink> link = std::make_shared<refhost::ScriptedLink>();
  refhost::MethodSession session{host, link};
};

// "Fn(args)" of each call, without results; only the calls of run `method`
// when one is given.
inline std::vector<std::string> Steps(const refhost::RunRecord& record,
                                      const std::string& method = {}) {
  std::vector<std::string> out;
  for (const auto& call : record.calls) {
    if (!method.empty() && call.method != method) continue;
    std::string text = call.fn + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
      text += (i == 0 ? "" : ", ") + refhost::ValueText(call.args[i]);
    }
    out.push_back(text + ")");
  }
  return out;
}

// The values `name` was assigned with PutInt, PutLong or PutFloat that a
// SaveValues of the same run then made permanent, in order.
inline std::vector<std::int64_t> SavedValues(const refhost::RunRecord& record,
                                             const std::string& name) {
  std::vector<std::int64_t> out;
  std::map<std::string, std::optional<std::int64_t>> pending;  // by run
  for (const auto& call : record.calls) {
    auto& slot = pending[call.method];
    const bool put = call.fn == "PutInt" || call.fn == "PutLong" || call.fn == "PutFloat";
    if (put && std::get<host::VarValue>(call.args[0]).AsText() == name) {
      slot = std::get<host::VarValue>(call.args[1]).AsInteger();
    } else if (call.fn == "SaveValues" && slot) {
      out.push_back(*slot);
      slot.reset();
    }
  }
  return out;
}

// The sends of the record as "command/transaction" ("command" alone for a
// send without transaction).
inline std::vector<std::string> Sends(const refhost::RunRecord& record) {
  std::vector<std::string> out;
  for (const auto& call : record.calls) {
    if (call.fn.rfind("Send", 0) != 0) continue;
    std::string text = refhost::ValueText(call.args[0]);
    if (call.fn == "SendTransaction") text.append("/").append(refhost::ValueText(call.args[1]));
    out.push_back(text);
  }
  return out;
}

// The progress a transfer reports: 0, then `first` to `last`, then 0 again;
// just 0 and 0 when no point moves.
inline std::vector<std::int64_t> Progress(std::int64_t first, std::int64_t last,
                                          bool points = true) {
  std::vector<std::int64_t> out{0};
  for (auto i = first; points && i <= last; ++i) out.push_back(i);
  out.push_back(0);
  return out;
}

inline std::size_t CountOf(const refhost::RunRecord& record, const std::string& fn) {
  std::size_t n = 0;
  for (const auto& call : record.calls) n += call.fn == fn ? 1 : 0;
  return n;
}

}  // namespace gnx::testing
