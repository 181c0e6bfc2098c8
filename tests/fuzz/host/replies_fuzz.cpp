// Fuzz target: replies decoded into the host's variables. The HART master
// connects to the simulated transmitter, then sends commands the input picks
// (any command of the description, any transaction number) and gets back
// what the input makes of the reply: raw bytes, or a reply frame for the
// request with the input's status bytes and data. A reply the master does not
// take (no reply, a frame that cannot be read or is no reply to the request,
// a communication error, a success whose data do not fit) changes no value
// of the host; the request is always a readable request to the device.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "device/transmitter.h"
#include "hart/frame.h"
#include "host/command_def.h"
#include "host/host_error.h"
#include "link/device_wire.h"
#include "refhost/hart_master.h"
#include "server/registry.h"
#include "tests/fuzz/host/fuzz_host.h"

namespace {

using namespace gnx;

std::vector<std::int32_t> CommandNumbers(refhost::RefHost& host) {
  std::vector<std::int32_t> out;
  for (auto name : server::CommandNames()) {
    auto def = std::dynamic_pointer_cast<host::CommandDef>(
        host.kernel->Build(std::string(name), host::kind::kCommand));
    if (def) out.push_back(def->Number());
  }
  return out;
}

std::vector<std::uint8_t> MadeReply(const hart::Frame& request, fuzz::InputBytes& input) {
  const std::uint8_t shape = input.Next();
  if ((shape & 3) == 0) {
    const auto raw = input.Take(input.Next());
    return {raw.begin(), raw.end()};
  }
  hart::Frame reply = request;
  reply.kind = hart::FrameKind::kReply;
  reply.responseCode = (shape & 4) != 0 ? input.Next() : 0;
  reply.deviceStatus = (shape & 8) != 0 ? input.Next() : 0;
  const auto data = input.Take(input.Next() % 254);
  reply.data.assign(data.begin(), data.end());
  return hart::EncodeFrame(reply, 2 + shape % 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(std::span<const std::uint8_t>(data, size));
  auto& host = fuzz::FreshHost();
  static const auto numbers = CommandNumbers(host);
  device::Transmitter device;
  bool connecting = true;
  hart::Frame request;
  refhost::HartMaster master(host, [&](std::span<const std::uint8_t> bytes) {
    if (connecting) return device.Handle(bytes);
    request = hart::DecodeFrame(bytes);
    fuzz::Require(request.kind == hart::FrameKind::kRequest && request.longAddress &&
                      request.deviceId == device.DeviceId(),
                  "a request that is not addressed to the device");
    return MadeReply(request, input);
  });
  fuzz::Require(master.Connect().replied, "the transmitter did not answer command 0");
  connecting = false;
  refhost::KernelValues values(*host.kernel);
  for (int sends = 0; sends < 8 && !input.Empty(); ++sends) {
    const std::int32_t command = numbers[input.Next() % numbers.size()];
    const std::uint8_t t = input.Next();
    const auto transaction = t < 0x80 ? std::nullopt : std::optional<std::int32_t>(t & 7);
    const auto before = host.kernel->Values();
    try {
      master.Send(command, transaction, values);
    } catch (const host::HostError&) {
      continue;  // a transaction the command does not have, a request that cannot be built
    }
    const auto& e = master.Exchanges().back();
    fuzz::Require(request.command == command, "the request carries another command");
    const bool taken = e.outcome.replied && e.outcome.commStatus == 0 && e.problem.empty();
    if (!taken) {
      std::string changed;
      for (const auto& [name, value] : host.kernel->Values()) {
        const auto was = before.find(name);
        // A NaN the device once sent is the same NaN still.
        const bool same = was != before.end() &&
                          (was->second == value ||
                           (was->second.IsReal() && value.IsReal() &&
                            std::isnan(value.AsNumber()) && std::isnan(was->second.AsNumber())));
        if (!same) changed += " " + name;
      }
      fuzz::Require(changed.empty(), "command " + std::to_string(command) +
                                         ": a reply not taken changed" + changed + " (" +
                                         e.problem + ")");
    }
  }
  return 0;
}
