// How a runner reached the device, or why it did not: the facts every
// runner's report begins with (who answered on which polling address,
// whether it was lost on the way, why nothing answered).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/link.h"
#include "refhost/ref_host.h"
#include "session/host_session.h"
#include "session/outcome.h"

namespace gnx::tools {

// The device that answered: its maker's name as the description's table
// knows it (else empty) and, for another device than this description's,
// the one line that says so (a whole multilingual text).
struct IdentityReport {
  refhost::FoundDevice found;
  std::string makerName;
  std::string wrongDevice;
};

struct ConnectionReport {
  bool offline = false;                        // no device asked for
  std::optional<std::uint8_t> pollingAddress;  // the device's, once connected
  std::optional<IdentityReport> identity;      // whoever answered
  // Why no device answered (a whole multilingual text); empty otherwise.
  std::string noDevice;
  bool deviceLost = false;  // it stopped answering after it had answered

  // A device of this description answered.
  bool Online() const { return pollingAddress.has_value(); }
  // Another device answered: nothing but its identification was sent.
  bool OtherDevice() const { return identity && !identity->found.mismatch.empty(); }
};

// The device that answered the session's connection; none before one did.
std::optional<IdentityReport> ReportIdentity(refhost::RefHost& host,
                                             const refhost::HostSession& session);

// Why no device answered, as a whole multilingual text: what the link was
// told (a busy HART-IP server), else no answer on `polling_address` (0 to
// 15 when none).
std::string NoDeviceReason(const LinkTrouble& trouble, std::optional<std::uint8_t> polling_address);

// What the connection came to when the run ended: whether the device was
// lost and, when nothing answered that was asked on `polling_address`, why
// (`trouble` is asked then, when there is one).
void EndConnection(ConnectionReport& connection, const refhost::HostSession& session,
                   const std::function<LinkTrouble()>& trouble,
                   std::optional<std::uint8_t> polling_address);

// The outcome the connection decides alone: no device or another device;
// none when the device answered or none was asked for.
std::optional<Outcome> ConnectionOutcome(const ConnectionReport& connection);

}  // namespace gnx::tools
