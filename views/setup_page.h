// The basic-setup page as a host shows it, rendered from the page run's
// report (session/page_runner.h): JSON, and text in one language.
#pragma once

#include <ostream>
#include <string>

#include "session/json.h"
#include "session/page_runner.h"
#include "session/page_walk.h"

namespace gnx::tools {

// The page of `report` as JSON: `connected`, the device that answered
// (`identity`, and for another device `mismatch` and `reason`), `header`
// (tag, left out when it was not read, maker, type, id, revision, polling
// address), `page` (per menu its label and items; per item its label, value,
// unit, the text of an enumeration value, the read-only mark and `why`),
// `deviceLost`, `unread` (what the device did not give), and `reason` when no
// device answered. Offline: `offline` true, `device` (the
// identity of a loaded data set) when given, and `page`. Texts stay whole.
Json SetupPageJson(const PageReport& report);
// One variable of a page: `name`, `label`, `state`, `value`, `text` (an
// enumeration's) or `shown` (a real in its display format), `unit`,
// `readOnly` and `why`.
Json PageItemJson(const PageItem& item);
// The page in one language: "Label: value unit [read-only]" per line,
// submenus as headings.
void PrintSetupPage(std::ostream& out, const Json& page, const std::string& language);

}  // namespace gnx::tools
