/*
 * Builds the connection facts a runner's report starts with. ReportIdentity describes the device
 * the session found and, when its identity mismatches this description, adds a wrong-device line
 * built from both identities. EndConnection runs when the run ends: it sets deviceLost only while
 * online and, when the run is neither online, offline nor talking to another device, fills
 * noDevice through NoDeviceReason. ConnectionOutcome then reads the finished report.
 */
#include "session/connection_report.h"

#include "refhost/host_words.h"
#include "session/value_text.h"

namespace gnx::tools {

namespace {

using refhost::Word;

// The maker as the description's table of manufacturers names it, else
// empty.
std::string MakerName(refhost::RefHost& host, std::int64_t manufacturer) {
  // A CallTrace::Suspension is held on the host's trace for this function's whole scope, so the
  // lookup below happens under it.
  refhost::CallTrace::Suspension quiet(*host.trace);
  ValueTexts texts(host);
  const auto shown = texts.Shown("manufacturer_id", host::VarValue(manufacturer));
  // A shown text equal to the plain decimal code is treated as no name; for example, 42 shown as
  // "42" gives empty.
  return shown == std::to_string(manufacturer) ? std::string() : shown;
}

std::string Described(refhost::RefHost& host, const refhost::DeviceProfile& d) {
  const auto name = MakerName(host, d.manufacturer);
  // "?" takes the name's place when the maker's table has no text for the code, so the phrase
  // always gets five arguments.
  return refhost::Phrase(
      Word::kIdentity,
      {name.empty() ? "?" : name, std::to_string(d.manufacturer), std::to_string(d.deviceType),
       std::to_string(d.deviceRevision), std::to_string(d.universalRevision)});
}

}  // namespace

std::optional<IdentityReport> ReportIdentity(refhost::RefHost& host,
                                             const refhost::HostSession& session) {
  // No device has answered yet, so there is no report; this keeps "no answer" distinct from "an
  // answer".
  if (!session.Found()) return std::nullopt;
  const auto& found = *session.Found();
  IdentityReport report{found, MakerName(host, found.identity.manufacturer), {}};
  // A non-empty mismatch means another device than this description's; the line names the polling
  // address, the found identity and the profile's expected one.
  if (!found.mismatch.empty()) {
    report.wrongDevice = refhost::Phrase(
        Word::kWrongDevice, {std::to_string(found.pollingAddress), Described(host, found.identity),
                             Described(host, session.Profile().device)});
  }
  return report;
}

std::string NoDeviceReason(const LinkTrouble& trouble,
                           std::optional<std::uint8_t> polling_address) {
  // Trouble the link reported takes precedence; only kNone falls through to the plain no-answer
  // text.
  switch (trouble.kind) {
    case LinkTrouble::Kind::kServerBusy:
      return refhost::Phrase(Word::kServerBusy, {trouble.where});
    case LinkTrouble::Kind::kSessionRefused:
      return refhost::Phrase(Word::kSessionRefused,
                             {trouble.where, std::to_string(trouble.status)});
    case LinkTrouble::Kind::kNone:
      break;
  }
  // Without a polling address the text names the range "0-15" instead of one address.
  return refhost::Phrase(Word::kNoDevice,
                         {polling_address ? std::to_string(*polling_address) : "0-15"});
}

void EndConnection(ConnectionReport& connection, const refhost::HostSession& session,
                   const std::function<LinkTrouble()>& trouble,
                   std::optional<std::uint8_t> polling_address) {
  // Lost is reported only for a device that was online; it is computed before the check below, so
  // it is set whether or not noDevice is.
  connection.deviceLost = connection.Online() && session.DeviceLost();
  // A reason is given only when nothing answered and a device was asked for; offline runs and
  // wrong-device runs get none. The trouble callback is called only here, and an empty function
  // counts as no trouble.
  if (!connection.Online() && !connection.offline && !connection.OtherDevice()) {
    connection.noDevice = NoDeviceReason(trouble ? trouble() : LinkTrouble{}, polling_address);
  }
}

std::optional<Outcome> ConnectionOutcome(const ConnectionReport& connection) {
  // Online or offline runs decide nothing here; otherwise another device wins over no device.
  if (connection.Online() || connection.offline) return std::nullopt;
  return connection.OtherDevice() ? Outcome::kOtherDevice : Outcome::kNoDevice;
}

}  // namespace gnx::tools
