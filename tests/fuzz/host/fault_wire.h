// A wire to the simulated transmitter that injects a fault, chosen by the
// fuzz input, at each exchange: one input byte per exchange decides, and a
// second one gives the fault its code, length or position. When the input
// runs out every exchange passes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "device/transmitter.h"
#include "refhost/hart_master.h"
#include "tests/fuzz/host/fuzz_host.h"

namespace gnx::fuzz {

enum class Fault : std::uint8_t {
  kNone,       // the device answers
  kDrop,       // the request never reaches the device: no reply
  kLoseReply,  // the device acts on the request; its reply is lost
  kBusy,       // response code 32 (busy), the device not reached
  kErrorCode,  // another response code, the device not reached
  kCommError,  // a communication error (first status byte bit 7), the device not reached
  kTruncate,   // the device's reply cut short
  kGarble,     // one byte of the device's reply changed
};

struct InjectedFault {
  Fault fault = Fault::kNone;
  std::uint8_t command = 0;
  std::uint8_t code = 0;  // kBusy, kErrorCode, kCommError: the first status byte sent
};

class FaultWire {
 public:
  FaultWire(device::Transmitter& device, InputBytes& input) : device_(device), input_(input) {}

  // The wire; it refers to this object, which must outlive it.
  refhost::Wire Wire() {
    return [this](std::span<const std::uint8_t> request) { return Exchange(request); };
  }
  std::vector<std::uint8_t> Exchange(std::span<const std::uint8_t> request);

  // Every exchange so far, in order, with the fault it got.
  const std::vector<InjectedFault>& Log() const { return log_; }

 private:
  device::Transmitter& device_;
  InputBytes& input_;
  std::vector<InjectedFault> log_;
};

}  // namespace gnx::fuzz
