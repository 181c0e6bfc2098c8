/*
 * Builds the report of the basic-setup page. A host session is opened over the wire, or over no
 * device when offline, and the values the host already holds are marked. Online, it connects,
 * reads the page's units, the tag and its variables, then reads what decides how the page is
 * shown, and takes the device header from the values read. The page is then evaluated with
 * PageWalk from what the host holds, so the reads must come first. PageOutcome decides the outcome
 * from the connection first and then from a lost device or unread names.
 */
#include "session/page_runner.h"

#include "link/device_wire.h"
#include "session/description_profile.h"
#include "session/value_text.h"

namespace gnx::tools {

namespace {

constexpr const char* kSetupPage = refhost::kDescription.onlineHome;
constexpr const char* kOfflineSetupPage = refhost::kDescription.offlineHome;
constexpr const char* kTag = "tag";

// Who the device is, from the values the host read.
PageHeader Header(refhost::RefHost& host, const refhost::HostSession& session,
                  std::uint8_t polling_address) {
  ValueTexts texts(host);
  auto& kernel = *host.kernel;
  PageHeader h;
  // The tag is filled only when the host holds a current value for it, so a failed tag read leaves
  // `tag` empty rather than showing a stale or default text.
  if (session.Current(kTag)) h.tag = kernel.Value(kTag).AsText();
  h.manufacturer = texts.Shown("manufacturer_id", kernel.Value("manufacturer_id"));
  h.deviceType = texts.Shown("device_type", kernel.Value("device_type"));
  h.deviceId = kernel.Value("device_id").AsInteger();
  h.deviceRevision = kernel.Value("transmitter_revision").AsInteger();
  h.pollingAddress = polling_address;
  return h;
}

}  // namespace

PageReport RunPage(refhost::RefHost& host, device::Transmitter& device,
                   const PageRequest& request) {
  return RunPage(host, WireTo(device), request);
}

PageReport RunPage(refhost::RefHost& host, refhost::Wire wire, const PageRequest& request) {
  // Offline the session is built over NoDevice() and `wire` is not used.
  refhost::HostSession session(host, request.offline ? NoDevice() : std::move(wire));
  for (const auto& name : request.loaded) session.Hold(name, refhost::ValueState::kLoaded);
  for (const auto& name : request.held) session.Hold(name, refhost::ValueState::kGiven);
  PageReport report;
  auto& connection = report.connection;
  connection.offline = request.offline;
  // Offline returns early with no connect, header or unread names; the outcome is kDone unless
  // ConnectionOutcome decides otherwise.
  if (request.offline) {
    report.device = request.device;
    report.page = PageWalk(host, session).Menu(kOfflineSetupPage);
    report.outcome = PageOutcome(report);
    return report;
  }
  session.Connect(request.pollingAddress);
  connection.pollingAddress = session.PollingAddress();
  connection.identity = ReportIdentity(host, session);
  // Faults go on only after Connect, so connecting and the identity report run on a line without
  // them and only the page reads meet them.
  for (const auto& fault : request.faults) session.Master().Inject(fault);
  if (connection.Online()) {
    // The tag goes in `also`, so it is read after the units and before the page's variables.
    const auto failed = ReadPage(host, session, kSetupPage, {kTag});
    ReadWhatDecidesPage(host, session, kSetupPage);
    report.header = Header(host, session, *connection.pollingAddress);
    // A failed read counts as unread only if the name is still not current after
    // ReadWhatDecidesPage.
    for (const auto& name : failed) {
      if (!session.Current(name)) report.unread.push_back(name);
    }
  }
  // The page is walked even when no device answered, so the report still carries the page as the
  // host holds it.
  report.page = PageWalk(host, session).Menu(kSetupPage);
  // The connection must be ended before PageOutcome, which reads its facts such as `deviceLost`.
  EndConnection(connection, session, request.trouble, request.pollingAddress);
  report.outcome = PageOutcome(report);
  return report;
}

std::vector<std::string> ReadPage(refhost::RefHost& host, refhost::HostSession& session,
                                  const std::string& menu, const std::vector<std::string>& also) {
  PageWalk walk(host, session);
  const auto variables = walk.Variables(menu);
  std::vector<std::string> failed;
  // A name counts as failed only when its read fails and the session has a read route for it;
  // names with no route to the device are not failures.
  const auto read = [&](const std::string& name) {
    if (!session.Read(name) && session.Routes().ReadRoute(name)) failed.push_back(name);
  };
  // The units the values are shown in come first.
  for (const auto& u : walk.Units(variables)) read(u);
  for (const auto& a : also) read(a);
  for (const auto& v : variables) read(v);
  return failed;
}

void ReadWhatDecidesPage(refhost::RefHost& host, refhost::HostSession& session,
                         const std::string& menu) {
  // The page walk is handed to the session as a callback, and its PageMenu result is discarded
  // here.
  session.ReadWhatDecides([&] { PageWalk(host, session).Menu(menu); });
}

Outcome PageOutcome(const PageReport& report) {
  if (const auto outcome = ConnectionOutcome(report.connection)) return *outcome;
  if (report.connection.offline) return Outcome::kDone;
  // Online, either a lost device or at least one unread name makes the run incomplete.
  return report.connection.deviceLost || !report.unread.empty() ? Outcome::kIncomplete
                                                                : Outcome::kDone;
}

}  // namespace gnx::tools
