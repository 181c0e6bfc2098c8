/*
 * Turns request frames into reply frames for the simulated transmitter. Handle decodes a frame and
 * drops it unless it is a request for this device: its long address, the long broadcast address
 * with command 11, or its polling address. It then passes command and data to Execute, which runs
 * the command's action against the shared DeviceState and, on success, encodes the command's reply
 * fields. The identity accessors read universal data from that same state, so a written polling
 * address or preamble count governs the next frame. Value, SetValue and Values read and write
 * shown values directly, with no command in between.
 */
#include "device/transmitter.h"

#include <algorithm>

#include "device/command_handlers.h"
#include "hart/frame.h"

namespace gnx::device {

namespace {

// Command 11 goes to every device: the long broadcast address.
bool Broadcast(const hart::Frame& f) {
  // Only the low six bits of the manufacturer ID count, as in Handle's own-address check. Device
  // type and all three id bytes must be zero.
  return (f.manufacturerId & 0x3F) == 0 && f.deviceType == 0 &&
         f.deviceId == std::array<std::uint8_t, 3>{};
}

}  // namespace

Transmitter::Transmitter() = default;

std::optional<Answer> Transmitter::Execute(std::uint8_t command,
                                           std::span<const std::uint8_t> data) {
  // A command number that CommandOf does not know is still answered: "not implemented", the status
  // byte, and no data.
  Answer answer{rc::kNotImplemented, 0, {}};
  if (const Command* c = CommandOf(command)) {
    // A command with no action simply succeeds. An action that returns an empty Code (MatchTag
    // does for another tag) means silence: Execute returns nothing, and the cold-start countdown
    // is left as it was.
    const Code code = c->action ? c->action(state_, data) : Code(rc::kSuccess);
    if (!code) return std::nullopt;
    answer.responseCode = *code;
    // Reply fields go out only on success; an error code is sent with empty data.
    if (*code == rc::kSuccess) PutFields(answer.data, state_, data, c->reply);
  }
  // The status byte is read after the action, so it already shows what this command changed.
  answer.deviceStatus = state_.StatusByte();
  // Each answered command uses up one cold-start reply, and the count stops at zero.
  if (state_.coldStartReplies > 0) --state_.coldStartReplies;
  return answer;
}

std::vector<std::uint8_t> Transmitter::Handle(std::span<const std::uint8_t> request) {
  hart::Frame in;
  try {
    in = hart::DecodeFrame(request);
  } catch (const hart::FrameError&) {
    return {};
  }
  if (in.kind != hart::FrameKind::kRequest) return {};
  if (in.longAddress) {
    // A long-addressed frame that is not for this device passes only as command 11 to the
    // broadcast address; MatchTag then decides by the tag.
    const bool own = (in.manufacturerId & 0x3F) == (ManufacturerId() & 0x3F) &&
                     in.deviceType == DeviceType() && in.deviceId == DeviceId();
    if (!own && !(in.command == 11 && Broadcast(in))) return {};
  } else if (in.pollingAddress != PollingAddress()) {
    return {};  // a device answers its own polling address only
  }
  auto answer = Execute(in.command, in.data);
  if (!answer) return {};
  hart::Frame out;
  out.kind = hart::FrameKind::kReply;
  out.longAddress = in.longAddress;
  out.primaryMaster = in.primaryMaster;
  // The burst bit is set only when burst mode select is exactly 1.
  out.burstMode = state_.Get(Universal::kBurstModeSelect).AsInteger() == 1;
  out.pollingAddress = in.pollingAddress;
  out.manufacturerId = ManufacturerId() & 0x3F;
  out.deviceType = DeviceType();
  out.deviceId = DeviceId();
  out.command = in.command;
  out.responseCode = answer->responseCode;
  out.deviceStatus = answer->deviceStatus;
  out.data = std::move(answer->data);
  // Whatever was stored as the preamble count, the reply stays a HART frame.
  const auto preambles =
      std::clamp<std::int64_t>(state_.Get(Universal::kResponsePreambles).AsInteger(), 2, 20);
  // For example, a stored count of 0 sends 2 preambles and 255 sends 20.
  return hart::EncodeFrame(out, static_cast<std::size_t>(preambles));
}

std::optional<hart::DataValue> Transmitter::Value(std::string_view name) const {
  // An unknown name gives nothing. A known one is returned through Shown, in the unit it is shown
  // in.
  const auto slot = DeviceState::Find(name);
  if (!slot) return std::nullopt;
  return state_.Shown(*slot);
}

bool Transmitter::SetValue(std::string_view name, const hart::DataValue& value) {
  const auto slot = DeviceState::Find(name);
  // Fits rejects a value of the wrong kind before anything is stored.
  if (!slot || !DeviceState::Fits(*slot, value)) return false;
  state_.SetShown(*slot, value);
  return true;
}

std::vector<std::pair<std::string, hart::DataValue>> Transmitter::Values() const {
  std::vector<std::pair<std::string, hart::DataValue>> out;
  for (const auto& [name, slot] : DeviceState::Named()) out.emplace_back(name, state_.Shown(slot));
  return out;
}

std::uint8_t Transmitter::ManufacturerId() const {
  return static_cast<std::uint8_t>(state_.Get(Universal::kManufacturerId).AsInteger());
}

std::uint8_t Transmitter::DeviceType() const {
  return static_cast<std::uint8_t>(state_.Get(Universal::kDeviceType).AsInteger());
}

std::array<std::uint8_t, 3> Transmitter::DeviceId() const {
  // The id is kept as one integer; the factory 0x012345 goes out as 0x01, 0x23, 0x45.
  const auto id = state_.Get(Universal::kDeviceId).AsInteger();
  return {static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 8),
          static_cast<std::uint8_t>(id)};
}

std::uint8_t Transmitter::PollingAddress() const {
  return static_cast<std::uint8_t>(state_.Get(Universal::kPollingAddress).AsInteger());
}

std::uint8_t Transmitter::DeviceStatus() const { return state_.StatusByte(); }

}  // namespace gnx::device
