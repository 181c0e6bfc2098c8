#include <CLI/CLI.hpp>

#include "frontends/cli/ddhost_commands.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "common/multilingual.h"
#include "frontends/cli/device_serve.h"
#include "frontends/cli/exit_code.h"
#include "frontends/cli/progress_bar.h"
#include "frontends/cli/prompt.h"
#include "frontends/ui/ui_session.h"
#include "link/device_wire.h"
#include "link/link.h"
#include "net/listen_address.h"
#include "session/data_set.h"
#include "session/edit_value.h"
#include "session/method_runner.h"
#include "session/session_runner.h"
#include "session/whole_file.h"
#include "views/compare_json.h"
#include "views/describe_json.h"
#include "views/run_json.h"
#include "views/session_json.h"
#include "views/setup_page.h"

namespace gnx::tools {

namespace {

namespace k = host::kind;

std::optional<host::VarValue> ParseNumber(const std::string& text) {
  std::int64_t i = 0;
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, i);
  if (r.ec == std::errc() && r.ptr == end && !text.empty()) return host::VarValue(i);
  double d = 0;
  auto rd = std::from_chars(text.data(), end, d);
  if (rd.ec == std::errc() && rd.ptr == end && !text.empty()) return host::VarValue(d);
  return std::nullopt;
}

// NAME=VALUE of --set and --edit: a registered variable's name and the text
// of its value.
std::pair<std::string, std::string> Split(refhost::RefHost& host, const std::string& option,
                                          const std::string& assignment) {
  const auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw UsageError("malformed " + option + " '" + assignment + "': expected NAME=VALUE");
  }
  std::string name = assignment.substr(0, eq);
  if (!host.kernel->IsRegistered(name, host::kind::kVariable)) {
    throw UsageError(option + " of '" + name + "': no such variable");
  }
  return {name, assignment.substr(eq + 1)};
}

// NAME=VALUE of --set, VALUE typed loosely as the variable takes it.
std::pair<std::string, host::VarValue> Assignment(refhost::RefHost& host, const std::string& option,
                                                  const std::string& assignment) {
  const auto [name, text] = Split(host, option, assignment);
  const auto code = TypeCode(host, name);
  if (code == host::type_code::kPackedAscii || code == host::type_code::kDate) {
    return {name, host::VarValue(text)};
  }
  if (auto number = ParseNumber(text)) return {name, *number};
  if (!code) return {name, host::VarValue(text)};  // type not known: keep it as text
  throw UsageError("malformed " + option + " '" + assignment + "': '" + name + "' takes a number");
}

// Applies one --set NAME=VALUE to the host's kernel; a value that does not
// fit its variable is set all the same, with a warning.
void ApplySet(refhost::RefHost& host, const std::string& assignment, ValueChecks& checks,
              std::ostream& err) {
  auto [name, value] = Assignment(host, "--set", assignment);
  if (auto misfit = checks.Misfit(name, assignment.substr(name.size() + 1))) {
    err << "ddhost: warning: " << OneLine(*misfit) << '\n';
  }
  checks.Keep(name, value);
  host.kernel->SetValue(name, value);
}

refhost::RefHostOptions HostOptions(const Options& o, bool register_items) {
  refhost::RefHostOptions h;
  h.initialValidity = o.initialValidity == "true";
  h.settings.downloadUnlockCode = o.downloadUnlockCode;
  h.registerItems = register_items;
  h.trace = o.trace;
  return h;
}

// What --load gave the host: the values it holds from the file, those that
// do not fit their variables, and the device the file came from.
struct Loaded {
  std::vector<std::string> names;
  std::vector<Misfit> misfits;
  std::optional<Json> device;
};

