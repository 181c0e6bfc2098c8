// The host behind `ddhost ui`: one reference host and one device connection
// for the server's lifetime, serving the page's requests one at a time. Views
// (state, page, table, diagnostics) and edits answer at once; method runs,
// upload, download and the table transfers run as a job on a thread of their
// own, which the page follows (progress, prompts) and answers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>

#include "refhost/ref_host.h"
#include "session/host_session.h"
#include "session/json.h"
#include "session/outcome.h"
#include "session/session_report.h"

namespace gnx::tools {

// One answer of the browser's API: its JSON and how the request ended (a
// name that is no item, a request that cannot be carried out, else done).
struct UiReply {
  UiReply(Json j, Outcome o = Outcome::kDone) : json(std::move(j)), outcome(o) {}
  Json json;
  Outcome outcome;
};

class UiSession {
 public:
  // `session` is connected (or tried to); value checks read what they
  // depend on from its device. Both must outlive the UiSession.
  UiSession(refhost::RefHost& host, refhost::HostSession& session);
  ~UiSession();
  UiSession(const UiSession&) = delete;
  UiSession& operator=(const UiSession&) = delete;

  // Every answer has its texts in `language`; nothing while a job holds the
  // host (the server answers busy).
  // The header (identity, online, status lamp, lock) and the menu tree.
  std::optional<UiReply> State(const std::string& language);
  // A menu's items as the component computes them now, read from the device:
  // variables with their editors, submenus, methods.
  std::optional<UiReply> Page(const std::string& menu, const std::string& language);
  // The user's edit of one variable: `text` is checked as `--edit` checks it
  // (a misfit answers `error` and nothing is sent), then the host session
  // edits, writes and re-reads. `shown` is the value the page showed
  // (`value` of its page item; null when it showed none): when the host
  // holds another value now (another view changed it), nothing is sent and
  // the answer is a conflict with the value held (`current`).
  std::optional<UiReply> Edit(const std::string& name, const std::string& text, const Json& shown,
                              const std::string& language);
  // What a download (`kind` download) or a table write (writeTable) would
  // change on the device: `changes`, each variable the host holds at
  // another value than the device last gave (or whose value the device has
  // not given) with `label`, `device`, `host` (as shown) and `unit`; `notes`
  // (a table that is not monotonic, the switch to table linearisation).
  std::optional<UiReply> Preview(const std::string& kind, const std::string& language);
  // The linearisation table as the host holds it, with its verdict.
  std::optional<UiReply> Table(const std::string& language);
  // Device status, transmitter status, errors and measured values; with
  // `refresh` read from the device first.
  std::optional<UiReply> Diagnostics(bool refresh, const std::string& language);

  // Starts a job: `kind` method (with `name`), upload, download, readTable or
  // writeTable: `started`, or `error` (a bad request) for an unknown kind or method; nothing
  // while a job runs.
  std::optional<UiReply> Start(const std::string& kind, const std::string& name);
  // The job: `state` idle, running, prompt (with `prompt`) or done (with
  // `result`), `progress`, `kind` and `name`, and for a method its `label`
  // (once it runs).
  Json Job(const std::string& language);
  // The answer to the job's prompt; false when none waits.
  bool Answer(bool yes);

 private:
  // Runs `body` on the host and puts its answer in `language`; nothing while
  // a job holds the host.
  template <class Body>
  std::optional<UiReply> Serve(const std::string& language, Body body);
  Json RunJob(const std::string& kind, const std::string& name);
  Json Header();
  Json Tree(const std::string& menu, int depth);
  Json Editor(const std::string& name);
  Json Variable(const std::string& name, bool menu_read_only);
  Json Method(const std::string& name);
  Json Methods(std::span<const char* const> names);
  // OperationJson of `op`, with the texts the page shows in every language:
  // `headline` (how it ended) and each write's `mark` (what became of it).
  Json WordedOperation(const OperationReport& op);
  // The method runs among the session's steps from `from` on, in order.
  Json MethodsRun(std::size_t from);
  bool Online() const { return session_.PollingAddress().has_value(); }

  // Where the job is: a running job, or one waiting at its prompt, holds the
  // host (views answer busy).
  enum class JobState { kIdle, kRunning, kPrompt, kDone };
  static const char* StateText(JobState state);
  static bool HoldsHost(JobState state) {
    return state == JobState::kRunning || state == JobState::kPrompt;
  }

  refhost::RefHost& host_;
  refhost::HostSession& session_;
  std::mutex hostMutex_;  // held by every use of the host

  std::mutex jobMutex_;  // guards what follows
  std::condition_variable answered_;
  std::condition_variable viewsEnded_;
  std::size_t views_ = 0;  // views let in while no job held the host, not yet ended
  std::thread worker_;
  JobState jobState_ = JobState::kIdle;
  std::string jobKind_, jobName_, jobLabel_, prompt_;
  std::optional<bool> answer_;
  Json progress_, result_;
  std::uint64_t jobId_ = 0;
};

// Every text of `j` (each a whole multilingual text or plain) in `language`.
void InLanguage(Json& j, const std::string& language);

}  // namespace gnx::tools
