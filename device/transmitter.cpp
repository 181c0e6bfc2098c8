#include "device/transmitter.h"

#include <algorithm>

#include "device/command_handlers.h"
#include "hart/frame.h"

namespace gnx::device {

namespace {

struct CommandRow {
  std::uint8_t number;
  Handler handler;
};

constexpr CommandRow kCommands[] = {
    {0, ReadUniqueIdentifier},
    {1, ReadPrimaryVariable},
    {2, ReadCurrentAndPercent},
    {3, ReadDynamicVariables},
    {6, WritePollingAddress},
    {11, ReadUniqueIdentifierWithTag},
    {12, ReadMessage},
    {13, ReadTagDescriptorDate},
    {14, ReadSensorInfo},
    {15, ReadOutputInfo},
    {16, ReadFinalAssemblyNumber},
    {17, WriteMessage},
    {18, WriteTagDescriptorDate},
    {19, WriteFinalAssemblyNumber},
    {34, WriteDamping},
    {38, ResetConfigurationChanged},
    {40, FixedCurrentMode},
    {42, MasterReset},
    {44, WritePvUnits},
    {48, ReadAdditionalStatus},
    {59, WriteResponsePreambles},
    {108, WriteBurstCommand},
    {109, BurstModeControl},
    {142, ReadDisplayFormat},
    {174, ReadIndexParameter},
    {175, WriteIndexParameter},
};

// Command 11 goes to every device: the long broadcast address.
bool Broadcast(const hart::Frame& f) {
  return (f.manufacturerId & 0x3F) == 0 && f.deviceType == 0 &&
         f.deviceId == std::array<std::uint8_t, 3>{};
}

}  // namespace

Handler HandlerOf(std::uint8_t command) {
  for (const auto& row : kCommands) {
    if (row.number == command) return row.handler;
  }
  return nullptr;
}

Transmitter::Transmitter() = default;

std::optional<Answer> Transmitter::Execute(std::uint8_t command,
                                           std::span<const std::uint8_t> data) {
  Outcome outcome{rc::kNotImplemented, {}};
  if (const Handler handler = HandlerOf(command)) {
    auto handled = handler(state_, data);
    if (!handled) return std::nullopt;
    outcome = std::move(*handled);
  }
  Answer answer{outcome.code, state_.StatusByte(), std::move(outcome.data)};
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
  return hart::EncodeFrame(out, static_cast<std::size_t>(preambles));
}

std::optional<hart::DataValue> Transmitter::Value(std::string_view name) const {
  const auto slot = DeviceState::Find(name);
  if (!slot) return std::nullopt;
  return state_.Shown(*slot);
}

bool Transmitter::SetValue(std::string_view name, const hart::DataValue& value) {
  const auto slot = DeviceState::Find(name);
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
  const auto id = state_.Get(Universal::kDeviceId).AsInteger();
  return {static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 8),
          static_cast<std::uint8_t>(id)};
}

std::uint8_t Transmitter::PollingAddress() const {
  return static_cast<std::uint8_t>(state_.Get(Universal::kPollingAddress).AsInteger());
}

std::uint8_t Transmitter::DeviceStatus() const { return state_.StatusByte(); }

}  // namespace gnx::device
