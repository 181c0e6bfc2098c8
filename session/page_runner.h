// Runs a page of the description as a host shows it: connects, reads from the
// device what the page shows and what decides how it is shown, and returns
// the page with the outcome as a typed report. Offline, the page of the
// values the host holds, without any device.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/transmitter.h"
#include "link/link.h"
#include "refhost/ref_host.h"
#include "session/connection_report.h"
#include "session/host_session.h"
#include "session/json.h"
#include "session/outcome.h"
#include "session/page_walk.h"

namespace gnx::tools {

struct PageRequest {
  // The polling address to connect on; without it 0 to 15 are tried in turn.
  std::optional<std::uint8_t> pollingAddress;
  // No device at all: the offline page of what the host holds.
  bool offline = false;
  // Values the host holds from the start: given (--set) and loaded.
  std::vector<std::string> held, loaded;
  // The identity of a loaded data set, shown offline.
  std::optional<Json> device;
  // Faults put on the wire once connected (rehearsals of a bad line).
  std::vector<refhost::Fault> faults;
  // Asked when no device answered: what the link knows of why.
  std::function<LinkTrouble()> trouble;
};

// Who the device is, as its values read give it.
struct PageHeader {
  std::optional<std::string> tag;  // none when it was not read
  std::string manufacturer;        // as shown (a whole multilingual text)
  std::string deviceType;          // as shown
  std::int64_t deviceId = 0;
  std::int64_t deviceRevision = 0;
  std::uint8_t pollingAddress = 0;
};

struct PageReport {
  Outcome outcome = Outcome::kDone;
  ConnectionReport connection;
  std::optional<PageHeader> header;  // once connected
  // What the page reads that the device did not give (the tag, units,
  // variables), in the order asked.
  std::vector<std::string> unread;
  PageMenu page;
  std::optional<Json> device;  // offline: the identity of a loaded data set
};

// The basic-setup page (`CALIBRATION`; offline `CALIBRATION_OFFLINE`) over
// `wire`: connects, reads the page's units, the tag and its variables, then
// what decides how its items are shown, and evaluates the page. Nothing is
// sent to another device than this description's beyond its identification.
PageReport RunPage(refhost::RefHost& host, refhost::Wire wire, const PageRequest& request);
// The same with the transmitter of this process.
PageReport RunPage(refhost::RefHost& host, device::Transmitter& device, const PageRequest& request);

// Reads from the device every variable of `menu` and of the menus in it: the
// units they are shown in first, then `also`, then the variables in menu order.
// Returns those of them the device did not give.
std::vector<std::string> ReadPage(refhost::RefHost& host, refhost::HostSession& session,
                                  const std::string& menu,
                                  const std::vector<std::string>& also = {});
// Reads from the device, once, what decides how the items of `menu` and of
// the menus in it are shown (their handling and validity: the lock, the
// mode, the units), beyond the items' own values.
void ReadWhatDecidesPage(refhost::RefHost& host, refhost::HostSession& session,
                         const std::string& menu);

// How a page run ended: offline or shown whole (done), no device, another
// device, or the device stopped answering or did not give all that was read
// (incomplete).
Outcome PageOutcome(const PageReport& report);

}  // namespace gnx::tools
