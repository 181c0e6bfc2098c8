/*
 * Runs the ddhost command line. RunDdhost declares the options and one subcommand per
 * Subcommands() row, parses the arguments, checks --offline against --connect and --capture, and
 * hands over to RunWithDevice. RunWithDevice builds the in-process Transmitter, keeps its memory
 * in the --device-state file through KeptDevice when one is given, runs the chosen subcommand or
 * the setup page, and prints the Answer. A parse error gives exit code 2, a Failure gives its
 * outcome's code, and a host error gives kHostError's code.
 */
#include "frontends/cli/ddhost_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>

#include "frontends/cli/ddhost_commands.h"
#include "frontends/cli/exit_code.h"
#include "host/host_error.h"
#include "session/device_state_file.h"
#include "session/edit_value.h"
#include "session/scope_exit.h"
#include "session/whole_file.h"
#include "views/readable.h"

namespace gnx::tools {

namespace {

void DeclareOptions(CLI::App& app, Options& o) {
  // This flag makes parse throw CallForAllHelp, which RunDdhost answers with the full help of
  // every subcommand.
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
  app.add_option(
         "--connect", o.connect,
         "The device: sim (in process), hart-ip://HOST:PORT ([IPV6]:PORT) or serial:/dev/ttyX")
      ->type_name("URI");
  app.add_option("--capture", o.capture, "Write every frame exchanged to a pcap file (HART-IP)")
      ->type_name("FILE.pcap");
  app.add_flag("--offline", o.offline,
               "No device: the offline menus, edits and methods on the host's values alone");
  app.add_option("--load", o.load, "FILE: start the host from this data set")->type_name("FILE");
  app.add_option("--device-state", o.deviceState,
                 "FILE: the simulated transmitter's memory, loaded before and saved after")
      ->type_name("FILE");
  app.add_option("--lock-wait", o.lockWait,
                 "SECONDS to wait for a --device-state file another ddhost uses (default 5)")
      ->check(CLI::Range(0.0, 3600.0));
  // At most one subcommand is allowed; with none, RunGiven shows the basic-setup page.
  app.require_subcommand(0, 1);
  // With fallthrough, the main options may also follow a subcommand's name.
  app.fallthrough();
}

// The subcommand that was given (nothing for none).
const Subcommand* Given(const std::vector<std::pair<CLI::App*, const Subcommand*>>& subs) {
  const auto given =
      std::find_if(subs.begin(), subs.end(), [](const auto& s) { return s.first->parsed(); });
  return given != subs.end() ? given->second : nullptr;
}

// Runs the subcommand that was given (the basic-setup page without one).
Answer RunGiven(const Subcommand* given, const Invocation& call) {
  return given != nullptr ? given->run(*given, call) : RunSetupPage(call);
}

void Print(const Answer& answer, const Invocation& call) {
  if (call.options.json) {
    // The replace handler puts replacement characters in place of invalid UTF-8 instead of letting
    // dump throw.
    call.out << answer.json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  } else if (answer.print != nullptr) {
    answer.print(call.out, answer.json, call.options.lang);
  } else {
    PrintReadable(call.out, answer.json, call.options.lang);
  }
}

// RunGiven with the simulated transmitter's memory kept in --device-state:
// the file locked for the call, loaded before, written after every exchange
// that changed the memory and at the end, whatever became of the call (the
// device keeps what it was sent). Offline there is no device to keep. A
// memory that could not be written is said on standard error and in the
// answer ("deviceStateError"), and makes the exit code 3.
int RunWithDevice(const std::vector<std::pair<CLI::App*, const Subcommand*>>& subs,
                  const Options& o, Arguments& a, std::ostream& out, std::ostream& err,
                  const std::string& module_path, bool at_terminal) {
  device::Transmitter device;
  const Subcommand* given = Given(subs);
  std::unique_ptr<KeptDevice> kept;
  if (!o.deviceState.empty() && !o.offline) {
    // Seconds are turned into whole milliseconds, truncated: 5 becomes 5000 and 0.0015 becomes 1.
    const auto wait = std::chrono::milliseconds(static_cast<std::int64_t>(o.lockWait * 1000));
    kept = std::make_unique<KeptDevice>(
        o.deviceState, device, wait, std::string("ddhost ") + (given ? given->name : "page"), err);
  }
  Invocation call{o, a, out, err, module_path, at_terminal, device, {}};
  // Through keepDevice a subcommand can save the memory after each exchange that changed it.
  if (kept) call.keepDevice = [&kept] { kept->Keep(); };
  Answer answer;
  {
    // If the call throws, the memory is saved as the scope unwinds, and the exception still
    // reaches RunDdhost's handlers.
    const ScopeFail keep_anyway([&kept] {
      if (kept) kept->Keep();
    });
    answer = RunGiven(given, call);
  }
  if (kept) {
    kept->Keep();
    if (const auto error = kept->Error()) {
      if (answer.json.is_object()) answer.json["deviceStateError"] = *error;
      // A subcommand's own nonzero status stands; only a successful status becomes 3.
      if (answer.status == 0) answer.status = 3;
    }
  }
  Print(answer, call);
  return answer.status;
}

}  // namespace

int RunDdhost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const std::string& module_path, bool at_terminal) {
  Options o;
  Arguments a;
  CLI::App app{"ddhost: the command-line host of the Sondaro T / KRT 60x device description",
               "ddhost"};
  DeclareOptions(app, o);
  std::vector<std::pair<CLI::App*, const Subcommand*>> subs;
  for (const Subcommand& row : Subcommands()) {
    CLI::App* sub = app.add_subcommand(row.name, row.help);
    if (row.declare != nullptr) row.declare(*sub, a);
    subs.emplace_back(sub, &row);
  }

  // argv[0] is the program name; the pointers stay valid as long as args lives.
  std::vector<const char*> argv{"ddhost"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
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
    // Offline is accepted only while --connect is "sim" and no --capture file is given.
    if (o.offline && (o.connect != "sim" || !o.capture.empty())) {
      throw UsageError("--offline has no device: --connect and --capture do not go with it");
    }
    return RunWithDevice(subs, o, a, out, err, module_path, at_terminal);
  } catch (const Failure& e) {
    err << "ddhost: " << OneLine(e.what()) << '\n';
    return ExitCode(e.outcome());
  } catch (const host::HostError& e) {
    // The component's own error, which knows nothing of the host's outcomes.
    char hex[16];
    // Eight upper-case hex digits, e.g. 255 gives "0x000000FF"; 16 bytes hold these 10 characters
    // and the terminator.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(e.Number()));
    err << "ddhost: host error " << e.Number() << " (" << hex << "): " << OneLine(e.Text()) << '\n';
    return ExitCode(Outcome::kHostError);
  }
}

}  // namespace gnx::tools
