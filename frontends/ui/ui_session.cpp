/*
 * Serves the browser page's requests against one host session. Short views (state, page, edit,
 * preview, table, diagnostics) run inline through Serve, and a long job (a method or a transfer)
 * runs on a single worker thread whose progress the page polls through Job. jobMutex_ guards the
 * job's state, prompt, answer, progress and result, and the count of views in progress; hostMutex_
 * serializes every use of the host and session between views and the job. A view is turned away
 * with nullopt while HoldsHost says the job holds the host, and a started job first waits until
 * the views counted before it have ended. A prompt from the running method blocks the worker until
 * Answer or the destructor gives it an answer.
 */
#include "frontends/ui/ui_session.h"

#include <cstdio>
#include <set>

#include "common/multilingual.h"
#include "common/unlock_codes.h"
#include "host/host_error.h"
#include "refhost/host_words.h"
#include "refhost/menu_contents.h"
#include "server/kernel_information.h"
#include "session/data_set.h"
#include "session/description_profile.h"
#include "session/edit_value.h"
#include "session/page_runner.h"
#include "session/scope_exit.h"
#include "session/session_report.h"
#include "session/transfer_preview.h"
#include "session/value_text.h"
#include "views/describe_json.h"
#include "views/identity_json.h"
#include "views/run_json.h"
#include "views/session_json.h"
#include "views/setup_page.h"

