/*
 * Builds and prints the CALIBRATION menu page against the simulated transmitter. DescribeSetupPage
 * connects and gathers every variable reachable from that menu. It reads their unit variables,
 * then the variables themselves, and only then builds the page, so the values shown are the ones
 * just read; with no connection the page uses the values the host already holds. SetupPage walks
 * menus through ComputeMenu down to a fixed depth and turns each valid variable into an item with
 * its value, enumeration text or formatted real, unit and read-only flag. PrintMenu renders that
 * JSON as an indented outline in a chosen language.
 */
#include "tools/setup_page.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>

#include "common/multilingual.h"
#include "refhost/enum_text.h"
#include "refhost/host_session.h"
#include "refhost/menu_contents.h"
#include "refhost/ref_variable.h"
#include "tools/device_wire.h"
#include "tools/run_json.h"
#include "tools/unit_relations.h"

namespace gnx::tools {

namespace {

namespace k = host::kind;

constexpr const char* kSetupPage = "CALIBRATION";
// An absent entry for this key in a variable's handling map counts as writable, and only a false
// entry makes it read-only.
constexpr std::int32_t kWriteBit = 0;  // handling bit
// Menus nest at most this deep on a page; deeper ones are left out.
constexpr int kMostDepth = 4;

}  // namespace

namespace {

// The text of an enumeration value, read outside the call trace.
std::string EnumText(const refhost::RefVariableDef& def, const host::VarValue& value) {
  refhost::CallTrace::Suspension quiet(*def.Trace());
  // An empty result means no text was found, and callers take that to mean the value is not shown
  // as an enumeration.
  return refhost::EnumText(def, value).value_or("");
}

// A real shown in the variable's display format when that is a plain
// floating-point conversion ("6.3f" and the like), else in shortest form.
std::string RealText(const refhost::RefVariableDef& def, double value) {
  const auto* type = dynamic_cast<const refhost::RefVarType*>(def.type.get());
  // The pattern accepts up to two width digits, an optional precision of one or two digits, and
  // one of f, g, e or E. "6.3f" passes, while "10.123f" does not, so only these shapes reach
  // snprintf as a format.
  static const std::regex plain("[0-9]{0,2}(\\.[0-9]{1,2})?[fgeE]");
  if (type != nullptr && type->displayFormat && std::regex_match(*type->displayFormat, plain)) {
    char text[64];
    std::snprintf(text, sizeof text, ("%" + *type->displayFormat).c_str(), value);
    std::string s(text);
    // Leading spaces from the width are removed: "%6.3f" of 1.5 gives " 1.500", which is kept as
    // "1.500".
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
    // seen_ lives as long as the page, so a menu reached twice, or through a cycle, is walked
    // once. Menus deeper than kMostDepth are skipped, while depths 0 to 4 are walked.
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

  // Menu keeps no seen set, so a submenu listed in two places is built each time. Submenus of a
  // menu at kMostDepth are not expanded, which matches how deep Collect walks.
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
  // Attributes are computed before validity on a fresh definition object. An invalid variable, or
  // one whose definition is not a RefVariableDef, is left off the page.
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
    // Enumeration text takes precedence. A real without text gets a formatted "shown" string, and
    // other values appear only as "value".
    if (const auto text = EnumText(*def, value); !text.empty()) {
      j["text"] = text;
    } else if (value.IsReal()) {
      j["shown"] = RealText(*def, value.AsNumber());
    }
    // A unit kept in another variable is shown as that variable's enumeration text; otherwise the
    // definition's fixed unit is used, if it has one.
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
    // An item is read-only when its menu lists it so or when its handling clears the write bit.
    j["readOnly"] = menu_read_only || !writable;
    return j;
  }

  refhost::RefHost& host_;
  Units units_;
  std::set<std::string> seen_;
};

void PrintMenu(std::ostream& out, const Json& menu, const std::string& language, int depth) {
  // Each level indents by two spaces, and a menu's items sit one level deeper than its label.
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
    // Texts and units go through SegmentFor with the language, while formatted reals and string
    // values print as they are, without JSON quotes.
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
  // A fresh SetupPage builds the page, so its walk starts with an empty seen set; the page is
  // built whether or not the device answered.
  j["page"] = SetupPage(host).Menu(kSetupPage, 0);
  return j;
}

void PrintSetupPage(std::ostream& out, const Json& page, const std::string& language) {
  // An offline page is still printed with the host's values, and this note comes first.
  if (!page.value("connected", false)) out << "(no answer from the device: values not read)\n";
  PrintMenu(out, page["page"], language, 0);
}

}  // namespace gnx::tools
