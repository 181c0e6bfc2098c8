// The transmitter's data outside the parameter index: identity, revisions,
// addressing, texts, burst settings, sensor and output data, the status bytes.
// Named by the variables that describe them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "device/parameter_table.h"

namespace gnx::device {

struct UniversalRow {
  std::string_view name;
  WireType wire;
  Factory factory;
  Length length;
  // A parameter that holds the same value: the universal name is then only
  // another name for that parameter, with one store for both.
  std::string_view sharedWith;
};

// The universal data, in the order of `Universal`.
enum class Universal : std::size_t {
  kManufacturerId,
  kDeviceType,
  kRequestPreambles,
  kUniversalRevision,
  kTransmitterRevision,
  kSoftwareRevision,
  kHardwareRevision,
  kPhysicalSignalingCode,
  kDeviceFlags,
  kDeviceId,
  kPollingAddress,
  kResponsePreambles,
  kBurstCommandNumber,
  kBurstModeSelect,
  kTag,
  kMessage,
  kDescriptor,
  kDate,
  kFinalAssemblyNumber,
  kSensorSerialNumber,
  kSensorUpperLimit,
  kSensorLowerLimit,
  kSensorMinimumSpan,
  kOutputTransferFunction,
  kWriteProtect,
  kPrivateLabelDistributor,
  kDummyFloat,
  kPercentRange,
  kFormat,
  kXmtrSpecificStatus0,
  kXmtrSpecificStatus1,
  kXmtrSpecificStatus2,
  kXmtrSpecificStatus3,
  kXmtrSpecificStatus4,
  kXmtrSpecificStatus5,
  kCount
};

std::span<const UniversalRow> UniversalRows();
std::optional<Universal> UniversalOfName(std::string_view name);

}  // namespace gnx::device
