// The device that answered a connection, as the session's answers give it:
// its identification, what differs from the device this description is for,
// and the one line that says so.
#pragma once

#include "refhost/ref_host.h"
#include "session/connection_report.h"
#include "session/host_session.h"
#include "session/json.h"

namespace gnx::tools {

// `manufacturer` (with `manufacturerName` where the description's table
// knows the maker), `deviceType`, `deviceRevision`, `universalRevision`,
// `pollingAddress`.
Json IdentityJson(const IdentityReport& identity);
// Adds `identity` and, for another device, `mismatch` (the fields that
// differ) and `reason` (a whole multilingual text).
void AddIdentity(Json& j, const IdentityReport& identity);
// The same of the device that answered `session`, if one did.
void AddIdentity(Json& j, refhost::RefHost& host, const refhost::HostSession& session);
// The device that answered is not this description's.
bool WrongDevice(const refhost::HostSession& session);

}  // namespace gnx::tools
