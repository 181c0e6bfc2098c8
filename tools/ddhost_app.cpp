/*
 * Parses the ddhost command line with CLI11 into Options and into variables for each subcommand.
 * It then builds a reference host for the subcommand that was parsed, fills it from the --set
 * assignments, and asks the matching Describe function for a JSON answer. That answer is printed
 * as JSON or as readable text. Bad arguments end with exit code 2, a host error with 1, a refused
 * request with 3, and success with 0. Run, session and the default setup page print their own
 * readable form and return early; every other path ends in Emit.
 */
#include "tools/ddhost_app.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "host/host_error.h"
#include "refhost/ref_variable.h"
#include "tools/describe_json.h"
#include "tools/device_wire.h"
#include "tools/edit_value.h"
#include "tools/progress_bar.h"
#include "tools/prompt.h"
#include "tools/readable.h"
#include "tools/run_json.h"
#include "tools/session_json.h"
#include "tools/setup_page.h"

namespace gnx::tools {

namespace {

// What was asked did not all happen: the device or the description refused
// part of it (exit code 3; the output says what).
constexpr int kRefused = 3;

// Fits a message on one output line: each line break becomes a space and trailing spaces are
// dropped, so "bad value\n" prints as "bad value".
std::string OneLine(std::string s) {
  for (char& c : s) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Bad arguments: reported in one line, exit code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The top-level options shared by every subcommand; initialValidity stays a string because its
// option checks it against "true" and "false".
struct Options {
  std::vector<std::string> sets;
  bool json = false;
  std::string lang = "en";
  bool trace = false;
  std::string initialValidity = "true";
  // The value written when --download-unlock-code is not given; the option limits any given value
  // to 0 to 65535.
  std::int32_t downloadUnlockCode = 658;
};

// Tries an integer first, so "12" stays an integer value while "12.5" or "1e3" falls through to
// double. Empty text, or text with anything left over such as "12abc", gives nullopt.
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
  // A name is required before the '=', so both "=5" and "level" are rejected; the value after the
  // '=' may be empty.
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
  auto def = std::dynamic_pointer_cast<refhost::RefVariableDef>(
      host.kernel->Build(name, host::kind::kVariable));
  const auto* type = def ? dynamic_cast<const refhost::RefVarType*>(def->type.get()) : nullptr;
  const std::optional<std::int32_t> code = type ? type->typeCode : std::nullopt;
  // Packed-ASCII and date variables take the text unparsed, so a date such as "01/02/03" is never
  // tried as a number.
  if (code == host::type_code::kPackedAscii || code == host::type_code::kDate) {
    return {name, host::VarValue(text)};
  }
  if (auto number = ParseNumber(text)) return {name, *number};
  if (!code) return {name, host::VarValue(text)};  // type not known: keep it as text
  // A typed variable given non-numeric text, such as "abc", is a usage error with exit code 2.
  throw UsageError("malformed " + option + " '" + assignment + "': '" + name + "' takes a number");
}

// Applies one --set NAME=VALUE to the host's kernel; a value that does not
// fit its variable is set all the same, with a warning.
void ApplySet(refhost::RefHost& host, const std::string& assignment, ValueChecks& checks,
              std::ostream& err) {
  auto [name, value] = Assignment(host, "--set", assignment);
  // The value text starts right after "NAME=", so for "x=3" Misfit checks "3"; a misfit value is
  // still kept and set.
  if (auto misfit = checks.Misfit(name, assignment.substr(name.size() + 1))) {
    err << "ddhost: warning: " << OneLine(*misfit) << '\n';
  }
  checks.Keep(name, value);
  host.kernel->SetValue(name, value);
}

refhost::RefHostOptions HostOptions(const Options& o, bool register_items) {
  refhost::RefHostOptions h;
  // Any value other than "true" means false; the option's check leaves "false" as the only other
  // value.
  h.initialValidity = o.initialValidity == "true";
  h.settings.downloadUnlockCode = o.downloadUnlockCode;
  h.registerItems = register_items;
  return h;
}

std::unique_ptr<refhost::RefHost> MakeHost(const Options& o, std::ostream& err) {
  auto host = std::make_unique<refhost::RefHost>(HostOptions(o, true));
  ValueChecks checks(*host, device::Transmitter(), o.lang);
  for (const auto& s : o.sets) ApplySet(*host, s, checks, err);
  // Clearing after the --set assignments leaves only the request's own host calls in the trace.
  host->trace->Clear();
  return host;
}

// The host and the simulated transmitter of a session: a --set of a value
// the device keeps sets it in the device too.
std::unique_ptr<refhost::RefHost> MakeHost(const Options& o, std::ostream& err,
                                           device::Transmitter& device) {
  auto host = MakeHost(o, err);
  // Runs only after every --set is in the kernel, passing the device each assigned name.
  for (const auto& s : o.sets) SetOnDevice(device, *host, s.substr(0, s.find('=')));
  return host;
}

void AddTrace(Json& j, const refhost::RefHost& host) {
  Json lines = Json::array();
  for (const auto& e : host.trace->Entries()) lines.push_back(e.ToString());
  j["trace"] = lines;
}

void Emit(std::ostream& out, const Options& o, const Json& j) {
  if (o.json) {
    // The replace handler substitutes invalid UTF-8 bytes instead of throwing, and the false
    // leaves non-ASCII text unescaped.
    out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  } else {
    PrintReadable(out, j, o.lang);
  }
}

}  // namespace

// Returns the process exit code; at_terminal decides whether a run given no --answer may ask at
// the terminal.
int RunDdhost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const std::string& module_path, bool at_terminal) {
  Options o;
  CLI::App app{"ddhost: the command-line host of the Sondaro T / KRT 60x device description",
               "ddhost"};
  app.set_help_all_flag("--help-all", "Help for every command");
  app.add_option("--set", o.sets, "NAME=VALUE: current value of a variable before the request")
      ->type_name("NAME=VALUE");
  app.add_flag("--json", o.json, "Machine-readable JSON output");
  app.add_option("--lang", o.lang, "Language of readable texts")
      ->check(CLI::IsMember({"en", "de", "fr", "it", "es", "nl", "kt"}));
  app.add_flag("--trace", o.trace, "Add the ordered host-call trace");
  app.add_option("--initial-validity", o.initialValidity, "Validity of a fresh definition")
      ->check(CLI::IsMember({"true", "false"}));
  app.add_option("--download-unlock-code", o.downloadUnlockCode,
                 "User unlock code that a download writes")
      ->check(CLI::Range(0, 65535));
  // At most one subcommand is accepted; fallthrough lets top-level options also appear after a
  // subcommand's name.
  app.require_subcommand(0, 1);
  app.fallthrough();

  // The item subcommands and run all write into the one name; only one subcommand is ever parsed,
  // so only one writes it.
  std::string name, kind_filter;
  bool unbuilt = false;
  auto* info = app.add_subcommand("info", "The component's identity");
  auto* registry = app.add_subcommand("registry", "Registered item names, by kind");
  registry->add_option("KIND", kind_filter, "Only this kind")
      ->check(CLI::IsMember(
          {"variable", "command", "menu", "method", "relation", "array", "collection"}));
  registry->add_flag("--unbuilt", unbuilt, "Registered items that have no builder yet");
  using Describer = Json (*)(refhost::RefHost&, const std::string&);
  // Each entry becomes a subcommand that takes NAME; the dispatch below finds the parsed one and
  // calls its describer.
  const std::pair<const char*, Describer> item_commands[] = {
      {"var", DescribeVariable},          {"cmd", DescribeCommand}, {"menu", DescribeMenu},
      {"collection", DescribeCollection}, {"array", DescribeArray}, {"relation", DescribeRelation},
      {"method", DescribeMethod}};
  std::vector<std::pair<CLI::App*, Describer>> item_subs;
  for (const auto& [cmd, describe] : item_commands) {
    auto* sub = app.add_subcommand(cmd, std::string("Describe one item (") + cmd + ")");
    sub->add_option("NAME", name, "Item name")->required();
    item_subs.emplace_back(sub, describe);
  }
  auto* describe = app.add_subcommand("describe", "Every registered item of every kind");
  std::vector<std::string> answers, fail_sends;
  auto* run = app.add_subcommand("run", "Run one method against the simulated transmitter");
  run->add_option("NAME", name, "Method name")->required();
  run->add_option("--answer", answers, "Answer to the next prompt (repeatable; default yes)")
      ->check(CLI::IsMember({"yes", "abort"}));
  run->add_option("--fail-send", fail_sends,
                  "CMD[/TRANS][@N]: the Nth such send (default the first) gets no answer")
      ->type_name("CMD[/TRANS][@N]");

  SessionRequest session_request;
  std::vector<std::string> edits;
  auto* session = app.add_subcommand(
      "session", "A host session with the simulated transmitter (alone: the basic-setup page)");
  session->add_flag("--upload", session_request.upload, "Upload every variable of the device");
  session->add_flag("--read-table", session_request.readTable, "Read the linearisation table");
  session->add_option("--edit", edits, "NAME=VALUE: edit one variable online (repeatable)")
      ->type_name("NAME=VALUE");
  session->add_flag("--write-table", session_request.writeTable,
                    "Write the linearisation table and switch it on");
  session->add_flag("--download", session_request.download, "Download to the device");
  int polling_address = -1;
  std::vector<std::string> session_faults;
  session
      ->add_option("--fail-send", session_faults,
                   "CMD[/TRANS][@N][:KIND]: the Nth such exchange fails; KIND none (default), "
                   "busy, garbled, truncated, code=N or comm=N")
      ->type_name("CMD[/TRANS][@N][:KIND]");
  session
      ->add_option("--polling-address", polling_address,
                   "Connect on this polling address only (default: 0 to 15 in turn)")
      ->check(CLI::Range(0, 15));

  // CLI11 expects argv with the program name first, so "ddhost" is put in front; the pointers stay
  // valid as long as args does.
  std::vector<const char*> argv{"ddhost"};
  for (const auto& a : args) argv.push_back(a.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "ddhost: " << OneLine(e.what()) << '\n';
    return 2;
  }

  try {
    Json j;
    int status = 0;
    if (info->parsed()) {
      j = DescribeInfo(module_path);
    } else if (registry->parsed()) {
      if (unbuilt) {
        j = DescribeUnbuilt();
      } else {
        // The host is built without registering and RegisterItems is then called, and the trace is
        // not cleared afterwards, unlike in MakeHost.
        refhost::RefHost host(HostOptions(o, false));
        host.RegisterItems();
        j = DescribeRegistry(host);
        if (o.trace) AddTrace(j, host);
      }
      // Keeps only the requested kind, also for --unbuilt; kind_filter stays empty unless registry
      // got KIND.
      if (!kind_filter.empty()) {
        Json only;
        only[kind_filter] = j[kind_filter];
        j = std::move(only);
      }
    } else if (run->parsed()) {
      // Each --answer goes to the next prompt in turn; anything other than "abort" is yes.
      RunRequest request{.name = name, .answers = {}, .failures = {}};
      for (const auto& a : answers) {
        request.answers.push_back(a == "abort" ? refhost::PromptAnswer::kAbort
                                               : refhost::PromptAnswer::kYes);
      }
      for (const auto& f : fail_sends) {
        try {
          request.failures.push_back(refhost::ParseFailRule(f));
        } catch (const std::invalid_argument& e) {
          throw UsageError(std::string("--fail-send: ") + e.what());
        }
      }
      // Prompts are asked at the terminal only for readable output, with no --answer given and a
      // terminal present.
      if (!o.json && answers.empty() && at_terminal) request.ask = AskAtTerminal(err, o.lang);
      device::Transmitter device;
      auto host = MakeHost(o, err, device);
      j = DescribeRun(*host, request, &device);
      if (o.trace) AddTrace(j, *host);
      // An abort, or a "found" key in the answer, counts as refused with exit code 3.
      status = j.value("aborted", false) || j.contains("found") ? kRefused : 0;
      if (!o.json) {
        PrintRun(out, j, o.lang);
        return status;
      }
    } else if (session->parsed() &&
               (session_request.upload || session_request.readTable || !edits.empty() ||
                session_request.writeTable || session_request.download)) {
      device::Transmitter device;
      auto host = MakeHost(o, err, device);
      ValueChecks checks(*host, device, o.lang);
      for (const auto& e : edits) {
        // Split rejects a malformed edit or an unknown name with exit code 2 before any exchange
        // with the device.
        const auto [variable, text] = Split(*host, "--edit", e);
        session_request.edits.emplace_back(variable, checks.Edit(variable, text));
      }
      if (polling_address >= 0) {
        session_request.pollingAddress = static_cast<std::uint8_t>(polling_address);
      }
      for (const auto& f : session_faults) {
        try {
          session_request.faults.push_back(refhost::ParseFault(f));
        } catch (const std::invalid_argument& e) {
          throw UsageError(std::string("--fail-send: ") + e.what());
        }
      }
      // Passes only the part before '='; a --set without '=' has already stopped in ApplySet
      // inside MakeHost.
      for (const auto& s : o.sets) session_request.held.push_back(s.substr(0, s.find('=')));
      // The progress bar is drawn on the error stream, only for readable output and only when that
      // stream is a terminal; otherwise an empty progress callback is passed.
      const bool bar = !o.json && ErrorIsTerminal();
      j = DescribeSession(
          *host, device, session_request,
          bar ? ProgressBar(err, o.lang, TerminalColumns()) : refhost::HostSession::Progress{});
      if (o.trace) AddTrace(j, *host);
      status = SessionFailed(j) ? kRefused : 0;
      if (!o.json) {
        PrintSession(out, j, o.lang);
        return status;
      }
    } else if (describe->parsed()) {
      auto host = MakeHost(o, err);
      j = DescribeAll(*host, module_path);
      if (o.trace) AddTrace(j, *host);
    } else {
      // Reached when none of the subcommands above matched: either an item subcommand or none at
      // all.
      auto sub = std::find_if(item_subs.begin(), item_subs.end(),
                              [](const auto& s) { return s.first->parsed(); });
      if (sub != item_subs.end()) {
        auto host = MakeHost(o, err);
        j = sub->second(*host, name);
        if (o.trace) AddTrace(j, *host);
        if (j.contains("found")) status = kRefused;
      } else {
        // No command (or a session without a sequence): connect and show the
        // basic-setup page as a host would.
        device::Transmitter device;
        auto host = MakeHost(o, err, device);
        j = DescribeSetupPage(*host, device,
                              polling_address >= 0
                                  ? std::optional(static_cast<std::uint8_t>(polling_address))
                                  : std::nullopt);
        if (o.trace) AddTrace(j, *host);
        // Exit code 3 when no connection was made.
        status = j.value("connected", false) ? 0 : kRefused;
        if (!o.json) {
          PrintSetupPage(out, j, o.lang);
          return status;
        }
      }
    }
    Emit(out, o, j);
    return status;
  } catch (const UsageError& e) {
    err << "ddhost: " << OneLine(e.what()) << '\n';
    return 2;
  } catch (const ValueError& e) {
    err << "ddhost: " << OneLine(e.what()) << '\n';
    return 2;
  } catch (const host::HostError& e) {
    char hex[16];
    // The error number is also shown as eight hex digits, so -1 shows as 0xFFFFFFFF.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(e.Number()));
    err << "ddhost: host error " << e.Number() << " (" << hex << "): " << OneLine(e.Text()) << '\n';
    return 1;
  }
}

}  // namespace gnx::tools
