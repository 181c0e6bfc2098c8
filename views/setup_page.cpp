#include "views/setup_page.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "common/multilingual.h"
#include "link/device_wire.h"
#include "refhost/enum_text.h"
#include "refhost/host_words.h"
#include "refhost/menu_contents.h"
#include "refhost/ref_variable.h"
#include "session/description_profile.h"
#include "session/host_session.h"
#include "session/value_text.h"
#include "session/write_handling.h"
#include "views/identity_json.h"
#include "views/run_json.h"

namespace gnx::tools {

namespace {

namespace k = host::kind;

constexpr const char* kSetupPage = refhost::kDescription.onlineHome;
constexpr const char* kOfflineSetupPage = refhost::kDescription.offlineHome;
constexpr const char* kTag = "tag";
// Menus nest at most this deep on a page; deeper ones are left out.
constexpr int kMostDepth = 4;

}  // namespace

namespace {

class SetupPage {
 public:
  SetupPage(refhost::RefHost& host, refhost::HostSession& session)
      : host_(host), session_(session), units_(host) {}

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
        if (auto item = DescribePageItem(host_, session_, units_, name, read_only)) {
          items.push_back(*item);
        }
      }
    }
    j["items"] = std::move(items);
    return j;
  }

 private:
  refhost::RefHost& host_;
  refhost::HostSession& session_;
  ValueTexts units_;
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
    const auto state = item.value("state", std::string("read"));
    if (state == "notRead" || state == "notCurrent") {
      // A value the host does not hold from the device is not shown as its.
      line +=
          "(" +
          refhost::Say(state == "notRead" ? refhost::Word::kNotRead : refhost::Word::kNotCurrent,
                       language) +
          ")";
      out << line << '\n';
      continue;
    }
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
      line.append(" ").append(common::SegmentFor(item["unit"].get<std::string>(), language));
    }
    if (item["readOnly"].get<bool>()) {
      line += "  [" + common::SegmentFor(item["why"].get<std::string>(), language) + "]";
    }
    out << line << '\n';
  }
}

// Who the device is: tag, maker, type, id, revision and polling address.
Json Header(refhost::RefHost& host, std::uint8_t polling_address) {
  ValueTexts texts(host);
  auto& kernel = *host.kernel;
  Json h;
  h["tag"] = kernel.Value(kTag).AsText();
  h["manufacturer"] = texts.Shown("manufacturer_id", kernel.Value("manufacturer_id"));
  h["deviceType"] = texts.Shown("device_type", kernel.Value("device_type"));
  char id[8];
  std::snprintf(id, sizeof id, "%06llX",
                static_cast<unsigned long long>(kernel.Value("device_id").AsInteger()) & 0xFFFFFF);
  h["deviceId"] = id;
  h["deviceRevision"] = kernel.Value("transmitter_revision").AsInteger();
  h["pollingAddress"] = polling_address;
  return h;
}

}  // namespace

std::optional<Json> DescribePageItem(refhost::RefHost& host, refhost::HostSession& session,
                                     ValueTexts& units, const std::string& name,
                                     bool menu_read_only) {
  auto obj = host.NewVariable(name);
  host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, obj);
  const bool valid =
      host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, name, obj);
  if (!valid) return std::nullopt;
  const auto* def = dynamic_cast<const refhost::RefVariableDef*>(obj.get());
  if (def == nullptr) return std::nullopt;
  Json j;
  j["name"] = name;
  if (def->label) j["label"] = *def->label;
  j["state"] = refhost::StateName(session.State(name));
  const auto value = host.kernel->Value(name);
  j["value"] = ValueJson(value);
  if (const auto text = EnumText(*def, value); !text.empty()) {
    j["text"] = text;
  } else if (value.IsReal()) {
    j["shown"] = RealText(*def, value.AsNumber());
  }
  if (auto unit = units.UnitVariable(name)) {
    auto unit_obj = host.NewVariable(*unit);
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, *unit, unit_obj);
    const auto* unit_def = dynamic_cast<const refhost::RefVariableDef*>(unit_obj.get());
    if (unit_def != nullptr) j["unit"] = EnumText(*unit_def, host.kernel->Value(*unit));
  } else if (def->constantUnit) {
    j["unit"] = *def->constantUnit;
  }
  const bool writable = refhost::WriteHandled(*def);
  j["readOnly"] = menu_read_only || !writable;
  if (menu_read_only || !writable) {
    // The menu marks an item read-only in WHG mode, or always (offline,
    // what only the device knows).
    const auto reason = session.ReadOnlyReason(name);
    j["why"] = refhost::Phrase(menu_read_only && reason != refhost::Word::kReadOnlyWhg
                                   ? refhost::Word::kReadOnly
                                   : reason);
  }
  return j;
}

