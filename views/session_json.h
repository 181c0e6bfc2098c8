// ddhost session: a host session against the simulated transmitter, described
// as JSON (values, device, steps, refused/reason).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "device/transmitter.h"
#include "link/link.h"
#include "refhost/ref_host.h"
#include "session/host_session.h"
#include "session/json.h"
#include "session/value_text.h"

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
  // The data set is also given in the answer (`dataSet`).
  bool dataSet = false;
  // Asked when no device answered: what the link knows of why.
  std::function<LinkTrouble()> trouble;
};

// Why no device answered, as a whole multilingual text: what the link was
// told (a busy HART-IP server), else no answer on `polling_address` (0 to
// 15 when none).
std::string NoDeviceReason(const LinkTrouble& trouble, std::optional<std::uint8_t> polling_address);

// Connects (unless offline), then runs what `request` asks for in this order: upload, table
// read, edits, table write, download. Stops at the first sequence that
// stops. Keys: `connected` (and `pollingAddress`), `operations` (each with
// `operation`, `result` done/refused/stopped, `reason`, `writes`), `values`
// (every current value of the host), `device` (every value of the
// transmitter), `steps`, `deviceStatus` and its texts, `refused` (and
// `reason`, a whole multilingual text), `refusals` (every error response
// code of the session), `unread`, `stopped`; offline `offline` true and no
// `device`; with `save` `saved` ({"file", "values", "table"}) once written.
// `states` gives what the host knows of each value (read, loaded, given,
// written, refused, notCurrent, notRead); `identity` the device that
// answered and, for another device than this description's, `mismatch`
// (nothing is then sent beyond its identification); `deviceLost` when it
// stopped answering.
Json DescribeSession(refhost::RefHost& host, device::Transmitter& device,
                     const SessionRequest& request, refhost::HostSession::Progress progress = {});
// The same over any wire; `device` is the transmitter at its end when it is
// in this process (else the answer has no `device` key).
Json DescribeSession(refhost::RefHost& host, refhost::Wire wire, const device::Transmitter* device,
                     const SessionRequest& request, refhost::HostSession::Progress progress = {});
// One sequence of a session: `operation`, `variable` (of an edit), `result`
// (done, refused or stopped), `reason`, `read`, `writes` (each with label,
// values as shown, unit (and the unit before when it changed) and result),
// `unread`, `notRead`, `lock`.
Json OperationJson(refhost::RefHost& host, ValueTexts& texts, const char* operation,
                   const refhost::SequenceResult& r, const std::string& variable);
// Every error response code and communication error of the session so far,
// each with its variable's label and the response code's text.
Json RefusalsJson(refhost::RefHost& host, refhost::HostSession& session, ValueTexts& texts);
void PrintSession(std::ostream& out, const Json& session, const std::string& language);
// The session did not do all that was asked: no device, a refusal by the
// description or the device, or a stop.
bool SessionFailed(const Json& session);

}  // namespace gnx::tools
