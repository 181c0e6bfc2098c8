/*
 * Turns the sequence results and refusals of a host session into reports carrying the texts a
 * person reads, and decides the session's outcome. Each write is shown through ValueTexts. The
 * unit a write had before is taken under a kernel overlay that puts the writes' previous values
 * back, so a write that changed a unit variable shows both units. SessionOutcome checks the facts
 * in a fixed priority: connection, a refused operation, a stopped sequence, failed reads or
 * writes, coded device refusals, other refusals, and a save error.
 */
#include "session/session_report.h"

#include <algorithm>
#include <map>

#include "refhost/host_words.h"
#include "refhost/send_reactions.h"

namespace gnx::tools {

namespace {

using Result = refhost::WriteReport::Result;

// The unit of each write's value before, with the values before in place.
std::vector<std::optional<std::string>> UnitsBefore(
    refhost::RefHost& host, ValueTexts& texts, const std::vector<refhost::WriteReport>& writes) {
  std::map<std::string, host::VarValue> before;
  for (const auto& w : writes) {
    // `emplace` keeps the first entry, so a variable written twice overlays its earliest value
    // before. For example, writes 5→6 then 6→7 give 5.
    if (w.before) before.emplace(w.variable, *w.before);
  }
  // The overlay lasts until the function returns. While it lasts, kernel reads of the names in
  // `before` give their old values, and other names get nothing from the lookup.
  refhost::RefKernel::OverlayScope scope(
      *host.kernel, [&before](const std::string& name) -> std::optional<host::VarValue> {
        const auto it = before.find(name);
        if (it == before.end()) return std::nullopt;
        return it->second;
      });
  std::vector<std::optional<std::string>> out;
  for (const auto& w : writes) {
    // Writes without a value before get no unit before, which keeps `out` aligned one-to-one with
    // `writes`.
    out.push_back(w.before ? std::optional(texts.Unit(w.variable)) : std::nullopt);
  }
  return out;
}

WriteShown ShowWrite(const refhost::WriteReport& w, ValueTexts& texts,
                     const std::optional<std::string>& unit_before) {
  WriteShown s;
  s.label = texts.Label(w.variable);
  if (w.before) s.shownBefore = texts.Shown(w.variable, *w.before);
  s.shownAfter = texts.Shown(w.variable, w.after);
  s.unit = texts.Unit(w.variable);
  // `unitBefore` is set only when it differs from the current unit, for example "degC" before and
  // "degF" after.
  if (unit_before && *unit_before != s.unit) s.unitBefore = *unit_before;
  if (w.result == Result::kCommError)
    s.commErrors = texts.BitTexts("comm_status", w.commStatus & 0x7F);
  if (!w.carried.empty()) s.carriedLabel = texts.Label(w.carried);
  return s;
}

}  // namespace

OperationReport ReportOperation(refhost::RefHost& host, ValueTexts& texts,
                                const std::string& operation, refhost::SequenceResult result,
                                const std::string& variable) {
  OperationReport op{operation, variable, std::move(result), {}};
  // With no writes, `shown` stays empty and no overlay is built.
  if (op.result.writes.empty()) return op;
  // The units before are all taken first, so the overlay is gone when ShowWrite reads the current
  // texts; index i of both vectors refers to the same write.
  const auto units_before = UnitsBefore(host, texts, op.result.writes);
  for (std::size_t i = 0; i < op.result.writes.size(); ++i) {
    op.shown.push_back(ShowWrite(op.result.writes[i], texts, units_before[i]));
  }
  return op;
}

std::vector<RefusalReport> ReportRefusals(refhost::RefHost& host, refhost::HostSession& session,
                                          ValueTexts& texts) {
  std::vector<RefusalReport> out;
  for (const auto& r : session.Refusals()) {
    RefusalReport report{r, {}, {}, {}};
    if (!r.variable.empty()) report.label = texts.Label(r.variable);
    // A refusal with a communication status gets its bit texts. Otherwise the response code is
    // described through the name of the command that gave it.
    if (r.commStatus != 0) {
      report.commErrors = texts.BitTexts("comm_status", r.commStatus & 0x7F);
    } else {
      report.text = refhost::DescribedResponseText(
          *host.kernel, session.Master().CommandName(r.command), r.responseCode);
    }
    out.push_back(std::move(report));
  }
  return out;
}

const OperationReport* FirstRefused(const std::vector<OperationReport>& operations) {
  const auto it = std::find_if(operations.begin(), operations.end(),
                               [](const OperationReport& op) { return op.result.refused; });
  // Returns the earliest refused operation in run order, or null when none was refused.
  return it == operations.end() ? nullptr : &*it;
}

bool AnyStopped(const std::vector<OperationReport>& operations) {
  return std::any_of(operations.begin(), operations.end(),
                     [](const OperationReport& op) { return op.result.stopped; });
}

bool Incomplete(const std::vector<OperationReport>& operations) {
  return std::any_of(operations.begin(), operations.end(), [](const OperationReport& op) {
    return !op.result.notRead.empty() ||
           std::any_of(op.result.writes.begin(), op.result.writes.end(), [](const auto& w) {
             // Only written, read-only, host-only and offline results count as complete; any other
             // result, such as kCommError, makes the operations incomplete.
             return w.result != Result::kWritten && w.result != Result::kReadOnly &&
                    w.result != Result::kHostOnly && w.result != Result::kOffline;
           });
  });
}

Outcome SessionOutcome(const SessionReport& report) {
  if (const auto outcome = ConnectionOutcome(report.connection)) return *outcome;
  if (FirstRefused(report.operations) != nullptr) return Outcome::kRefused;
  if (AnyStopped(report.operations)) return Outcome::kStopped;
  if (Incomplete(report.operations)) return Outcome::kIncomplete;
  // A refusal with no communication status carries a device response code and makes the outcome
  // kRefused. Refusals that are only communication errors give kIncomplete instead.
  const bool coded = std::any_of(report.refusals.begin(), report.refusals.end(),
                                 [](const RefusalReport& r) { return r.refusal.commStatus == 0; });
  if (coded) return Outcome::kRefused;
  if (!report.refusals.empty()) return Outcome::kIncomplete;
  // A save error only counts when everything else went as asked.
  if (!report.saveError.empty()) return Outcome::kNotSaved;
  return Outcome::kDone;
}

}  // namespace gnx::tools
