// ddhost session: a host session against the simulated transmitter, described
// as JSON (values, device, steps, refused/reason).
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "device/transmitter.h"
#include "refhost/host_session.h"
#include "refhost/ref_host.h"
#include "tools/describe_json.h"

namespace gnx::tools {

struct SessionRequest {
  bool upload = false;
  bool readTable = false;
  std::vector<std::pair<std::string, host::VarValue>> edits;  // in order
  bool writeTable = false;
  bool download = false;
};

// Connects, then runs what `request` asks for in this order: upload, table
// read, edits, table write, download. Stops at the first sequence that
// stops. Keys: `connected`, `values` (every current value of the host),
// `device` (every value of the transmitter), `steps`, `refused` (and `reason`,
// whole as the description gives it), `refusals`, `unread`, `stopped`.
Json DescribeSession(refhost::RefHost& host, device::Transmitter& device,
                     const SessionRequest& request, refhost::HostSession::Progress progress = {});
void PrintSession(std::ostream& out, const Json& session, const std::string& language);

}  // namespace gnx::tools