namespace gnx::tools {

namespace {

namespace k = host::kind;
using refhost::Word;

// What of the description the browser shows by role.
constexpr const refhost::DescriptionProfile& kProfile = refhost::kDescription;
// Tree descends into sub-menus only while depth is below this; State starts the frame menus at
// this depth, so each of them comes back as its own node with an empty children array.
constexpr int kMostDepth = 6;
// The device status bit that turns Header's lamp to "fault": status 0x84 has it and shows fault,
// while 0x04 lacks it and shows warning.
constexpr std::uint8_t kMalfunction = 0x80;

// The lock the device's unlock code stands for.
const char* LockState(std::int64_t code) {
  namespace u = common::unlock_code;
  // Every code other than the three named ones shows as "locked".
  switch (code) {
    case u::kUser:
      return "user";
    case u::kService:
      return "service";
    case u::kDebug:
      return "debug";
    default:
      return "locked";
  }
}

}  // namespace

// Walks arrays and objects depth first and replaces each string value in place with its segment
// for `language`. Numbers, booleans and null stay as they are, and object keys are never touched
// because iterating an object yields only its values.
void InLanguage(Json& j, const std::string& language) {
  if (j.is_string()) {
    j = common::SegmentFor(j.get<std::string>(), language);
  } else if (j.is_structured()) {
    for (auto& item : j) InLanguage(item, language);
  }
}

UiSession::UiSession(refhost::RefHost& host, refhost::HostSession& session)
    : host_(host), session_(session) {}

// A worker blocked at a prompt waits for answer_ to hold a value, so setting it to false wakes
// that worker with kAbort; without this step, the join below could wait forever.
UiSession::~UiSession() {
  {
    std::lock_guard lock(jobMutex_);
    answer_ = false;  // a prompt still waiting is aborted
  }
  answered_.notify_all();
  if (worker_.joinable()) worker_.join();
}

const char* UiSession::StateText(JobState state) {
  switch (state) {
    case JobState::kIdle:
      return "idle";
    case JobState::kRunning:
      return "running";
    case JobState::kPrompt:
      return "prompt";
    case JobState::kDone:
      return "done";
  }
  // Reached only for a value outside the enum's four cases.
  return "idle";
}

// Runs one view under hostMutex_, or returns nullopt when the job holds the host, leaving the
// caller to decide how to answer a refused view. The check and the ++views_ share one jobMutex_
// section, so no job can start between them unseen.
template <class Body>
std::optional<UiReply> UiSession::Serve(const std::string& language, Body body) {
  {
    std::lock_guard job(jobMutex_);
    if (HoldsHost(jobState_)) return std::nullopt;
    ++views_;  // a job started from now on waits until this view has ended
  }
  // Runs on every exit, an exception from `body` included, so a job waiting for views_ to reach
  // zero is never left blocked by a failed view.
  const ScopeExit ended([this] {
    {
      std::lock_guard job(jobMutex_);
      --views_;
    }
    viewsEnded_.notify_all();
  });
  // Taken after the view is counted; a job waits for views_ == 0 before it takes this same mutex
  // for RunJob.
  std::lock_guard lock(hostMutex_);
  UiReply out = body();
  session_.ForgetSteps();  // a server that runs for hours keeps flat memory
  // Done last, so the body can build strings in every language (as WordedOperation does) and only
  // this request's language reaches the reply.
  InLanguage(out.json, language);
  return out;
}

// Builds the page header from values the host already holds; it reads nothing from the device
// itself.
Json UiSession::Header() {
  auto& kernel = *host_.kernel;
  ValueTexts texts(host_);
  Json h;
  h["online"] = Online();
  // Connected once, but silent since: what the page shows is not current.
  h["answering"] = Online() && !session_.DeviceLost();
  if (WrongDevice(session_)) {
    Json identity;
    AddIdentity(identity, host_, session_);
    // Present only when WrongDevice holds; the value is the reason AddIdentity puts in the
    // identity.
    h["wrongDevice"] = identity["reason"];
  }
  h["tag"] = kernel.Value("tag").AsText();
  h["manufacturer"] = texts.Shown("manufacturer_id", kernel.Value("manufacturer_id"));
  h["deviceType"] = texts.Shown("device_type", kernel.Value("device_type"));
  // The device's name as the description gives it.
  h["deviceName"] = server::KernelInformation("").DeviceName();
  h["longAddress"] = LongAddress(host_);
  h["deviceRevision"] = kernel.Value("transmitter_revision").AsInteger();
  h["softwareRevision"] = kernel.Value("software_revision").AsInteger();
  if (auto address = session_.PollingAddress()) h["pollingAddress"] = *address;
  // With no status read yet the status counts as 0, so an online device that is still answering
  // shows "ok".
  const auto status = session_.LastDeviceStatus().value_or(0);
  h["status"] = status;
  // The conditions are tried in order: offline beats a lost device, which beats any status. For
  // example, online and answering with status 0x80 gives "fault", with 0x01 gives "warning", and
  // with 0 gives "ok".
  h["lamp"] = !Online()                      ? "off"
              : session_.DeviceLost()        ? "lost"
              : (status & kMalfunction) != 0 ? "fault"
              : status != 0                  ? "warning"
                                             : "ok";
  h["statusTexts"] = texts.BitTexts("device_status", status);
  // The lock as the device last told it, not an edit it may not have taken.
  const auto code = session_.LastRead(kProfile.operationCode)
                        .value_or(kernel.Value(kProfile.operationCode))
                        .AsInteger();
  h["lock"] = LockState(code);
  h["whg"] = kernel.Value(kProfile.operationMode).AsInteger() == kProfile.whgMode;
  return h;
}

// Non-menu items are skipped. The depth limit also ends the recursion on menus that contain each
// other: a node built at depth 6 gets no children.
Json UiSession::Tree(const std::string& menu, int depth) {
  Json node;
  const auto contents = refhost::ComputeMenu(host_, menu);
  node["menu"] = menu;
  node["label"] = contents.label.value_or(menu);
  Json children = Json::array();
  for (const auto& item : contents.items) {
    if (item.kind == k::kMenu && depth < kMostDepth) children.push_back(Tree(item.name, depth + 1));
  }
  node["children"] = std::move(children);
  return node;
}

std::optional<UiReply> UiSession::State(const std::string& language) {
  return Serve(language, [&] {
    // A value is read from the device only when session_.Current reports it is not current, so
    // repeated polls add no device traffic. The reads come before Header so the header shows these
    // values.
    if (Online()) {
      for (const char* name : {"tag", kProfile.operationCode, kProfile.operationMode}) {
        if (!session_.Current(name)) session_.Read(name);
      }
    }
    Json j;
    j["header"] = Header();
    j["tree"] = Tree(Online() ? kProfile.onlineRoot : kProfile.offlineRoot, 0);
    j["home"] = Online() ? kProfile.onlineHome : kProfile.offlineHome;
    Json frames = Json::array();
    for (const char* menu : kProfile.frameMenus) frames.push_back(Tree(menu, kMostDepth));
    j["frameMenus"] = std::move(frames);
    j["frameMethods"] = Methods(kProfile.frameMethods);
    return j;
  });
}

// What the page's editor of `name` needs: the type (code, size, limits,
// entries, bits) and the help text, as the component describes them now.
Json UiSession::Editor(const std::string& name) {
  // Copies only the listed keys from the description's type; a key the type lacks is left out of
  // the editor rather than set to null.
  Json described = DescribeVariable(host_, name);
  Json j;
  if (described.contains("help")) j["help"] = described["help"];
  if (described.contains("type")) {
    const Json& type = described["type"];
    for (const char* key : {"code", "size", "min", "max", "entries", "bitEntries", "editFormat"}) {
      if (type.contains(key)) j[key] = type[key];
    }
  }
  return j;
}

Json UiSession::Variable(const std::string& name, bool menu_read_only) {
  const auto item = PageWalk(host_, session_).Item(name, menu_read_only);
  // Page skips a null item, but Diagnostics pushes it into its arrays as it is.
  if (!item) return nullptr;
  Json j = PageItemJson(*item);
  j["kind"] = "variable";
  j["editor"] = Editor(name);
  return j;
}

// A method the user may run now: its label and help; null when it is not
// valid now.
Json UiSession::Method(const std::string& name) {
  Json m = DescribeMethod(host_, name);
  // A method whose description gives no validity counts as valid.
  if (!m.value("validity", true)) return nullptr;
  Json item = {{"kind", "method"}, {"name", name}, {"label", m.value("label", name)}};
  if (m.contains("help")) item["help"] = m["help"];
  return item;
}

// Keeps the order of `names` and drops each method that Method finds not valid now.
Json UiSession::Methods(std::span<const char* const> names) {
  Json out = Json::array();
  for (const char* name : names) {
    if (Json m = Method(name); !m.is_null()) out.push_back(std::move(m));
  }
  return out;
}

std::optional<UiReply> UiSession::Page(const std::string& menu, const std::string& language) {
  return Serve(language, [&]() -> UiReply {
    Json j;
    // An unknown menu is answered with kNotFound before anything is read from the device.
    if (!host_.kernel->IsRegistered(menu, k::kMenu)) {
      j["found"] = false;
      return {std::move(j), Outcome::kNotFound};
    }
    // These reads come before ComputeMenu, so the item list and each item's read-only flag follow
    // the freshly read values.
    if (Online()) {
      ReadPage(host_, session_, menu);
      // What decides each item's handling and validity (the lock, the mode).
      ReadWhatDecidesPage(host_, session_, menu);
    }
    const auto contents = refhost::ComputeMenu(host_, menu);
    j["menu"] = menu;
    j["label"] = contents.label.value_or(menu);
    Json items = Json::array();
    for (const auto& [name, kind, read_only] : contents.items) {
      Json item;
      if (kind == k::kVariable) {
        item = Variable(name, read_only);
      } else if (kind == k::kMenu) {
        const auto sub = refhost::ComputeMenu(host_, name);
        item = {{"kind", "menu"}, {"menu", name}, {"label", sub.label.value_or(name)}};
      } else if (kind == k::kMethod) {
        item = Method(name);
      }
      if (!item.is_null()) items.push_back(std::move(item));
    }
    j["items"] = std::move(items);
    return j;
  });
}

// The checks run in order: unknown name, then a stale shown value, then ValueChecks. The device is
// written only after all three pass.
std::optional<UiReply> UiSession::Edit(const std::string& name, const std::string& text,
                                       const Json& shown, const std::string& language) {
  return Serve(language, [&]() -> UiReply {
    Json j;
    if (!host_.kernel->IsRegistered(name, k::kVariable)) {
      j["error"] = name + ": no such variable";
      return {std::move(j), Outcome::kBadRequest};
    }
    // A null `shown` skips this check. Otherwise the page's value must equal the one held now, and
    // a mismatch answers kConflict with the current value, its text and its unit.
    if (const auto held = host_.kernel->Value(name); !shown.is_null() && shown != ValueJson(held)) {
      ValueTexts texts(host_);
      const auto why = refhost::Say(Word::kChangedSinceShown, language);
      j["error"] = name + ": " + why;  // nothing was sent
      j["reason"] = why;
      j["current"] = {{"value", ValueJson(held)},
                      {"shown", texts.Shown(name, held)},
                      {"unit", texts.Unit(name)}};
      return {std::move(j), Outcome::kConflict};
    }
    host::VarValue value;
    try {
      // The checks get the session only when online; offline they check against the factory
      // defaults instead.
      ValueChecks checks(host_, language, Online() ? &session_ : nullptr);
      if (!Online()) checks.ReadFactoryDefaults();
      value = checks.Edit(name, text);
    } catch (const ValueError& e) {
      j["error"] = e.what();     // nothing was sent
      j["reason"] = e.Reason();  // the same without the name, for the page that shows the label
      return {std::move(j), Outcome::kBadRequest};
    }
    session_.ForgetSteps();
    // EditHeld changes only what the host holds, so there are no refusals or methods to report.
    if (!Online()) {  // the host alone: edit actions, the values kept in the host
      const auto result = session_.EditHeld(name, value);
      ValueTexts texts(host_);
      j["operation"] = WordedOperation(ReportOperation(host_, texts, "edit", result, name));
      return j;
    }
    // Both counts are taken just before the edit, so the reply lists only the refusals and method
    // steps this edit added.
    const auto before = session_.Refusals().size();
    const auto steps = session_.Steps().size();
    const auto result = session_.Edit(name, value);
    ValueTexts texts(host_);
    j["operation"] = WordedOperation(ReportOperation(host_, texts, "edit", result, name));
    const auto refusals = ReportRefusals(host_, session_, texts);
    j["refusals"] = RefusalsJson(std::span(refusals).subspan(before));
    j["methods"] = MethodsRun(steps);
    return j;
  });
}

std::optional<UiReply> UiSession::Preview(const std::string& kind, const std::string& language) {
  return Serve(language, [&]() -> UiReply {
    // Only these two kinds exist; "writeTable" sets the flag that previews the table transfer.
    if (kind != "download" && kind != "writeTable") {
      return {Json{{"error", "no such transfer: " + kind}}, Outcome::kBadRequest};
    }
    const auto preview = PreviewTransfer(host_, session_, kind == "writeTable");
    Json changes = Json::array();
    for (const auto& c : preview.changes) {
      changes.push_back({{"variable", c.variable},
                         {"label", c.label},
                         {"device", c.device.value_or(refhost::Phrase(Word::kNotRead))},
                         {"host", c.host},
                         {"unit", c.unit}});
    }
    Json notes = Json::array();
    // For a table point i that does not rise, the note names i and i - 1; for example, i = 3 gives
    // "3" and "2".
    if (const auto i = preview.notRising) {
      notes.push_back(
          refhost::Phrase(Word::kTableNotRising, {std::to_string(*i), std::to_string(*i - 1)}));
    }
    if (preview.switchesToTable) notes.push_back(refhost::Phrase(Word::kSwitchesToTable));
    return Json{{"kind", kind}, {"changes", std::move(changes)}, {"notes", std::move(notes)}};
  });
}

std::optional<UiReply> UiSession::Table(const std::string& language) {
  return Serve(language, [&] {
    ValueTexts texts(host_);
    Json points = Json::array();
    // The i-th level name pairs with the i-th volume name to form one point, using the values the
    // host holds.
    for (std::size_t i = 0; i < TableLevelNames().size(); ++i) {
      const auto& x = TableLevelNames()[i];
      const auto& y = TableVolumeNames()[i];
      points.push_back({{"x", x},
                        {"y", y},
                        {"level", ValueJson(host_.kernel->Value(x))},
                        {"volume", ValueJson(host_.kernel->Value(y))}});
    }
    Json j;
    j["points"] = std::move(points);
    const auto units =
        HeldTableUnits(host_, [this](const std::string& name) { return session_.Current(name); });
    j["levelUnit"] = units.level;
    j["volumeUnit"] = units.volume;
    Json verdict = Json::array();
    for (const char* name : kProfile.tableVerdict) {
      // Online, each verdict value is read from the device first; offline, the value the host
      // holds is shown.
      if (Online()) session_.Read(name);
      verdict.push_back(
          {{"label", texts.Label(name)}, {"shown", texts.Shown(name, host_.kernel->Value(name))}});
    }
    j["verdict"] = std::move(verdict);
    return j;
  });
}

std::optional<UiReply> UiSession::Diagnostics(bool refresh, const std::string& language) {
  return Serve(language, [&] {
    // Reads happen only when the page asks for a refresh and the device is online; otherwise the
    // held values are shown.
    if (refresh && Online()) {
      for (const char* name : kProfile.measured) session_.Read(name);
      for (const char* name : kProfile.errors) session_.Read(name);
      session_.ReadMoreStatus();
    }
    ValueTexts texts(host_);
    Json j;
    j["header"] = Header();
    Json bytes = Json::array();
    for (int i = 0; i < kProfile.statusBytes; ++i) {
      // The status byte variables are named by stem plus index: stem + "0" up to stem +
      // (statusBytes - 1).
      const auto name = kProfile.statusStem + std::to_string(i);
      const auto value = host_.kernel->Value(name).AsInteger();
      bytes.push_back({{"byte", i}, {"value", value}, {"texts", texts.BitTexts(name, value)}});
    }
    j["statusBytes"] = std::move(bytes);
    Json errors = Json::array();
    for (const char* name : kProfile.errors) errors.push_back(Variable(name, true));
    j["errors"] = std::move(errors);
    Json measured = Json::array();
    for (const char* name : kProfile.measured) measured.push_back(Variable(name, true));
    j["measured"] = std::move(measured);
    return j;
  });
}

// The kind and the method name are checked before jobMutex_ is taken, so a bad request is refused
// even while a job runs.
std::optional<UiReply> UiSession::Start(const std::string& kind, const std::string& name) {
  static const std::set<std::string> kinds = {"method", "upload", "download", "readTable",
                                              "writeTable"};
  if (kinds.count(kind) == 0)
    return UiReply(Json{{"error", "no such job: " + kind}}, Outcome::kBadRequest);
  if (kind == "method" && !host_.kernel->IsRegistered(name, k::kMethod)) {
    return UiReply(Json{{"error", name + ": no such method"}}, Outcome::kBadRequest);
  }
  std::lock_guard job(jobMutex_);
  if (HoldsHost(jobState_)) return std::nullopt;
  // A previous worker thread must be joined before worker_ can be assigned a new thread.
  if (worker_.joinable()) worker_.join();  // the last job has ended
  jobState_ = JobState::kRunning;
  jobKind_ = kind;
  jobName_ = name;
  jobLabel_.clear();
  prompt_.clear();
  answer_.reset();
  progress_ = nullptr;
  result_ = nullptr;
  // A new id lets the page tell this job's state and result from an earlier job's.
  ++jobId_;
  worker_ = std::thread([this, kind, name] {
    {
      // The views let in before the job started end first; none comes after.
      std::unique_lock waiting(jobMutex_);
      viewsEnded_.wait(waiting, [this] { return views_ == 0; });
    }
    Json result;
    // Any error from the job becomes an error result, and the job still reaches kDone with result_
    // set.
    try {
      std::lock_guard lock(hostMutex_);
      result = RunJob(kind, name);
    } catch (const host::HostError& e) {
      result = {{"error", "host error " + std::to_string(e.Number()) + ": " + e.Text()}};
    } catch (const std::exception& e) {
      result = {{"error", e.what()}};
    }
    std::lock_guard done(jobMutex_);
    result_ = std::move(result);
    jobState_ = JobState::kDone;
  });
  return UiReply(Json{{"started", true}});
}

// Runs on the worker thread under hostMutex_. The counts taken first limit the reply to the
// refusals and method steps this job added.
Json UiSession::RunJob(const std::string& kind, const std::string& name) {
  session_.ForgetSteps();
  const auto before = session_.Refusals().size();
  const auto steps = session_.Steps().size();
  // The prompts of the method or of the sequence's hooks go to the page, and
  // so does the progress; both only while the job runs.
  session_.Methods().SetAsk([this](const std::string& prompt) {
    std::unique_lock lock(jobMutex_);
    prompt_ = prompt;
    answer_.reset();
    jobState_ = JobState::kPrompt;
    answered_.wait(lock, [this] { return answer_.has_value(); });
    jobState_ = JobState::kRunning;
    return *answer_ ? refhost::PromptAnswer::kYes : refhost::PromptAnswer::kAbort;
  });
  session_.OnProgress(
      [this](Word phase, std::size_t done, std::size_t total, const std::string& what) {
        std::lock_guard lock(jobMutex_);
        progress_ = {
            {"phase", refhost::Phrase(phase)}, {"done", done}, {"total", total}, {"what", what}};
      });
  // Clears both callbacks on every exit, an exception included, so the session never calls back
  // into a job that has ended.
  const ScopeExit reset([this] {
    session_.Methods().SetAsk(nullptr);
    session_.OnProgress(nullptr);
  });

  Json j;
  j["kind"] = kind;
  if (kind == "method") {
    const auto label = DescribeMethod(host_, name).value("label", name);
    {
      std::lock_guard job(jobMutex_);
      jobLabel_ = label;  // for a page that opens while the method runs
    }
    const auto record = session_.RunMethod(name);
    j["name"] = name;
    j["label"] = label;
    j["run"] = RunRecordJson(record);
    j["ended"] =
        refhost::Phrase(record.aborted ? Word::kMethodAborted : Word::kMethodDone, {label});
  } else {
    // Start admits only these four kinds besides "method", so exactly one of the calls below runs.
    refhost::SequenceResult r;
    if (kind == "upload") r = session_.Upload();
    if (kind == "download") r = session_.Download();
    if (kind == "readTable") r = session_.ReadTable();
    if (kind == "writeTable") r = session_.WriteTable();
    ValueTexts texts(host_);
    j["operation"] = WordedOperation(ReportOperation(host_, texts, kind, r));
  }
  ValueTexts texts(host_);
  const auto refusals = ReportRefusals(host_, session_, texts);
  j["refusals"] = RefusalsJson(std::span(refusals).subspan(before));
  j["methods"] = MethodsRun(steps);
  return j;
}

// Lists the method steps from index `from` onward that are worth naming: labelled methods, plus
// unlabelled description actions that aborted.
Json UiSession::MethodsRun(std::size_t from) {
  Json out = Json::array();
  const auto& steps = session_.Steps();
  for (auto i = from; i < steps.size(); ++i) {
    const auto& step = steps[i];
    if (step.kind != refhost::SessionStep::Kind::kMethod) continue;
    // A method without a label is an action of the description behind an
    // edit or a transfer: named only when it aborted.
    const Json described = DescribeMethod(host_, step.name);
    if (!described.contains("label") && !step.aborted) continue;
    // An unlabelled aborted action gets the generic description-action phrase as its label.
    Json m = {{"method", step.name},
              {"label", described.value("label", refhost::Phrase(Word::kDescriptionAction))},
              {"aborted", step.aborted}};
    if (!out.empty() && out.back() == m) continue;  // the same run again
    out.push_back(std::move(m));
  }
  return out;
}

// The headline and each write mark are built in every language here; InLanguage later keeps only
// the request's language. `edited` stays empty when the report names no variable.
Json UiSession::WordedOperation(const OperationReport& op) {
  Json j = OperationJson(op);
  const std::string edited = op.variable.empty() ? "" : ValueTexts(host_).Label(op.variable);
  j["headline"] = refhost::InEveryLanguage(
      [&](const std::string& language) { return OperationHeadline(j, language, edited); });
  if (j.contains("writes")) {
    for (auto& w : j["writes"]) {
      w["mark"] = refhost::InEveryLanguage(
          [&](const std::string& language) { return WriteMark(w, language); });
    }
  }
  return j;
}

Json UiSession::Job(const std::string& language) {
  // Reads the job's fields as one snapshot under jobMutex_, so a state and its result always
  // match.
  std::lock_guard lock(jobMutex_);
  Json j;
  j["id"] = jobId_;
  j["state"] = StateText(jobState_);
  j["kind"] = jobKind_;
  j["name"] = jobName_;
  if (!jobLabel_.empty()) j["label"] = jobLabel_;
  // The prompt appears only while the worker is actually waiting on it.
  if (jobState_ == JobState::kPrompt) j["prompt"] = prompt_;
  if (!progress_.is_null()) j["progress"] = progress_;
  if (!result_.is_null()) j["result"] = result_;
  InLanguage(j, language);
  // Added after InLanguage, because these choices are already in the request's language.
  j["choices"] = {{"yes", refhost::Say(Word::kYes, language)},
                  {"abort", refhost::Say(Word::kAbort, language)}};
  return j;
}

bool UiSession::Answer(bool yes) {
  {
    std::lock_guard lock(jobMutex_);
    // An answer is taken only while a prompt is waiting and none has been given, so a second
    // answer cannot replace the first.
    if (jobState_ != JobState::kPrompt || answer_) return false;
    answer_ = yes;
  }
  answered_.notify_all();
  return true;
}

}  // namespace gnx::tools