void ReadPage(refhost::RefHost& host, refhost::HostSession& session, const std::string& menu,
              const std::vector<std::string>& also) {
  std::vector<std::string> variables;
  SetupPage page(host, session);
  page.Collect(menu, 0, variables);
  // The units the values are shown in come first.
  std::vector<std::string> units;
  for (const auto& v : variables) {
    auto unit = page.UnitVariable(v);
    if (unit && std::find(units.begin(), units.end(), *unit) == units.end()) {
      units.push_back(*unit);
    }
  }
  for (const auto& u : units) session.Read(u);
  for (const auto& a : also) session.Read(a);
  for (const auto& v : variables) session.Read(v);
}

void ReadWhatDecidesPage(refhost::RefHost& host, refhost::HostSession& session,
                         const std::string& menu) {
  session.ReadWhatDecides([&] { SetupPage(host, session).Menu(menu, 0); });
}

Json DescribeSetupPage(refhost::RefHost& host, device::Transmitter& device,
                       std::optional<std::uint8_t> polling_address) {
  return DescribeSetupPage(host, WireTo(device), polling_address);
}

Json DescribeSetupPage(refhost::RefHost& host, refhost::Wire wire,
                       std::optional<std::uint8_t> polling_address) {
  refhost::HostSession session(host, std::move(wire));
  Json j;
  session.Connect(polling_address);
  const auto address = session.PollingAddress();
  j["connected"] = address.has_value();
  AddIdentity(j, host, session);
  if (address) {
    ReadPage(host, session, kSetupPage, {kTag});
    ReadWhatDecidesPage(host, session, kSetupPage);
    j["header"] = Header(host, *address);
  }
  j["page"] = SetupPage(host, session).Menu(kSetupPage, 0);
  if (address && session.DeviceLost()) j["deviceLost"] = true;
  return j;
}

Json DescribeOfflinePage(refhost::RefHost& host, const std::optional<Json>& device,
                         const std::vector<std::string>& loaded,
                         const std::vector<std::string>& given) {
  refhost::HostSession session(host, NoDevice());
  for (const auto& name : loaded) session.Hold(name, refhost::ValueState::kLoaded);
  for (const auto& name : given) session.Hold(name, refhost::ValueState::kGiven);
  Json j;
  j["connected"] = false;
  j["offline"] = true;
  if (device) j["device"] = *device;
  j["page"] = SetupPage(host, session).Menu(kOfflineSetupPage, 0);
  return j;
}

void PrintSetupPage(std::ostream& out, const Json& page, const std::string& language) {
  if (page.value("offline", false)) {
    out << refhost::Say(refhost::Word::kOffline, language);
    if (page.contains("device")) {
      const auto& d = page["device"];
      out << " | " << refhost::Say(refhost::Word::kTag, language) << ": "
          << d.value("tag", std::string()) << " | " << d.value("longAddress", std::string());
    }
    out << "\n\n";
  } else if (page.contains("mismatch")) {
    out << common::SegmentFor(page["reason"].get<std::string>(), language) << "\n";
    return;
  } else if (!page.value("connected", false)) {
    out << "("
        << (page.contains("reason")
                ? common::SegmentFor(page["reason"].get<std::string>(), language)
                : refhost::Say(refhost::Word::kNoAnswer, language))
        << ")\n";
  } else {
    const auto& h = page["header"];
    out << refhost::Say(refhost::Word::kTag, language) << ": " << h["tag"].get<std::string>()
        << " | " << refhost::Say(refhost::Word::kDevice, language) << ": "
        << common::SegmentFor(h["manufacturer"].get<std::string>(), language) << " "
        << common::SegmentFor(h["deviceType"].get<std::string>(), language) << ", id "
        << h["deviceId"].get<std::string>() << ", rev. " << h["deviceRevision"].get<int>() << " | "
        << refhost::Say(refhost::Word::kPollingAddress, language) << ": "
        << h["pollingAddress"].get<int>() << "\n\n";
  }
  PrintMenu(out, page["page"], language, 0);
}

}  // namespace gnx::tools
