// The checks a host session must pass whatever the device and the wire did:
// the device's values end as they were or as the session wrote and reported
// them, the lock is restored or its state reported, every error code the
// wire brought is listed among the refusals, and every fault shows in the
// session's steps as what it was.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/var_value.h"
#include "session/host_session.h"
#include "tests/fuzz/host/fault_wire.h"

namespace gnx::fuzz {

using DeviceValues = std::vector<std::pair<std::string, host::VarValue>>;

struct SessionRun {
  enum class Sequences { kUploadDownload, kTables, kEdits };
  Sequences sequences = Sequences::kUploadDownload;
  DeviceValues before;  // the transmitter's values before the session
  DeviceValues after;   // and after it
  std::vector<refhost::SequenceResult> results;
};

// Every violation found, one line each; empty when the session passed.
std::vector<std::string> Violations(const SessionRun& run, refhost::HostSession& session,
                                    const std::vector<InjectedFault>& faults,
                                    const refhost::CommandCodes& codes);

}  // namespace gnx::fuzz