// `sim`, when the call talks to the simulated transmitter in this process,
// is the device --set values are checked against (for what the host has
// not been given).
std::unique_ptr<refhost::RefHost> MakeHost(const Options& o, std::ostream& err,
                                           Loaded* loaded = nullptr,
                                           const device::Transmitter* sim = nullptr) {
  auto host = std::make_unique<refhost::RefHost>(HostOptions(o, true));
  ValueChecks checks(*host, o.lang);
  if (sim != nullptr) {
    checks.ReadFrom([sim](const std::string& name) { return sim->Value(name); });
  }
  if (!o.load.empty()) {
    const DataSet set = ReadDataSet(*host, o.load);
    const auto misfits = LoadDataSet(*host, set, o.lang);
    for (const auto& m : misfits) err << "ddhost: warning: " << OneLine(m.why) << '\n';
    for (const auto& v : set.values) checks.Keep(v.name, host->kernel->Value(v.name));
    if (loaded != nullptr) {
      // The host holds what it took from the file, and only that.
      for (const auto& v : set.values) {
        const bool left_out = std::any_of(misfits.begin(), misfits.end(), [&v](const Misfit& m) {
          return m.name == v.name && !m.taken;
        });
        if (!left_out) loaded->names.push_back(v.name);
      }
      loaded->misfits = misfits;
      if (set.document.contains("device")) loaded->device = set.document["device"];
    }
  }
  for (const auto& s : o.sets) ApplySet(*host, s, checks, err);
  host->trace->Clear();
  return host;
}

// The link --connect names is the simulated transmitter of this process.
bool Simulated(const Options& o) {
  try {
    return ParseLinkUri(o.connect).kind == LinkUri::Kind::kSim;
  } catch (const std::exception& e) {
    throw UsageError(e.what());
  }
}

// The host and the simulated transmitter of a session: a --set of a value
// the device keeps sets it in the device too, when the device is the
// simulated one (a real device gets only what a session writes).
std::unique_ptr<refhost::RefHost> MakeHost(const Options& o, std::ostream& err,
                                           device::Transmitter& device, Loaded* loaded = nullptr) {
  auto host = MakeHost(o, err, loaded, Simulated(o) ? &device : nullptr);
  if (Simulated(o)) {
    // A --set of a value the device keeps is given to the device as well (the
    // host's value, already typed), so both start from the same values.
    for (const auto& s : o.sets) {
      const std::string name = s.substr(0, s.find('='));
      if (device.Value(name)) device.SetValue(name, host->kernel->Value(name));
    }
  }
  return host;
}

// The link that --connect names (the call's device for sim, its memory kept
// after each exchange with --device-state), tapped by --capture.
std::unique_ptr<Link> OpenLink(const Invocation& call) {
  const Options& o = call.options;
  try {
    return std::make_unique<Link>(ParseLinkUri(o.connect), call.device, o.capture, call.keepDevice);
  } catch (const std::exception& e) {
    throw UsageError(e.what());
  }
}

// A download from a data set with values that do not fit is refused before
// anything is sent, unless each of them that the download would write (with
// the unlock code it writes) is edited in the same call.
void RefuseMisfits(const Options& o, refhost::RefHost& host, const Loaded& loaded,
                   const SessionRequest& request) {
  refhost::HostSession session(host, NoDevice());
  const host::VarValue code(std::int64_t{o.downloadUnlockCode});
  std::string names;
  for (const auto& m : loaded.misfits) {
    const bool edited = std::any_of(request.editTexts.begin(), request.editTexts.end(),
                                    [&m](const auto& e) { return e.first == m.name; });
    if (!edited && session.Writable(m.name, code)) {
      names += (names.empty() ? "" : "; ") + OneLine(m.why);
    }
  }
  if (!names.empty()) {
    throw UsageError("nothing downloaded: '" + o.load +
                     "' has values that do not fit their variables (" + names +
                     "); edit them with --edit NAME=VALUE");
  }
}

void AddTrace(Json& j, const refhost::RefHost& host) {
  Json lines = Json::array();
  for (const auto& e : host.trace->Entries()) lines.push_back(e.ToString());
  j["trace"] = lines;
}

