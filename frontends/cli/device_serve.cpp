/*
 * Declares the `device serve` subcommand's options and runs it. RunDevice checks the global
 * options and parses --hart-ip into a host and port that name one address. It then builds
 * ServeOptions (the session limit, the keepDevice hook after each request, an optional pcap
 * capture) and serves the call's transmitter through HartIpServer until a stop signal. The bound
 * address goes to standard output before serving, and the counts go to standard error after it. A
 * JSON answer carries both, and errors of parsing or serving become UsageError.
 */
#include <CLI/CLI.hpp>

#include "frontends/cli/device_serve.h"

#include <memory>
#include <stdexcept>

#include "net/listen_address.h"
#include "net/stop_signals.h"
#include "serve/hart_ip_server.h"

namespace gnx::tools {

namespace {

// Without --json nothing more is printed: the address is already on standard output and the counts
// on standard error.
void PrintNothing(std::ostream&, const Json&, const std::string&) {}

}  // namespace

void DeclareDevice(CLI::App& sub, Arguments& a) {
  // Exactly one subcommand under `device`, so `device` alone is a usage error.
  sub.require_subcommand(1, 1);
  CLI::App* serve = sub.add_subcommand("serve", "Serve the simulated transmitter over HART-IP");
  serve
      ->add_option("--hart-ip", a.hartIp,
                   "ADDRESS:PORT ([IPV6]:PORT) to listen on, UDP and TCP (port 0: a free port)")
      ->type_name("ADDRESS:PORT")
      ->capture_default_str();
  serve->add_option("--max-sessions", a.maxSessions, "Sessions open at once")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
}

Answer RunDevice(const Subcommand&, const Invocation& call) {
  const Arguments& a = call.args;
  // --connect defaults to "sim"; any other value asks for a link, and the serving device has none.
  if (call.options.connect != "sim") throw UsageError("device serve takes no --connect");
  if (call.options.offline) throw UsageError("device serve is the device: it takes no --offline");
  ServeOptions options;
  try {
    options.address = ParseHostPort(a.hartIp);
    if (NamesWildcard(options.address.host)) {
      throw std::invalid_argument("'" + options.address.host +
                                  "' is a wildcard (every address of this machine)");
    }
  } catch (const std::invalid_argument& e) {
    // Parse errors and the wildcard refusal both arrive here, so every bad --hart-ip reads
    // "--hart-ip <reason>".
    throw UsageError(std::string("--hart-ip ") + e.what());
  }
  // The CLI::Range check keeps maxSessions in 1..256, so the cast never sees a negative value.
  options.maxSessions = static_cast<std::size_t>(a.maxSessions);
  options.afterRequest = call.keepDevice;
  // capture owns the writer and options.capture only borrows it; server is declared later inside
  // the try, so it is destroyed first.
  std::unique_ptr<PcapWriter> capture;
  try {
    if (!call.options.capture.empty()) {
      capture = std::make_unique<PcapWriter>(call.options.capture);
      options.capture = capture.get();
    }
    // SIGINT and SIGTERM end the serving loop (not the process) while it runs.
    StopRequest stop;
    // The signal handling is in place before the server exists and before Run blocks.
    StopSignals signals(stop);
    // The call's transmitter: --device-state loads it before and keeps it
    // after every request that changed it.
    HartIpServer server(call.device, options, call.err);
    // std::endl flushes, so a script reading standard output gets the URI before Run blocks.
    call.out << "hart-ip://" << server.Bound() << std::endl;
    call.err << "hart-ip: serving the simulated transmitter on " << server.Bound()
             << " (UDP and TCP); stop with Ctrl-C" << std::endl;
    server.Run(stop);
    call.err << "hart-ip: stopped after " << server.SessionsServed() << " sessions, "
             << server.RequestsServed() << " requests" << std::endl;
    Json j;
    j["address"] = server.Bound();
    j["sessions"] = server.SessionsServed();
    j["requests"] = server.RequestsServed();
    return {std::move(j), 0, PrintNothing};
  } catch (const UsageError&) {
    throw;
  } catch (const std::runtime_error& e) {
    // Runtime errors from the capture writer or the server become usage errors with their own
    // message.
    throw UsageError(e.what());
  }
}

}  // namespace gnx::tools
