/*
 * Builds the JSON view of the device that answered a connection from an IdentityReport.
 * AddIdentity attaches the identification and, when the found device has a non-empty mismatch, the
 * differing fields and the reason. The session overload builds the report first and adds nothing
 * when there is none.
 */
#include "views/identity_json.h"

namespace gnx::tools {

Json IdentityJson(const IdentityReport& identity) {
  const auto& d = identity.found.identity;
  Json j;
  j["manufacturer"] = d.manufacturer;
  if (!identity.makerName.empty()) j["manufacturerName"] = identity.makerName;
  j["deviceType"] = d.deviceType;
  j["deviceRevision"] = d.deviceRevision;
  j["universalRevision"] = d.universalRevision;
  j["pollingAddress"] = identity.found.pollingAddress;
  return j;
}

// False both when no device was found and when the found device matched.
bool WrongDevice(const refhost::HostSession& session) {
  return session.Found() && !session.Found()->mismatch.empty();
}

void AddIdentity(Json& j, const IdentityReport& identity) {
  j["identity"] = IdentityJson(identity);
  if (identity.found.mismatch.empty()) return;
  j["mismatch"] = identity.found.mismatch;
  j["reason"] = identity.wrongDevice;
}

void AddIdentity(Json& j, refhost::RefHost& host, const refhost::HostSession& session) {
  if (const auto identity = ReportIdentity(host, session)) AddIdentity(j, *identity);
}

}  // namespace gnx::tools
