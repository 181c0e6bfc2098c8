#include "tests/fuzz/host/fault_wire.h"

#include "hart/frame.h"

namespace gnx::fuzz {

namespace {

constexpr std::uint8_t kBusyCode = 32;
constexpr std::uint8_t kCommErrorBit = 0x80;
constexpr int kFaultKinds = 7;  // kDrop to kGarble

// A reply to `request` with the two status bytes and no data, as a device
// (or, for a communication error, the device's receiver) sends it.
std::vector<std::uint8_t> StatusReply(const hart::Frame& request, std::uint8_t first,
                                      std::uint8_t device_status) {
  hart::Frame reply = request;
  reply.kind = hart::FrameKind::kReply;
  reply.responseCode = first;
  reply.deviceStatus = device_status;
  reply.data.clear();
  return hart::EncodeFrame(reply);
}

}  // namespace

std::vector<std::uint8_t> FaultWire::Exchange(std::span<const std::uint8_t> request) {
  InjectedFault injected;
  const hart::Frame frame = hart::DecodeFrame(request);  // the host's own request reads
  injected.command = frame.command;
  const std::uint8_t choice = input_.Next();
  if (choice >= 0x80) injected.fault = static_cast<Fault>(1 + (choice & 0x7F) % kFaultKinds);
  std::vector<std::uint8_t> reply;
  switch (injected.fault) {
    case Fault::kNone:
      reply = device_.Handle(request);
      break;
    case Fault::kDrop:
      break;
    case Fault::kLoseReply:
      device_.Handle(request);
      break;
    case Fault::kBusy:
      injected.code = kBusyCode;
      reply = StatusReply(frame, injected.code, device_.DeviceStatus());
      break;
    case Fault::kErrorCode:
      injected.code = static_cast<std::uint8_t>(1 + input_.Next() % 0x7F);  // 0 is no error
      reply = StatusReply(frame, injected.code, device_.DeviceStatus());
      break;
    case Fault::kCommError:
      injected.code = kCommErrorBit | (input_.Next() & 0x7F);
      reply = StatusReply(frame, injected.code, 0);
      break;
    case Fault::kTruncate: {
      reply = device_.Handle(request);
      const std::uint8_t keep = input_.Next();
      if (!reply.empty()) reply.resize(keep % reply.size());
      break;
    }
    case Fault::kGarble: {
      reply = device_.Handle(request);
      const std::uint8_t at = input_.Next();
      const std::uint8_t flip = input_.Next() | 1;  // never zero: the byte changes
      if (!reply.empty()) reply[at % reply.size()] ^= flip;
      break;
    }
  }
  log_.push_back(injected);
  return reply;
}

}  // namespace gnx::fuzz
