// Fuzz target: whole host sessions against the simulated transmitter with a
// fault at any exchange. The first input byte sets the scene (bit 0: the
// device starts unlocked with the user unlock code; bit 1: the table
// transfers, read then write, instead of an upload and a download; bit 2,
// without bit 1: edits of values that share their write command with others,
// on a device whose tag and date are not the factory's, without an upload
// first); every
// later byte drives the fault wire, one exchange at a time. The session
// oracle must hold after every input. With GNX_FUZZ_REPORT set in the
// environment the violations are printed and the run goes on (to survey a
// corpus); otherwise the first one aborts.
#include <cstdio>
#include <cstdlib>

#include "host/host_error.h"
#include "link/device_wire.h"
#include "tests/fuzz/host/fault_wire.h"
#include "tests/fuzz/host/fuzz_host.h"
#include "tests/fuzz/host/session_oracle.h"

namespace {

using namespace gnx;

constexpr std::int64_t kUserUnlockCode = 658;

void Session(std::span<const std::uint8_t> bytes) {
  fuzz::InputBytes input(bytes);
  const std::uint8_t scene = input.Next();
  device::Transmitter device;
  if ((scene & 1) != 0) device.SetValue("parOperationCode", kUserUnlockCode);
  const bool edits = (scene & 6) == 4;
  if (edits) {
    device.SetValue("tag", std::string("TANK 7"));
    device.SetValue("date", std::string("2024-05-17"));
  }
  auto& host = fuzz::FreshHost();
  static const auto codes = refhost::DescribedCommandCodes(*host.kernel);

  fuzz::FaultWire wire(device, input);
  refhost::HostSession session(host, wire.Wire());
  fuzz::SessionRun run;
  run.sequences = (scene & 2) != 0 ? fuzz::SessionRun::Sequences::kTables
                  : edits          ? fuzz::SessionRun::Sequences::kEdits
                                   : fuzz::SessionRun::Sequences::kUploadDownload;
  run.before = device.Values();
  try {
    session.Connect();
    if (session.PollingAddress()) {
      if (edits) {
        run.results.push_back(session.Edit("descriptor", host::VarValue(std::string("FUZZ"))));
        run.results.push_back(session.Edit("message", host::VarValue(std::string("CHECKED"))));
        run.results.push_back(session.Edit("parTankShape", host::VarValue(std::int64_t{2})));
      } else if (run.sequences == fuzz::SessionRun::Sequences::kTables) {
        run.results.push_back(session.ReadTable());
        run.results.push_back(session.WriteTable());
      } else {
        run.results.push_back(session.Upload());
        run.results.push_back(session.Download());
      }
    }
  } catch (const host::HostError& e) {
    fuzz::Require(false, std::string("the session ended with a host error: ") + e.what());
  }
  run.after = device.Values();
  const auto violations = fuzz::Violations(run, session, wire.Log(), codes);
  if (violations.empty()) return;
  static const bool report = std::getenv("GNX_FUZZ_REPORT") != nullptr;
  for (const auto& v : violations) std::fprintf(stderr, "session oracle: %s\n", v.c_str());
  fuzz::Require(report,
                "the session oracle found " + std::to_string(violations.size()) + " violation(s)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Session(std::span<const std::uint8_t>(data, size));
  return 0;
}
