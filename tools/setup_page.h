// The basic-setup page as a host shows it, read from the simulated
// transmitter.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "device/transmitter.h"
#include "refhost/hart_master.h"
#include "refhost/ref_host.h"
#include "tools/describe_json.h"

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
// The same over any wire.
Json DescribeSetupPage(refhost::RefHost& host, refhost::Wire wire,
                       std::optional<std::uint8_t> polling_address = std::nullopt);
// The offline basic-setup page (`CALIBRATION_OFFLINE`) of the values the
// host holds, without any device: `offline` true, `page` as above, and
// `device` (the identity of a loaded data set) when given.
Json DescribeOfflinePage(refhost::RefHost& host, const std::optional<Json>& device);
// The page in one language: "Label: value unit [read-only]" per line,
// submenus as headings.
void PrintSetupPage(std::ostream& out, const Json& page, const std::string& language);

}  // namespace gnx::tools