// Parses "--fail-send" rules with `parse`; a rule it refuses is a usage error.
template <class Rule, class Parse>
std::vector<Rule> FailRules(const std::vector<std::string>& texts, Parse parse) {
  std::vector<Rule> rules;
  for (const auto& f : texts) {
    try {
      rules.push_back(parse(f));
    } catch (const std::invalid_argument& e) {
      throw UsageError(std::string("--fail-send: ") + e.what());
    }
  }
  return rules;
}

// What the subcommands parse.

void DeclareRegistry(CLI::App& sub, Arguments& a) {
  sub.add_option("KIND", a.kindFilter, "Only this kind")
      ->check(CLI::IsMember(
          {"variable", "command", "menu", "method", "relation", "array", "collection"}));
  sub.add_flag("--unbuilt", a.unbuilt, "Registered items that have no builder yet");
}

void DeclareItem(CLI::App& sub, Arguments& a) {
  sub.add_option("NAME", a.name, "Item name")->required();
}

void DeclareRun(CLI::App& sub, Arguments& a) {
  sub.add_option("NAME", a.name, "Method name")->required();
  sub.add_option("--answer", a.answers,
                 "Answer to the next prompt (repeatable, one per prompt; without them ddhost asks "
                 "at a terminal)")
      ->check(CLI::IsMember({"yes", "abort"}));
  sub.add_option("--fail-send", a.failSends,
                 "CMD[/TRANS][@N]: the Nth such send (default the first) gets no answer")
      ->type_name("CMD[/TRANS][@N]");
}

void DeclareSession(CLI::App& sub, Arguments& a) {
  sub.add_flag("--upload", a.session.upload, "Upload every variable of the device");
  sub.add_flag("--read-table", a.session.readTable, "Read the linearisation table");
  sub.add_option("--edit", a.edits, "NAME=VALUE: edit one variable online (repeatable)")
      ->type_name("NAME=VALUE");
  sub.add_flag("--write-table", a.session.writeTable,
               "Write the linearisation table and switch it on");
  sub.add_flag("--download", a.session.download, "Download to the device");
  sub.add_option("--fail-send", a.sessionFaults,
                 "CMD[/TRANS][@N][:KIND]: the Nth such exchange fails; KIND none (default), "
                 "busy, garbled, truncated, code=N or comm=N")
      ->type_name("CMD[/TRANS][@N][:KIND]");
  sub.add_option("--save", a.session.save,
                 "FILE: save what the host holds at the end as a data set")
      ->type_name("FILE");
  sub.add_option("--polling-address", a.pollingAddress,
                 "Connect on this polling address only (default: 0 to 15 in turn)")
      ->check(CLI::Range(0, 15));
}

void DeclareUi(CLI::App& sub, Arguments& a) {
  sub.add_option("--port", a.ui.port, "Port to listen on (0, the default: a free one)")
      ->check(CLI::Range(0, 65535));
  sub.add_option("--address", a.ui.address, "Address to listen on (default 127.0.0.1)");
  sub.add_option("--polling-address", a.pollingAddress,
                 "Connect on this polling address only (default: 0 to 15 in turn)")
      ->check(CLI::Range(0, 15));
}

void DeclareCompare(CLI::App& sub, Arguments& a) {
  sub.add_option("A", a.compareA, "A data-set file, or 'device' (an upload made for it)")
      ->required();
  sub.add_option("B", a.compareB, "A data-set file, or 'device'")->required();
  sub.add_flag("--all", a.compareAll,
               "Count the values the device measures or computes as differences too");
}

// What the subcommands run.

Answer RunInfo(const Subcommand&, const Invocation& call) {
  return {DescribeInfo(call.modulePath)};
}

Answer RunRegistry(const Subcommand&, const Invocation& call) {
  const Arguments& a = call.args;
  Json j;
  if (a.unbuilt) {
    j = DescribeUnbuilt();
  } else {
    refhost::RefHost host(HostOptions(call.options, false));
    host.RegisterItems();
    j = DescribeRegistry(host);
    if (call.options.trace) AddTrace(j, host);
  }
  if (!a.kindFilter.empty()) {
    Json only;
    only[a.kindFilter] = j[a.kindFilter];
    j = std::move(only);
  }
  return {std::move(j)};
}

