// What a host session did, as typed facts: each sequence with its writes, the
// device that answered, the error codes it gave, the values at the end, the
// data set saved, and the outcome decided from them. The texts a person
// reads (labels, values as shown, units) are taken when each operation ends,
// in the units and enumerations of that moment; the views render the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/var_value.h"
#include "refhost/ref_host.h"
#include "session/connection_report.h"
#include "session/host_session.h"
#include "session/json.h"
#include "session/outcome.h"
#include "session/value_text.h"

namespace gnx::tools {

// A write's texts as they were shown when it was made.
struct WriteShown {
  std::string label;
  std::string shownBefore;  // with a value before
  std::string shownAfter;
  std::string unit;  // empty when it has none
  // The unit of the value before, when that was another one.
  std::optional<std::string> unitBefore;
  std::vector<std::string> commErrors;  // a communication error's bits in words
  std::string carriedLabel;             // the label of the value carried, not read
};

// One sequence of a session: upload, readTable, edit (of `variable`),
// writeTable or download.
struct OperationReport {
  std::string operation;
  std::string variable;
  refhost::SequenceResult result;
  std::vector<WriteShown> shown;  // one per write of `result`
};

// An error response code or communication error of the session, with its
// variable's label and the response code's text.
struct RefusalReport {
  refhost::Refusal refusal;
  std::string label;  // empty without a variable
  std::string text;   // the response code's text; empty when the description has none
  std::vector<std::string> commErrors;
};

struct SessionValue {
  std::string name;
  host::VarValue value;
  refhost::ValueState state = refhost::ValueState::kNotRead;
};

struct SavedSet {
  std::string file;
  std::size_t values = 0;
  bool table = false;
};

struct SessionReport {
  Outcome outcome = Outcome::kDone;
  ConnectionReport connection;
  std::vector<OperationReport> operations;
  // The device status after the session, and its texts with those of the
  // additional status when the device said it had more.
  std::optional<std::uint8_t> deviceStatus;
  std::vector<std::string> deviceStatusTexts;
  std::vector<SessionValue> values;  // every current value of the host
  // Every value of the transmitter, when it is in this process.
  std::optional<std::vector<std::pair<std::string, host::VarValue>>> device;
  std::vector<refhost::SessionStep> steps;
  std::vector<RefusalReport> refusals;
  std::vector<std::string> invalid;  // values sent outside their kind
  std::optional<SavedSet> saved;
  std::string saveError;  // the data set could not be written
  std::optional<Json> dataSet;
};

// The operation `operation` (of `variable`) that ended with `result`, its
// writes shown as `texts` shows them now.
OperationReport ReportOperation(refhost::RefHost& host, ValueTexts& texts,
                                const std::string& operation, refhost::SequenceResult result,
                                const std::string& variable = "");
// Every error response code and communication error of the session so far.
std::vector<RefusalReport> ReportRefusals(refhost::RefHost& host, refhost::HostSession& session,
                                          ValueTexts& texts);

// Facts of the operations together: the first refusal (none without),
// whether a sequence stopped, whether reads or writes failed.
const OperationReport* FirstRefused(const std::vector<OperationReport>& operations);
bool AnyStopped(const std::vector<OperationReport>& operations);
bool Incomplete(const std::vector<OperationReport>& operations);
// How the session ended, from the facts of `report`: no device, another
// device, a refusal (by the description, or an error code of the device), a
// stop, failed reads or writes, a data set not written, else done.
Outcome SessionOutcome(const SessionReport& report);

}  // namespace gnx::tools
