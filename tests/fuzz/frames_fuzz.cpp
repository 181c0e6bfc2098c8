// Fuzz target: the transmitter's frame handler. An input is one request
// frame; the custom mutator keeps most inputs well-formed, addressed frames
// (the device's own long address, the broadcast address for command 11, a
// polling address, now and then another device's) with the commands the
// device knows, so the runs get past the parity byte to the handlers. One
// mutation in eight works on the raw bytes, so broken frames keep coming too.
//
// The checks: a reply is a reply frame for the request's command, on the
// address the request used (for a broadcast, the device's own); the device
// answers nothing but requests.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "device/transmitter.h"
#include "hart/frame.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

using namespace gnx;

void Require(bool holds) {
  if (!holds) std::abort();
}

const device::Transmitter& Factory() {
  static const device::Transmitter t;
  return t;
}

void CheckReply(const hart::Frame& request, std::span<const std::uint8_t> reply,
                const device::Transmitter& device) {
  if (reply.empty()) return;
  Require(request.kind == hart::FrameKind::kRequest);
  const hart::Frame answer = hart::DecodeFrame(reply);  // throws (and fails) if unreadable
  Require(answer.kind == hart::FrameKind::kReply);
  Require(answer.command == request.command);
  Require(answer.longAddress == request.longAddress);
  Require(answer.primaryMaster == request.primaryMaster);
  if (answer.longAddress) {
    Require(answer.manufacturerId == (device.ManufacturerId() & 0x3F));
    Require(answer.deviceType == device.DeviceType() && answer.deviceId == device.DeviceId());
  } else {
    Require(answer.pollingAddress == request.pollingAddress);
  }
}

// The frame on a factory-fresh device, then on one the user has unlocked, so
// the writes get past the lock.
void Run(std::span<const std::uint8_t> bytes) {
  hart::Frame request;
  bool readable = true;
  try {
    request = hart::DecodeFrame(bytes);
  } catch (const hart::FrameError&) {
    readable = false;
  }
  for (const bool unlocked : {false, true}) {
    device::Transmitter t;
    if (unlocked) {
      const std::uint8_t code[] = {0x00, 0x00, 0x02, 0x92};  // index 0, code 658
      t.Execute(175, code);
    }
    const auto reply = t.Handle(bytes);
    Require(readable || reply.empty());
    if (readable) CheckReply(request, reply, t);
  }
}

constexpr std::uint8_t kCommands[] = {0,  1,  2,  3,  6,  11, 12, 13, 14,  15,  16,  17,  18,
                                      19, 34, 38, 40, 42, 44, 48, 59, 108, 109, 142, 174, 175};

// A frame from any bytes: what decodes is kept, the rest starts from a
// request to the device.
hart::Frame FrameOf(std::span<const std::uint8_t> bytes) {
  try {
    return hart::DecodeFrame(bytes);
  } catch (const hart::FrameError&) {
  }
  hart::Frame f;
  f.longAddress = true;
  f.manufacturerId = Factory().ManufacturerId() & 0x3F;
  f.deviceType = Factory().DeviceType();
  f.deviceId = Factory().DeviceId();
  f.command = bytes.empty() ? 0 : kCommands[bytes[0] % std::size(kCommands)];
  return f;
}

void MutateAddress(hart::Frame& f, std::minstd_rand& rng) {
  switch (rng() % 5) {
    case 0:  // the device's own long address
      f.longAddress = true;
      f.manufacturerId = Factory().ManufacturerId() & 0x3F;
      f.deviceType = Factory().DeviceType();
      f.deviceId = Factory().DeviceId();
      break;
    case 1:  // the broadcast address
      f.longAddress = true;
      f.manufacturerId = 0;
      f.deviceType = 0;
      f.deviceId = {};
      if (rng() % 2 == 0) f.command = 11;
      break;
    case 2:  // a polling address, mostly the device's
      f.longAddress = false;
      f.pollingAddress = rng() % 4 == 0 ? rng() % 64 : Factory().PollingAddress();
      break;
    case 3:  // one byte of the long address changed: another device
      f.longAddress = true;
      f.deviceId[rng() % 3] ^= static_cast<std::uint8_t>(1 + rng() % 255);
      break;
    default:
      f.primaryMaster = !f.primaryMaster;
      f.burstMode = rng() % 2 == 0;
      break;
  }
}

void MutateData(hart::Frame& f, std::minstd_rand& rng) {
  std::vector<std::uint8_t> data = f.data;
  const std::size_t room = 255;
  if (rng() % 4 == 0) data.resize(rng() % 40);
  data.resize(std::max<std::size_t>(data.size(), 1));
  const std::size_t n = data.size();
  data.resize(room);
  data.resize(LLVMFuzzerMutate(data.data(), n, room));
  f.data = std::move(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(std::span<const std::uint8_t>(data, size));
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 8 == 0) return LLVMFuzzerMutate(data, size, max_size);
  hart::Frame f = FrameOf(std::span<const std::uint8_t>(data, size));
  f.kind = rng() % 32 == 0 ? hart::FrameKind::kReply : hart::FrameKind::kRequest;
  switch (rng() % 4) {
    case 0:
      MutateAddress(f, rng);
      break;
    case 1:
      f.command = rng() % 8 == 0 ? static_cast<std::uint8_t>(rng())
                                 : kCommands[rng() % std::size(kCommands)];
      break;
    default:
      MutateData(f, rng);
      break;
  }
  if (f.kind == hart::FrameKind::kReply && f.data.size() > 253) f.data.resize(253);
  const std::size_t preambles = 2 + rng() % 19;
  const auto out = hart::EncodeFrame(f, preambles);
  if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}