Answer RunItem(const Subcommand& row, const Invocation& call) {
  auto host = MakeHost(call.options, call.err);
  Json j = row.describe(*host, call.args.name);
  if (call.options.trace) AddTrace(j, *host);
  const bool found = std::any_of(row.kinds.begin(), row.kinds.end(), [&](std::int32_t kind) {
    return kind != kNoKind && host->kernel->IsRegistered(call.args.name, kind);
  });
  return {std::move(j), ExitCode(found ? Outcome::kDone : Outcome::kNotFound)};
}

Answer RunDescribe(const Subcommand&, const Invocation& call) {
  auto host = MakeHost(call.options, call.err);
  Json j = DescribeAll(*host, call.modulePath);
  if (call.options.trace) AddTrace(j, *host);
  return {std::move(j)};
}

// Whether the run of `request` would come to a prompt that its answers do not
// answer: rehearsed on a host and a transmitter of its own (a copy of the
// call's, from the same values), so nothing reaches the device.
bool AsksMore(const Options& o, const RunRequest& request, const device::Transmitter& device) {
  device::Transmitter rehearsal = device;
  std::ostringstream quiet;  // the warnings of --set are the real host's to give
  auto host = MakeHost(o, quiet, rehearsal);
  return AsksBeyondAnswers(*host, request, request.offline ? refhost::Wire() : WireTo(rehearsal));
}

Answer RunMethod(const Subcommand&, const Invocation& call) {
  const Options& o = call.options;
  const Arguments& a = call.args;
  RunRequest request{.name = a.name, .answers = {}, .failures = {}};
  for (const auto& answer : a.answers) {
    request.answers.push_back(answer == "abort" ? refhost::PromptAnswer::kAbort
                                                : refhost::PromptAnswer::kYes);
  }
  request.failures = FailRules<refhost::FailRule>(a.failSends, refhost::ParseFailRule);
  request.offline = o.offline;
  if (!o.json && call.atTerminal) {
    request.ask = AskAtTerminal(call.err, o.lang);  // the prompts beyond --answer
  } else {
    // No one to ask: a method that would ask more than --answer answers does
    // not start, and a prompt that comes all the same is answered abort.
    if (AsksMore(o, request, call.device)) {
      throw UsageError("run " + a.name + ": " +
                       (a.answers.empty()
                            ? "this method asks questions"
                            : "this method asks more questions than --answer answers") +
                       ": give --answer yes|abort, one per question (ddhost asks them itself "
                       "only at a terminal, without --json)");
    }
    request.ask = [](const std::string&) { return refhost::PromptAnswer::kAbort; };
  }
  auto host = MakeHost(o, call.err, call.device);
  auto link = OpenLink(call);
  const RunReport report = RunMethodRequest(*host, request, link->Wire());
  Json j = RunJson(report);
  if (o.trace) AddTrace(j, *host);
  return {std::move(j), ExitCode(report.outcome), PrintRun};
}

