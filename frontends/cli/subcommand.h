// What a subcommand of ddhost is: its row (name, what it parses, what it
// runs), the options and arguments it is given, and what it answers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/unlock_codes.h"
#include "device/transmitter.h"
#include "frontends/ui/ui_server.h"
#include "refhost/ref_host.h"
#include "session/failure.h"
#include "session/json.h"
#include "session/session_runner.h"

namespace CLI {
class App;
}  // namespace CLI

namespace gnx::tools {

// Bad arguments: reported in one line, exit code 2.
class UsageError : public Failure {
 public:
  explicit UsageError(const std::string& what) : Failure(Outcome::kBadRequest, what) {}
};

// The device or the description refused what was asked, before anything
// was written: reported in one line, exit code 3.
class Refused : public Failure {
 public:
  explicit Refused(const std::string& what) : Failure(Outcome::kRefused, what) {}
};

// The options before the subcommand.
struct Options {
  std::vector<std::string> sets;
  bool json = false;
  std::string lang = "en";
  bool trace = false;
  std::string initialValidity = "true";
  std::int32_t downloadUnlockCode = common::unlock_code::kUser;
  std::string connect = "sim";  // the link (tools/link.h)
  std::string capture;          // a pcap file of every frame exchanged
  bool offline = false;         // no device at all
  std::string load;             // a data set the host starts from
  std::string deviceState;      // the simulated transmitter's memory across calls
  double lockWait = 5;          // seconds to wait for a --device-state another process uses
};

// What the subcommands parse (each only its part).
struct Arguments {
  std::string name;
  std::string kindFilter;                       // registry
  bool unbuilt = false;                         // registry
  std::vector<std::string> answers, failSends;  // run
  SessionRequest session;                       // session: the sequences
  std::vector<std::string> edits, sessionFaults;
  int pollingAddress = -1;
  std::string hartIp = "127.0.0.1:5094";  // device serve
  int maxSessions = 8;                    // device serve
  std::string compareA, compareB;         // compare: data-set files or "device"
  bool compareAll = false;
  UiOptions ui;  // ui
};

// One invocation: the options, the arguments and where answers go.
struct Invocation {
  const Options& options;
  Arguments& args;
  std::ostream& out;
  std::ostream& err;
  const std::string& modulePath;
  bool atTerminal;
  // The simulated transmitter of this call (loaded from --device-state).
  device::Transmitter& device;
  // With --device-state: writes the device's memory to its file when it
  // changed; called after each exchange with it. Empty without.
  std::function<void()> keepDevice;
};

// What a subcommand answers: the JSON and the exit code; without --json it
// is printed by `print` (readable text of the JSON when there is none).
struct Answer {
  Json json;
  int status = 0;
  void (*print)(std::ostream& out, const Json& answer, const std::string& language) = nullptr;
};

// No kind of item.
inline constexpr std::int32_t kNoKind = -1;

struct Subcommand;
using Describer = Json (*)(refhost::RefHost&, const std::string&);
using Declare = void (*)(CLI::App& sub, Arguments& args);
using Run = Answer (*)(const Subcommand& row, const Invocation& call);

struct Subcommand {
  const char* name;
  const char* help;
  Declare declare;  // its arguments; nothing for none
  Run run;
  Describer describe = nullptr;  // the item describer of an item subcommand
  // The kinds of item it describes (kNoKind where it has fewer).
  std::array<std::int32_t, 2> kinds = {kNoKind, kNoKind};
};

}  // namespace gnx::tools
