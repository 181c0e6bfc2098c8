// The transmitter's command set as data: each command's reply fields and the
// action before the reply. A write of universal data reads its request by
// the fields its reply echoes.
#include "device/command_handlers.h"

namespace gnx::device {
namespace {

using U = Universal;

// Command 0 (and 11): expansion code 254, identity and revisions; the
// hardware revision in the upper five bits of a byte whose lower three carry
// the physical signaling code.
constexpr DataField kIdentity[] = {
    Const(254),
    Univ(U::kManufacturerId),
    Univ(U::kDeviceType),
    Univ(U::kRequestPreambles),
    Univ(U::kUniversalRevision),
    Univ(U::kTransmitterRevision),
    Univ(U::kSoftwareRevision),
    Univ(U::kHardwareRevision, 0xF8),
    Univ(U::kPhysicalSignalingCode, 0x07),
    Univ(U::kDeviceFlags),
    Univ(U::kDeviceId),
};
constexpr DataField kPrimaryVariable[] = {Param(param::kCustomerUnit),
                                          Param(param::kMeasuredValue)};
constexpr DataField kCurrentAndPercent[] = {Param(param::kCurrentOutput), Univ(U::kPercentRange)};
constexpr DataField kDynamicVariables[] = {
    Param(param::kCurrentOutput), Param(param::kCustomerUnit), Param(param::kMeasuredValue)};
constexpr DataField kPollingAddress[] = {Univ(U::kPollingAddress)};
constexpr DataField kMessage[] = {Univ(U::kMessage)};
constexpr DataField kTagDescriptorDate[] = {Univ(U::kTag), Univ(U::kDescriptor), Univ(U::kDate)};
constexpr DataField kSensorInfo[] = {
    Univ(U::kSensorSerialNumber), Param(param::kDistanceUnit), Univ(U::kSensorUpperLimit),
    Univ(U::kSensorLowerLimit),   Univ(U::kSensorMinimumSpan),
};
constexpr DataField kOutputInfo[] = {
    Param(param::kOutputOnAlarm),
    Univ(U::kOutputTransferFunction),
    Param(param::kCustomerUnit),
    Univ(U::kDummyFloat),  // upper range value
    Univ(U::kDummyFloat),  // lower range value
    Param(param::kOutputDamping),
    Univ(U::kWriteProtect),
    Univ(U::kPrivateLabelDistributor),
};
constexpr DataField kFinalAssemblyNumber[] = {Univ(U::kFinalAssemblyNumber)};
constexpr DataField kDamping[] = {Param(param::kOutputDamping)};
constexpr DataField kLoopCurrent[] = {Param(param::kCurrentOutput)};
constexpr DataField kPvUnits[] = {Param(param::kCustomerUnit)};
constexpr DataField kAdditionalStatus[] = {
    Univ(U::kXmtrSpecificStatus0), Univ(U::kXmtrSpecificStatus1), Univ(U::kXmtrSpecificStatus2),
    Univ(U::kXmtrSpecificStatus3), Univ(U::kXmtrSpecificStatus4), Univ(U::kXmtrSpecificStatus5),
};
constexpr DataField kResponsePreambles[] = {Univ(U::kResponsePreambles)};
constexpr DataField kBurstCommand[] = {Univ(U::kBurstCommandNumber)};
constexpr DataField kBurstMode[] = {Univ(U::kBurstModeSelect)};
constexpr DataField kDisplayFormat[] = {Echo(0), Univ(U::kFormat)};
constexpr DataField kIndexed[] = {IndexedParam()};

// The action of a write of universal data: the request carries `kFields`.
template <const auto& kFields>
Code Store(DeviceState& s, Request r) {
  return StoreFields(s, r, kFields);
}

constexpr Command kCommands[] = {
    {0, kIdentity},
    {1, kPrimaryVariable},
    {2, kCurrentAndPercent},
    {3, kDynamicVariables},
    {6, kPollingAddress, WritePollingAddress},
    {11, kIdentity, MatchTag},
    {12, kMessage},
    {13, kTagDescriptorDate},
    {14, kSensorInfo},
    {15, kOutputInfo},
    {16, kFinalAssemblyNumber},
    {17, kMessage, Store<kMessage>},
    {18, kTagDescriptorDate, Store<kTagDescriptorDate>},
    {19, kFinalAssemblyNumber, Store<kFinalAssemblyNumber>},
    {34, kDamping, WriteDamping},
    {38, {}, ResetConfigurationChanged},
    {40, kLoopCurrent, FixedCurrentMode},
    {42, {}, MasterReset},
    {44, kPvUnits, WritePvUnits},
    {48, kAdditionalStatus},
    {59, kResponsePreambles, WriteResponsePreambles},
    {108, kBurstCommand, WriteBurstCommand},
    {109, kBurstMode, BurstModeControl},
    {142, kDisplayFormat, SelectDisplayFormat},
    {174, kIndexed, SelectIndexParameter},
    {175, kIndexed, WriteIndexParameter},
};

}  // namespace

const Command* CommandOf(std::uint8_t number) {
  for (const auto& command : kCommands) {
    if (command.number == number) return &command;
  }
  return nullptr;
}

}  // namespace gnx::device
