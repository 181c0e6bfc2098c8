#include "tools/session_json.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

#include "common/multilingual.h"
#include "refhost/menu_contents.h"
#include "refhost/ref_variable.h"
#include "server/registry.h"
#include "tools/device_wire.h"
#include "tools/readable.h"
#include "tools/run_json.h"

namespace gnx::tools {

namespace {

namespace k = host::kind;

constexpr const char* kSetupPage = "CALIBRATION";
constexpr std::int32_t kWriteBit = 0;  // handling bit
// Menus nest at most this deep on a page; deeper ones are left out.
constexpr int kMostDepth = 4;

Json StepJson(const refhost::SessionStep& step) {
  Json j;
  if (step.kind == refhost::SessionStep::Kind::kMethod) {
    j["method"] = step.name;
    j["aborted"] = step.aborted;
    return j;
  }
  j["command"] = step.command;
  if (step.transaction) j["transaction"] = *step.transaction;
  if (!step.name.empty()) j["for"] = step.name;
  j["replied"] = step.outcome.replied;
  if (step.outcome.replied) {
    if (step.outcome.commStatus != 0) j["commStatus"] = step.outcome.commStatus;
    j["responseCode"] = step.outcome.responseCode;
    j["deviceStatus"] = step.outcome.deviceStatus;
  }
  if (!step.problem.empty()) j["problem"] = step.problem;
  return j;
}

Json ValuesJson(const std::vector<std::pair<std::string, host::VarValue>>& values) {
  Json j = Json::object();
  for (const auto& [name, value] : values) j[name] = ValueJson(value);
  return j;
}

}  // namespace

Json DescribeSession(refhost::RefHost& host, device::Transmitter& device,
                     const SessionRequest& request, refhost::HostSession::Progress progress) {
  refhost::HostSession session(host, WireTo(device));
  session.OnProgress(std::move(progress));
  Json j;
  const auto connected = session.Connect();
  j["connected"] = connected.replied && connected.responseCode == 0;
  refhost::SequenceResult last;
  auto go = [&](bool wanted, auto sequence) {
    if (!wanted || last.stopped || !j["connected"].get<bool>()) return;
    auto result = (session.*sequence)();
    for (auto& r : result.refusals) last.refusals.push_back(std::move(r));
    for (auto& u : result.unread) last.unread.push_back(std::move(u));
    last.stopped = result.stopped;
    last.refused = result.refused;
    last.reason = result.reason;
  };
  go(request.upload, &refhost::HostSession::Upload);
  go(request.readTable, &refhost::HostSession::ReadTable);
  for (const auto& [name, value] : request.edits) {
    if (last.stopped || !j["connected"].get<bool>()) break;
    const auto outcome = session.Edit(name, value);
    if (!outcome) {
      last.unread.push_back(name);  // nothing writes it: the edit stays in the host
    } else if (!outcome->replied) {
      last.stopped = true;
    } else if (outcome->responseCode != 0) {
      last.refusals.push_back({name, 0, outcome->responseCode});
    }
  }
  go(request.writeTable, &refhost::HostSession::WriteTable);
  go(request.download, &refhost::HostSession::Download);

  std::vector<std::pair<std::string, host::VarValue>> values(host.kernel->Values().begin(),
                                                             host.kernel->Values().end());
  j["values"] = ValuesJson(values);
  j["device"] = ValuesJson(device.Values());
  Json steps = Json::array();
  for (const auto& step : session.Steps()) steps.push_back(StepJson(step));
  j["steps"] = steps;
  j["refused"] = last.refused;
  if (last.refused) j["reason"] = last.reason;
  Json refusals = Json::array();
  for (const auto& r : last.refusals) {
    refusals.push_back({{"variable", r.variable}, {"responseCode", r.responseCode}});
  }
  j["refusals"] = refusals;
  j["unread"] = last.unread;
  j["stopped"] = last.stopped;
  return j;
}

void PrintSession(std::ostream& out, const Json& session, const std::string& language) {
  out << "connected: " << (session.value("connected", false) ? "yes" : "no") << '\n';
  std::size_t methods = 0, commands = 0;
  for (const auto& step : session["steps"]) {
    if (step.contains("method")) {
      ++methods;
      out << "  method " << step["method"].get<std::string>()
          << (step["aborted"].get<bool>() ? " (aborted)" : "") << '\n';
    } else {
      ++commands;
    }
  }
  out << "commands sent: " << commands << ", methods run: " << methods << '\n';
  if (session.value("refused", false)) {
    out << "download refused: "
        << common::SegmentFor(session["reason"].get<std::string>(), language) << '\n';
  }
  for (const auto& r : session["refusals"]) {
    out << "  refused by the device: " << r["variable"].get<std::string>() << " (response code "
        << r["responseCode"].get<int>() << ")\n";
  }
  if (session.value("stopped", false)) out << "stopped before the end\n";
}

namespace {

// Everything a page needs to know about the variables' units.
class Units {
 public:
  explicit Units(refhost::RefHost& host) {
    for (const auto& relation : server::Relations()) {
      if (relation.kind != k::kUnitRelation) continue;
      const std::string name(relation.name);
      auto obj = host.NewUnitRelation(name);
      host.dataModel->ComputeUnitSpecifier(host.kernel, host.componentModel, name, obj);
      const auto unit = obj->UnitVariable();
      const auto dependents = obj->Dependents();
      if (!unit) continue;
      for (std::int32_t i = 1; dependents && i <= dependents->Count(); ++i) {
        auto ref = dependents->Item(i);
        if (ref) unitOf_.emplace(ref->Name(), unit->Name());
      }
    }
  }
  std::optional<std::string> UnitVariable(const std::string& name) const {
    auto it = unitOf_.find(name);
    if (it == unitOf_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string> unitOf_;
};

std::string EnumText(const refhost::RefVariableDef& def, const host::VarValue& value) {
  const auto* type = dynamic_cast<const refhost::RefVarType*>(def.type.get());
  if (type == nullptr) return {};
  for (const auto& [v, entry] : type->enumValues) {
    if (v == value.AsInteger() && entry) return entry->Description();
  }
  return {};
}

// A real shown in the variable's display format when that is a plain
// floating-point conversion ("6.3f" and the like), else in shortest form.
std::string RealText(const refhost::RefVariableDef& def, double value) {
  const auto* type = dynamic_cast<const refhost::RefVarType*>(def.type.get());
  static const std::regex plain("[0-9]{0,2}(\\.[0-9]{1,2})?[fgeE]");
  if (type != nullptr && type->displayFormat && std::regex_match(*type->displayFormat, plain)) {
    char text[64];
    std::snprintf(text, sizeof text, ("%" + *type->displayFormat).c_str(), value);
    std::string s(text);
    s.erase(0, s.find_first_not_of(' '));
    return s;
  }
  return host::VarValue(value).AsText();
}

class SetupPage {
 public:
  SetupPage(refhost::RefHost& host) : host_(host), units_(host) {}

  // The variables of a menu and its submenus, each once.
  void Collect(const std::string& menu, int depth, std::vector<std::string>& out) {
    if (depth > kMostDepth || !seen_.insert(menu).second) return;
    for (const auto& [name, kind, read_only] : refhost::ComputeMenu(host_, menu).items) {
      if (kind == k::kVariable) {
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
      } else if (kind == k::kMenu) {
        Collect(name, depth + 1, out);
      }
    }
  }

  std::optional<std::string> UnitVariable(const std::string& name) const {
    return units_.UnitVariable(name);
  }

  Json Menu(const std::string& menu, int depth) {
    Json j;
    const auto contents = refhost::ComputeMenu(host_, menu);
    j["menu"] = menu;
    if (contents.label) j["label"] = *contents.label;
    Json items = Json::array();
    for (const auto& [name, kind, read_only] : contents.items) {
      if (kind == k::kMenu && depth < kMostDepth) {
        items.push_back(Menu(name, depth + 1));
      } else if (kind == k::kVariable) {
        if (auto item = Variable(name, read_only)) items.push_back(*item);
      }
    }
    j["items"] = items;
    return j;
  }

 private:
  std::optional<Json> Variable(const std::string& name, bool menu_read_only) {
    auto obj = host_.NewVariable(name);
    host_.dataModel->ComputeVarAttrs(host_.kernel, host_.componentModel, name, obj);
    const bool valid =
        host_.dataModel->ComputeVarValidity(host_.kernel, host_.componentModel, name, obj);
    if (!valid) return std::nullopt;
    const auto* def = dynamic_cast<const refhost::RefVariableDef*>(obj.get());
    if (def == nullptr) return std::nullopt;
    Json j;
    j["name"] = name;
    if (def->label) j["label"] = *def->label;
    const auto value = host_.kernel->Value(name);
    j["value"] = ValueJson(value);
    if (const auto text = EnumText(*def, value); !text.empty()) {
      j["text"] = text;
    } else if (value.IsReal()) {
      j["shown"] = RealText(*def, value.AsNumber());
    }
    if (auto unit = units_.UnitVariable(name)) {
      auto unit_obj = host_.NewVariable(*unit);
      host_.dataModel->ComputeVarAttrs(host_.kernel, host_.componentModel, *unit, unit_obj);
      const auto* unit_def = dynamic_cast<const refhost::RefVariableDef*>(unit_obj.get());
      if (unit_def != nullptr) j["unit"] = EnumText(*unit_def, host_.kernel->Value(*unit));
    } else if (def->constantUnit) {
      j["unit"] = *def->constantUnit;
    }
    const auto write = def->handling.find(kWriteBit);
    const bool writable = write == def->handling.end() || write->second;
    j["readOnly"] = menu_read_only || !writable;
    return j;
  }

  refhost::RefHost& host_;
  Units units_;
  std::set<std::string> seen_;
};

void PrintMenu(std::ostream& out, const Json& menu, const std::string& language, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  const auto label = menu.contains("label")
                         ? common::SegmentFor(menu["label"].get<std::string>(), language)
                         : menu["menu"].get<std::string>();
  out << indent << label << '\n';
  for (const auto& item : menu["items"]) {
    if (item.contains("menu")) {
      PrintMenu(out, item, language, depth + 1);
      continue;
    }
    const auto name = item["name"].get<std::string>();
    std::string line =
        indent + "  " +
        (item.contains("label") ? common::SegmentFor(item["label"].get<std::string>(), language)
                                : name) +
        ": ";
    if (item.contains("text")) {
      line += common::SegmentFor(item["text"].get<std::string>(), language);
    } else if (item.contains("shown")) {
      line += item["shown"].get<std::string>();
    } else if (item["value"].is_string()) {
      line += item["value"].get<std::string>();
    } else {
      line += item["value"].dump();
    }
    if (item.contains("unit") && !item["unit"].get<std::string>().empty()) {
      line += " " + common::SegmentFor(item["unit"].get<std::string>(), language);
    }
    if (item["readOnly"].get<bool>()) line += "  [read-only]";
    out << line << '\n';
  }
}

}  // namespace

Json DescribeSetupPage(refhost::RefHost& host, device::Transmitter& device) {
  refhost::HostSession session(host, WireTo(device));
  Json j;
  const auto connected = session.Connect();
  j["connected"] = connected.replied && connected.responseCode == 0;
  if (j["connected"].get<bool>()) {
    std::vector<std::string> variables;
    SetupPage page(host);
    page.Collect(kSetupPage, 0, variables);
    // The units the values are shown in come first.
    std::vector<std::string> units;
    for (const auto& v : variables) {
      auto unit = page.UnitVariable(v);
      if (unit && std::find(units.begin(), units.end(), *unit) == units.end()) {
        units.push_back(*unit);
      }
    }
    for (const auto& u : units) session.Read(u);
    for (const auto& v : variables) session.Read(v);
  }
  j["page"] = SetupPage(host).Menu(kSetupPage, 0);
  return j;
}

void PrintSetupPage(std::ostream& out, const Json& page, const std::string& language) {
  if (!page.value("connected", false)) out << "(no answer from the device: values not read)\n";
  PrintMenu(out, page["page"], language, 0);
}

}  // namespace gnx::tools
