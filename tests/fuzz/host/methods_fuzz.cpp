// Fuzz target: method runs and how they react to what their sends come back
// with. The input picks a method of the description, sets up to three of the
// host's integer values, answers the prompts (yes or abort) and drives the
// fault wire in front of the simulated transmitter. The checks: the run ends
// (a bounded number of built-in calls) without any error but the refusal of a
// request that cannot carry a value the input set; once a send of the method ended it (result 1),
// the method neither sends nor saves again; an aborted run made nothing permanent after that send.
#include <string>

#include "host/host_error.h"
#include "server/registry.h"
#include "session/host_session.h"
#include "tests/fuzz/host/fault_wire.h"
#include "tests/fuzz/host/fuzz_host.h"

namespace {

using namespace gnx;

bool IsSend(const refhost::BuiltinCall& call) {
  return call.fn == "SendCommand" || call.fn == "SendTransaction" || call.fn == "SendWithStatus";
}

bool Aborting(const refhost::BuiltinCall& call) {
  const auto* v = std::get_if<host::VarValue>(&call.result);
  return v != nullptr && v->IsInteger() && v->AsInteger() == refhost::send_result::kAborted;
}

void SetValues(refhost::RefHost& host, fuzz::InputBytes& input) {
  const auto names = server::VariableNames();
  for (int n = input.Next() % 4; n > 0; --n) {
    const std::string name(names[input.Number(2) % names.size()]);
    const auto value = static_cast<std::int32_t>(input.Number(4));
    if (host.kernel->Value(name).IsInteger()) host.kernel->SetValue(name, std::int64_t{value});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(std::span<const std::uint8_t>(data, size));
  const auto methods = server::MethodNames();
  const std::string method(methods[input.Number(2) % methods.size()]);
  device::Transmitter device;
  if ((input.Next() & 1) != 0) device.SetValue("parOperationCode", 658);
  auto& host = fuzz::FreshHost();
  SetValues(host, input);
  fuzz::FaultWire wire(device, input);
  refhost::HostSession session(host, wire.Wire());
  session.Methods().SetMostCalls(20000);
  session.Methods().SetAsk([&input](const std::string&) {
    return input.Next() % 8 == 7 ? refhost::PromptAnswer::kAbort : refhost::PromptAnswer::kYes;
  });
  refhost::RunRecord record;
  try {
    session.Connect(0);
    record = session.RunMethod(method);
  } catch (const host::HostError& e) {
    // The one host error a send may raise here: a value the input set raw
    // that its field cannot carry is refused, never sent as another value.
    const std::string what = e.what();
    fuzz::Require(what.find("cannot be built") != std::string::npos &&
                      what.find("does not fit") != std::string::npos,
                  method + " ended with a host error: " + what);
  }
  bool ended = false;
  for (const auto& call : record.calls) {
    if (call.method != method) continue;
    if (ended) {
      fuzz::Require(!IsSend(call), method + " sent after a send ended it");
      fuzz::Require(call.fn != "SaveValues", method + " saved after a send ended it");
    }
    if (IsSend(call) && Aborting(call)) ended = true;
  }
  if (ended)
    fuzz::Require(record.aborted, method + ": a send ended it, yet the run is not aborted");
  return 0;
}
