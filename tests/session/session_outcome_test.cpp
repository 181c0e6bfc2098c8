// The outcome of a host session, decided once from what the session did, and
// the exit code ddhost gives it: run in process against the simulated
// transmitter (or no device at all).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device/transmitter.h"
#include "frontends/cli/exit_code.h"
#include "link/device_wire.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_link.h"
#include "session/session_runner.h"
#include "tests/session/data_set_files.h"

namespace gnx::testing {
namespace {

using tools::Outcome;
using tools::SessionRequest;

// One row of the table: how to set up the transmitter and the request, the outcome and exit code
// expected, and whether the report's connection should end online (the "no device" and "another
// maker's device" rows expect it not to).
struct SessionCase {
  const char* name;
  std::function<void(device::Transmitter&, SessionRequest&, const Folder&)> prepare;
  Outcome outcome;
  int exitCode;
  bool connected = true;
  bool deviceOnLine = true;
};

// The user's lock opened on the device, so that edits and downloads go on.
void Unlocked(device::Transmitter& device) { device.SetValue("parOperationCode", 658); }

// Each case gets its own folder, transmitter and host, so no case sees what another wrote or
// changed.
TEST(SessionOutcome, IsDecidedFromWhatTheSessionDid) {
  const SessionCase cases[] = {
      {"clean upload and download",
       [](device::Transmitter& d, SessionRequest& r, const Folder&) {
         // Without the user's lock opened, the download would be refused rather than done.
         Unlocked(d);
         r.upload = r.download = true;
       },
       Outcome::kDone, 0},
      {"no device", [](device::Transmitter&, SessionRequest& r, const Folder&) { r.upload = true; },
       Outcome::kNoDevice, 3, false, false},
      {"another maker's device",
       [](device::Transmitter& d, SessionRequest& r, const Folder&) {
         d.SetValue("manufacturer_id", 26);
         r.upload = true;
       },
       Outcome::kOtherDevice, 3, false},
      {"a write the device refuses",
       [](device::Transmitter& d, SessionRequest& r, const Folder&) {
         Unlocked(d);
         r.editTexts = {{"parTankShape", "2"}};
         // The injected fault turns the device's answer to the edit's write into a refusal, which
         // must give kRefused rather than kStopped.
         r.faults = {refhost::ParseFault("175/1@1:code=16")};
       },
       Outcome::kRefused, 3},
      {"a download the description refuses (nothing held)",
       [](device::Transmitter&, SessionRequest& r, const Folder&) { r.download = true; },
       Outcome::kRefused, 3},
      {"a download stopped by a lost write",
       [](device::Transmitter& d, SessionRequest& r, const Folder&) {
         Unlocked(d);
         r.upload = r.download = true;
         r.faults = {refhost::ParseFault("175/1@10:none")};
       },
       Outcome::kStopped, 3},
      {"an upload with a read that failed",
       [](device::Transmitter&, SessionRequest& r, const Folder&) {
         r.upload = true;
         r.faults = {refhost::ParseFault("174/1@20:none")};
       },
       Outcome::kIncomplete, 3},
      {"a data set that cannot be written",
       [](device::Transmitter&, SessionRequest& r, const Folder& f) {
         r.upload = true;
         // The subfolder does not exist, so writing the data set fails while the session itself
         // still runs.
         r.save = f / "no-such-folder/set.json";
       },
       Outcome::kNotSaved, 3},
      {"a data set saved",
       [](device::Transmitter&, SessionRequest& r, const Folder& f) {
         r.upload = true;
         r.save = f / "set.json";
       },
       Outcome::kDone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    device::Transmitter device;
    refhost::RefHost host;
    SessionRequest request;
    c.prepare(device, request, folder);
    // The no-device row is picked by its name, so renaming it would run it against the
    // transmitter.
    const bool no_device = std::string(c.name) == "no device";
    // With NoDevice there is nothing to connect to, which gives kNoDevice and a connection that
    // never went online.
    const auto report = no_device ? tools::RunHostSession(host, tools::NoDevice(), nullptr, request)
                                  : tools::RunHostSession(host, device, request);
    EXPECT_EQ(report.outcome, c.outcome);
    // ExitCode gives 0 for kDone and 3 for every other outcome in the table.
    EXPECT_EQ(tools::ExitCode(report.outcome), c.exitCode);
    EXPECT_EQ(report.connection.Online(), c.connected);
    // saveError is empty exactly when the outcome is not kNotSaved: a failed save must explain
    // itself, and every other case leaves it empty.
    EXPECT_EQ(report.saveError.empty(), c.outcome != Outcome::kNotSaved) << report.saveError;
  }
}

}  // namespace
}  // namespace gnx::testing
