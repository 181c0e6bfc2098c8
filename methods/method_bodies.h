// The method bodies of each family, by registered method name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/builders.h"

namespace gnx::methods {

struct BodyEntry {
  std::string_view name;
  void (*body)(const common::MethodRun& run);
};

// Upload and download hooks the host calls by name.
std::span<const BodyEntry> TransferHookBodies();
// Device actions: flag reset, restart, re-reads.
std::span<const BodyEntry> DeviceActionBodies();
// Edit and read actions of variables.
std::span<const BodyEntry> EditActionBodies();
// Linearisation table transfer and its abort methods.
std::span<const BodyEntry> TableTransferBodies();

// The variable that selects the device parameter of the indexed commands, and
// those commands.
inline constexpr const char* kArrayIndex = "variable_array_index";
inline constexpr std::int32_t kReadIndexed = 174;
inline constexpr std::int32_t kWriteIndexed = 175;

}  // namespace gnx::methods
