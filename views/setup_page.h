// The basic-setup page as a host shows it, read from the simulated
// transmitter.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/transmitter.h"
#include "refhost/hart_master.h"
#include "refhost/ref_host.h"
#include "session/host_session.h"
#include "session/json.h"
#include "session/value_text.h"

namespace gnx::tools {

// Connects, reads every variable of the basic-setup page (`CALIBRATION` and
// the menus in it) and describes the page as a host shows it: per item its
// label, value, unit, the text of an enumeration value and the read-only
// mark; items that are not valid now are left out. Texts stay whole.
// Connects on `polling_address`, or on 0 to 15 in turn; `header` tells who
// answered (tag, maker, type, id, revision, polling address), and each
// read-only item says why (`why`).
Json DescribeSetupPage(refhost::RefHost& host, device::Transmitter& device,
                       std::optional<std::uint8_t> polling_address = std::nullopt);
// Reads from the device every variable of `menu` and of the menus in it: the
// units they are shown in first, then `also`, then the variables in menu order.
void ReadPage(refhost::RefHost& host, refhost::HostSession& session, const std::string& menu,
              const std::vector<std::string>& also = {});
// Reads from the device, once, what decides how the items of `menu` and of
// the menus in it are shown (their handling and validity: the lock, the
// mode, the units), beyond the items' own values.
void ReadWhatDecidesPage(refhost::RefHost& host, refhost::HostSession& session,
                         const std::string& menu);
// One variable of a page as a host shows it now: `name`, `label`, `value`,
// `text` (an enumeration's) or `shown` (a real in its display format), `unit`,
// `readOnly` (by its handling or, with `menu_read_only`, by its menu) and
// `why`. Nothing when the variable is not valid now.
std::optional<Json> DescribePageItem(refhost::RefHost& host, refhost::HostSession& session,
                                     ValueTexts& units, const std::string& name,
                                     bool menu_read_only);
// The same over any wire.
Json DescribeSetupPage(refhost::RefHost& host, refhost::Wire wire,
                       std::optional<std::uint8_t> polling_address = std::nullopt);
// The offline basic-setup page (`CALIBRATION_OFFLINE`) of the values the
// host holds, without any device: `offline` true, `page` as above, and
// `device` (the identity of a loaded data set) when given.
// `loaded` and `given` are the values the host holds from a data set and
// from the user; the others are shown as not read.
Json DescribeOfflinePage(refhost::RefHost& host, const std::optional<Json>& device,
                         const std::vector<std::string>& loaded = {},
                         const std::vector<std::string>& given = {});
// The page in one language: "Label: value unit [read-only]" per line,
// submenus as headings.
void PrintSetupPage(std::ostream& out, const Json& page, const std::string& language);

}  // namespace gnx::tools
