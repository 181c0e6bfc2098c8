// Runs a host session as asked: connects (unless offline), then upload, table
// read, edits, table write and download in this order, and saves the data set
// of what the host holds; returns what happened as a typed report.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/transmitter.h"
#include "link/link.h"
#include "refhost/ref_host.h"
#include "session/host_session.h"
#include "session/json.h"
#include "session/session_report.h"

namespace gnx::tools {

struct SessionRequest {
  bool upload = false;
  bool readTable = false;
  std::vector<std::pair<std::string, host::VarValue>> edits;  // in order
  // Edits as the user typed them (NAME, VALUE): checked once connected,
  // against what the device holds (ValueChecks), then edited after `edits`.
  // A value that does not fit throws ValueError before anything is written.
  std::vector<std::pair<std::string, std::string>> editTexts;
  std::string language = "en";  // of the checks' messages
  bool writeTable = false;
  bool download = false;
  // The polling address to connect on; without it 0 to 15 are tried in turn.
  std::optional<std::uint8_t> pollingAddress;
  // Faults put on the wire once connected (rehearsals of a bad line).
  std::vector<refhost::Fault> faults;
  // Values the host holds from the start: given (--set) and loaded.
  std::vector<std::string> held, loaded;
  // No device at all: nothing connects, edits run offline (their actions'
  // offline branches) and the values they change are kept in the host.
  bool offline = false;
  // Where the data set of what the host holds goes at the end (none: not
  // saved). `device` is the device's identity for it when the host has it
  // from a loaded data set and does not connect.
  std::string save;
  std::optional<Json> device;
  // The data set is also given in the report (`dataSet`).
  bool dataSet = false;
  // Asked when no device answered: what the link knows of why.
  std::function<LinkTrouble()> trouble;
};

// Runs `request` over `wire`; `device` is the transmitter at its end when it
// is in this process (the report then holds its values). Stops at the first
// sequence that stops; nothing is sent beyond its identification to another
// device than this description's. A data set that cannot be written is
// reported (`saveError`), not thrown.
SessionReport RunHostSession(refhost::RefHost& host, refhost::Wire wire,
                             const device::Transmitter* device, const SessionRequest& request,
                             refhost::HostSession::Progress progress = {});
// The same with the transmitter of this process.
SessionReport RunHostSession(refhost::RefHost& host, device::Transmitter& device,
                             const SessionRequest& request,
                             refhost::HostSession::Progress progress = {});

}  // namespace gnx::tools