Answer RunSession(const Subcommand&, const Invocation& call) {
  const Options& o = call.options;
  Arguments& a = call.args;
  SessionRequest& request = a.session;
  const bool transfers =
      request.upload || request.readTable || request.writeTable || request.download;
  if (!transfers && a.edits.empty() && request.save.empty()) {
    return RunSetupPage(call);  // a session without a sequence
  }
  if (o.offline && transfers) {
    throw UsageError(
        "--offline has no device: --upload, --read-table, --write-table and --download need one");
  }
  if (o.offline && a.pollingAddress >= 0) throw UsageError("--offline has no polling address");
  Loaded loaded;
  auto host = MakeHost(o, call.err, call.device, &loaded);
  for (const auto& e : a.edits) request.editTexts.push_back(Split(*host, "--edit", e));
  request.language = o.lang;
  if (request.download) RefuseMisfits(o, *host, loaded, request);
  if (!request.save.empty()) CheckReplaceable(request.save);  // refused before anything is sent
  if (a.pollingAddress >= 0) request.pollingAddress = static_cast<std::uint8_t>(a.pollingAddress);
  request.faults = FailRules<refhost::Fault>(a.sessionFaults, refhost::ParseFault);
  request.loaded = loaded.names;
  for (const auto& s : o.sets) request.held.push_back(s.substr(0, s.find('=')));
  request.offline = o.offline;
  request.device = loaded.device;
  const bool bar = !o.json && ErrorIsTerminal();
  auto link = OpenLink(call);
  request.trouble = [&link] { return link->Trouble(); };
  const SessionReport report = RunHostSession(
      *host, link->Wire(), link->InProcess(), request,
      bar ? ProgressBar(call.err, o.lang, TerminalColumns()) : refhost::HostSession::Progress{});
  Json j = SessionJson(report);
  if (o.trace) AddTrace(j, *host);
  if (!report.saveError.empty()) call.err << "ddhost: " << OneLine(report.saveError) << '\n';
  return {std::move(j), ExitCode(report.outcome), PrintSession};
}

// A data set for the comparison: a file, or an upload from the device.
Json CompareSide(const Invocation& call, const std::string& source) {
  const Options& o = call.options;
  if (source != "device") {
    refhost::RefHost host(HostOptions(o, true));
    return ReadDataSet(host, source).document;
  }
  if (o.offline) throw UsageError("compare with 'device' needs a device; --offline has none");
  auto host = MakeHost(o, call.err, call.device);
  SessionRequest request;
  request.upload = request.dataSet = true;
  auto link = OpenLink(call);  // 'device' is the one --connect names
  request.trouble = [&link] { return link->Trouble(); };
  SessionReport report = RunHostSession(*host, link->Wire(), link->InProcess(), request);
  switch (report.outcome) {
    case Outcome::kDone:
      return std::move(*report.dataSet);
    case Outcome::kOtherDevice:
      throw Refused("compare: " +
                    common::SegmentFor(report.connection.identity->wrongDevice, o.lang));
    case Outcome::kNoDevice:
      throw UsageError("compare: " + common::SegmentFor(report.connection.noDevice, o.lang));
    default:
      throw UsageError("compare: the upload from the device was not complete");
  }
}

Answer RunCompare(const Subcommand&, const Invocation& call) {
  const Arguments& a = call.args;
  if (!call.options.load.empty()) {
    throw UsageError("compare takes its data sets as A and B, not --load");
  }
  if (a.compareA == "-" && a.compareB == "-") {
    throw UsageError("compare reads standard input ('-') for one data set only");
  }
  const Json first = CompareSide(call, a.compareA);
  const Json second = CompareSide(call, a.compareB);
  refhost::RefHost host_a(HostOptions(call.options, true));
  refhost::RefHost host_b(HostOptions(call.options, true));
  refhost::RefHost settings(HostOptions(call.options, true));
  const DataSet set_a = TakeDataSet(host_a, first, a.compareA);
  const DataSet set_b = TakeDataSet(host_b, second, a.compareB);
  const auto report = CompareDataSets(set_a, host_a, set_b, host_b, settings, a.compareAll);
  return {ComparisonJson(report, set_a, set_b), ExitCode(report.outcome), PrintComparison};
}

