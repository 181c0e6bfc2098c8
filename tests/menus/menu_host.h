// A reference host with the description's own builders, for menu tests: set
// current values, build a menu, read back what the menu definition holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/ref_menu.h"
#include "tests/support/trace_match.h"

namespace gnx::testing {

struct ShownItem {
  std::optional<std::string> target;  // none: the item carries no reference
  std::int32_t kind = -1;
  bool readOnly = false;
};

struct ShownMenu {
  std::optional<std::string> label;
  std::vector<ShownItem> items;
  std::vector<std::string> errors;  // texts the request added to the error log

  int ReadOnlyCount() const {
    int n = 0;
    for (const auto& i : items) n += i.readOnly ? 1 : 0;
    return n;
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.target.value_or("<none>"));
    return out;
  }
};

class MenuHost {
 public:
  void Set(const std::string& name, double value) { host.kernel->SetValue(name, value); }
  void Set(const std::vector<std::pair<std::string, double>>& values) {
    for (const auto& [name, value] : values) Set(name, value);
  }

  // ComputeMenuAttrs on a fresh definition, with the trace cleared before.
  ShownMenu Build(const std::string& name,
                  const std::optional<std::string>& host_label = std::nullopt) {
    auto def = host.NewMenu(name);
    auto* menu = dynamic_cast<refhost::RefMenuDef*>(def.get());
    menu->label = host_label;
    const auto& log = host.componentModel->errorLog->texts;
    const std::size_t errors_before = log.size();
    host.trace->Clear();
    host.dataModel->ComputeMenuAttrs(host.kernel, host.componentModel, name, def);
    ShownMenu out{
        menu->label, {}, {log.begin() + static_cast<std::ptrdiff_t>(errors_before), log.end()}};
    for (const auto& it : dynamic_cast<const refhost::RefMenuItemList&>(*menu->items).items) {
      const auto& mi = dynamic_cast<const refhost::RefMenuItem&>(*it);
      ShownItem shown;
      if (mi.ref && *mi.ref) {
        auto [target, kind] = refhost::TargetOf(*mi.ref);
        shown.target = target;
        shown.kind = kind;
      }
      auto q = mi.qualifiers.find(host::qualifier::kReadOnly);
      shown.readOnly = q != mi.qualifiers.end() && q->second;
      out.items.push_back(shown);
    }
    return out;
  }

  // The trace of the last Build, folded: each read of a current value (new
  // ItemRef, SetTarget, GetVariable, Value) becomes "read NAME", each named
  // item (new MenuItem, new ItemRef, SetTarget, SetRef, [SetQualifier], Add)
  // becomes "item NAME" or "item NAME RO". Other calls stay as they are,
  // without object numbers.
  std::vector<std::string> Folded() const {
    std::vector<std::string> lines;
    for (const auto& e : host.trace->Entries()) lines.push_back(WithoutIds(e.ToString()));
    std::vector<std::string> out;
    const std::string target = "ItemRef.SetTarget(\"";
    auto name_in = [&](const std::string& line) {
      return line.substr(target.size(), line.find('"', target.size()) - target.size());
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i + 3 < lines.size() && lines[i] == "Factory.CreateItemRef() -> ItemRef" &&
          lines[i + 1].starts_with(target) && lines[i + 1].ends_with(", 0)") &&
          lines[i + 2].starts_with("Kernel.GetVariable(") &&
          lines[i + 3] == "VariableDef.Value()") {
        out.push_back("read " + name_in(lines[i + 1]));
        i += 3;
        continue;
      }
      if (i + 4 < lines.size() && lines[i] == "Factory.CreateMenuItem() -> MenuItem" &&
          lines[i + 1] == "Factory.CreateItemRef() -> ItemRef" &&
          lines[i + 2].starts_with(target) && lines[i + 3].starts_with("MenuItem.SetRef(")) {
        std::size_t next = i + 4;
        const bool read_only = lines[next] == "MenuItem.SetQualifier(1, true)";
        if (read_only) ++next;
        if (next < lines.size() && lines[next] == "MenuItemList.Add(MenuItem, 0, 0)") {
          out.push_back("item " + name_in(lines[i + 2]) + (read_only ? " RO" : ""));
          i = next;
          continue;
        }
      }
      out.push_back(lines[i]);
    }
    return out;
  }

  refhost::RefHost host;
};

}  // namespace gnx::testing
