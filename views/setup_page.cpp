/*
 * Builds the JSON of the setup page report and prints it in one language. SetupPageJson writes the
 * connection, the header through HeaderJson and the page tree through MenuJson, which recurses
 * into submenus and converts items with PageItemJson; offline it returns early with only the
 * device and page. PrintSetupPage chooses a top line by offline, mismatch, not connected or
 * connected, then hands the page to PrintMenu. PrintMenu indents two spaces per level and prints
 * each item's value from the first of text, shown, string value or dumped value.
 */
#include "views/setup_page.h"

#include <cstdio>
#include <variant>

#include "common/multilingual.h"
#include "refhost/host_words.h"
#include "views/identity_json.h"
#include "views/run_json.h"

namespace gnx::tools {

namespace {

void PrintMenu(std::ostream& out, const Json& menu, const std::string& language, int depth) {
  // Two spaces per depth level for the heading; items add two more.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  // A menu without a label is headed by its name.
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
    // An item without a state is treated as read.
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
    // A value's text wins over its shown form, which wins over the raw value; string values print
    // without quotes.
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
    // Every item must carry `readOnly`, and `why` must be present whenever it is true.
    if (item["readOnly"].get<bool>()) {
      line += "  [" + common::SegmentFor(item["why"].get<std::string>(), language) + "]";
    }
    out << line << '\n';
  }
}

Json HeaderJson(const PageHeader& header) {
  Json h;
  if (header.tag) h["tag"] = *header.tag;
  h["manufacturer"] = header.manufacturer;
  h["deviceType"] = header.deviceType;
  char id[8];
  // Only the low 24 bits are kept, as six uppercase hex digits; 0x12ABCDEF gives "ABCDEF". Eight
  // bytes hold the six digits and the terminator.
  std::snprintf(id, sizeof id, "%06llX",
                static_cast<unsigned long long>(header.deviceId) & 0xFFFFFF);
  h["deviceId"] = id;
  h["deviceRevision"] = header.deviceRevision;
  h["pollingAddress"] = header.pollingAddress;
  return h;
}

Json MenuJson(const PageMenu& menu) {
  Json j;
  j["menu"] = menu.menu;
  if (menu.label) j["label"] = *menu.label;
  Json items = Json::array();
  for (const auto& entry : menu.items) {
    // Each entry is either an item or a submenu; submenus recurse.
    if (const auto* item = std::get_if<PageItem>(&entry)) {
      items.push_back(PageItemJson(*item));
    } else {
      items.push_back(MenuJson(std::get<PageMenu>(entry)));
    }
  }
  j["items"] = std::move(items);
  return j;
}

}  // namespace

Json PageItemJson(const PageItem& item) {
  Json j;
  j["name"] = item.name;
  if (item.label) j["label"] = *item.label;
  j["state"] = refhost::StateName(item.state);
  j["value"] = ValueJson(item.value);
  // An enumeration text takes precedence; `shown` is written only when there is no text.
  if (!item.text.empty()) {
    j["text"] = item.text;
  } else if (item.shown) {
    j["shown"] = *item.shown;
  }
  if (item.unit) j["unit"] = *item.unit;
  j["readOnly"] = item.readOnly;
  if (item.why) j["why"] = refhost::Phrase(*item.why);
  return j;
}

Json SetupPageJson(const PageReport& report) {
  Json j;
  const auto& connection = report.connection;
  j["connected"] = connection.Online();
  // Offline there is no header, identity or reason; the page comes right after the device.
  if (connection.offline) {
    j["offline"] = true;
    if (report.device) j["device"] = *report.device;
    j["page"] = MenuJson(report.page);
    return j;
  }
  if (connection.identity) AddIdentity(j, *connection.identity);
  if (report.header) j["header"] = HeaderJson(*report.header);
  j["page"] = MenuJson(report.page);
  if (connection.deviceLost) j["deviceLost"] = true;
  if (!report.unread.empty()) j["unread"] = report.unread;
  if (!connection.noDevice.empty()) j["reason"] = connection.noDevice;
  return j;
}

void PrintSetupPage(std::ostream& out, const Json& page, const std::string& language) {
  if (page.value("offline", false)) {
    out << refhost::Say(refhost::Word::kOffline, language);
    // Tag and long address come from the loaded data set's device and are empty when missing.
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
    // A connected page must have `header`, since its fields are read without checks.
    const auto& h = page["header"];
    const auto tag = h.contains("tag")
                         ? h["tag"].get<std::string>()
                         : "(" + refhost::Say(refhost::Word::kNotRead, language) + ")";
    out << refhost::Say(refhost::Word::kTag, language) << ": " << tag << " | "
        << refhost::Say(refhost::Word::kDevice, language) << ": "
        << common::SegmentFor(h["manufacturer"].get<std::string>(), language) << " "
        << common::SegmentFor(h["deviceType"].get<std::string>(), language) << ", id "
        << h["deviceId"].get<std::string>() << ", rev. " << h["deviceRevision"].get<int>() << " | "
        << refhost::Say(refhost::Word::kPollingAddress, language) << ": "
        << h["pollingAddress"].get<int>() << "\n\n";
  }
  PrintMenu(out, page["page"], language, 0);
}

}  // namespace gnx::tools