// The browser front end: one host and one connection (or, offline, none) for
// the server's lifetime, started from --load and --set.
Answer RunUi(const Subcommand&, const Invocation& call) {
  const Options& o = call.options;
  const Arguments& a = call.args;
  if (o.offline && a.pollingAddress >= 0) throw UsageError("--offline has no polling address");
  UiOptions options = a.ui;
  try {
    // Every request's Host header must name the address it reached: one
    // address, never a wildcard in any spelling, named as the system writes it.
    options.address = ParseListenAddress(a.ui.address).text;
  } catch (const std::invalid_argument& e) {
    throw UsageError(std::string("--address takes one address of this machine: ") + e.what());
  }
  Loaded loaded;
  auto host = MakeHost(o, call.err, call.device, &loaded);
  const auto link = o.offline ? nullptr : OpenLink(call);
  refhost::HostSession session(*host, link ? link->Wire() : NoDevice());
  for (const auto& name : loaded.names) session.Hold(name, refhost::ValueState::kLoaded);
  for (const auto& s : o.sets) session.Hold(s.substr(0, s.find('=')));
  if (!o.offline) {
    session.Connect(a.pollingAddress >= 0
                        ? std::optional(static_cast<std::uint8_t>(a.pollingAddress))
                        : std::nullopt);
  }
  UiSession ui(*host, session);
  options.language = o.lang;
  const int status = ServeUi(ui, options, call.out, call.err);
  return {Json(), status, [](std::ostream&, const Json&, const std::string&) {}};
}

// clang-format off
constexpr Subcommand kSubcommands[] = {
    {"info", "The component's identity", nullptr, RunInfo},
    {"registry", "Registered item names, by kind", DeclareRegistry, RunRegistry},
    {"var", "Describe one item (var)", DeclareItem, RunItem, DescribeVariable, {k::kVariable}},
    {"cmd", "Describe one item (cmd)", DeclareItem, RunItem, DescribeCommand, {k::kCommand}},
    {"menu", "Describe one item (menu)", DeclareItem, RunItem, DescribeMenu, {k::kMenu}},
    {"collection", "Describe one item (collection)", DeclareItem, RunItem, DescribeCollection,
     {k::kCollection}},
    {"array", "Describe one item (array)", DeclareItem, RunItem, DescribeArray, {k::kArray}},
    {"relation", "Describe one item (relation)", DeclareItem, RunItem, DescribeRelation,
     {k::kUnitRelation, k::kRefreshRelation}},
    {"method", "Describe one item (method)", DeclareItem, RunItem, DescribeMethod, {k::kMethod}},
    {"describe", "Every registered item of every kind", nullptr, RunDescribe},
    {"run", "Run one method against the simulated transmitter", DeclareRun, RunMethod},
    {"session", "A host session with the simulated transmitter (alone: the basic-setup page)",
     DeclareSession, RunSession},
    {"device", "The simulated transmitter as a server: device serve --hart-ip ADDRESS:PORT",
     DeclareDevice, RunDevice},
    {"compare", "The differences between two data sets (files or 'device')", DeclareCompare,
     RunCompare},
    {"ui", "A browser front end on a local web server (prints the address to open)", DeclareUi,
     RunUi},
};
// clang-format on

}  // namespace

std::string OneLine(std::string s) {
  for (char& c : s) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::span<const Subcommand> Subcommands() { return kSubcommands; }

Answer RunSetupPage(const Invocation& call) {
  const Options& o = call.options;
  PageRequest request;
  request.offline = o.offline;
  std::unique_ptr<refhost::RefHost> host;
  std::unique_ptr<Link> link;
  if (o.offline) {
    if (call.args.pollingAddress >= 0) throw UsageError("--offline has no polling address");
    Loaded loaded;
    host = MakeHost(o, call.err, &loaded);
    request.loaded = loaded.names;
    request.device = loaded.device;
    for (const auto& s : o.sets) request.held.push_back(s.substr(0, s.find('=')));
  } else {
    if (call.args.pollingAddress >= 0) {
      request.pollingAddress = static_cast<std::uint8_t>(call.args.pollingAddress);
    }
    host = MakeHost(o, call.err, call.device);
    link = OpenLink(call);
    request.faults = FailRules<refhost::Fault>(call.args.sessionFaults, refhost::ParseFault);
    request.trouble = [&link] { return link->Trouble(); };
  }
  const auto report = RunPage(*host, link ? link->Wire() : NoDevice(), request);
  Json j = SetupPageJson(report);
  if (o.trace) AddTrace(j, *host);
  return {std::move(j), ExitCode(report.outcome), PrintSetupPage};
}

}  // namespace gnx::tools
