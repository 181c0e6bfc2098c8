// A page of the description (a menu and the menus in it) as a host holds it
// now: which variables it shows, the units they are shown in, and per item
// its label, value, texts, unit and read-only mark. Evaluated from what the
// host holds; nothing is sent.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "host/var_value.h"
#include "refhost/host_words.h"
#include "refhost/ref_host.h"
#include "session/host_session.h"
#include "session/value_text.h"

namespace gnx::tools {

// One variable of a page as a host shows it now. Texts stay whole
// (multilingual).
struct PageItem {
  std::string name;
  std::optional<std::string> label;
  refhost::ValueState state = refhost::ValueState::kNotRead;
  host::VarValue value;
  std::string text;                  // an enumeration's; empty otherwise
  std::optional<std::string> shown;  // a real in its display format
  std::optional<std::string> unit;
  // By its handling or by its menu; `why` then says which.
  bool readOnly = false;
  std::optional<refhost::Word> why;
};

// A menu of a page: its items and the menus in it, in menu order.
struct PageMenu {
  std::string menu;
  std::optional<std::string> label;
  std::vector<std::variant<PageItem, PageMenu>> items;
};

class PageWalk {
 public:
  PageWalk(refhost::RefHost& host, refhost::HostSession& session)
      : host_(host), session_(session), units_(host) {}

  // The variables of `menu` and of the menus in it, each once, in menu order.
  std::vector<std::string> Variables(const std::string& menu);
  // The unit variables `variables` are shown in, each once.
  std::vector<std::string> Units(const std::vector<std::string>& variables) const;
  // The page of `menu` now; items that are not valid now are left out.
  PageMenu Menu(const std::string& menu) { return Menu(menu, 0); }
  // One variable as shown now (`menu_read_only`: its menu marks it
  // read-only); nothing when it is not valid now.
  std::optional<PageItem> Item(const std::string& name, bool menu_read_only);

 private:
  void Collect(const std::string& menu, int depth, std::vector<std::string>& out);
  PageMenu Menu(const std::string& menu, int depth);

  refhost::RefHost& host_;
  refhost::HostSession& session_;
  ValueTexts units_;
  std::set<std::string> seen_;
};

}  // namespace gnx::tools
