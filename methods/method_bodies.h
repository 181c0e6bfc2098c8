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

// The variable that selects the device parameter of the indexed commands,
// those commands and their transactions: by parameter index, and by table
// point of the linearisation table.
inline constexpr const char* kArrayIndex = "variable_array_index";
inline constexpr std::int32_t kReadIndexed = 174;
inline constexpr std::int32_t kWriteIndexed = 175;
inline constexpr std::int32_t kByIndex = 1;
inline constexpr std::int32_t kTablePointTransaction = 2;

// The linearisation table: its 32 points by parameter index, the variable
// that selects a point, and the status and progress the view is told.
inline constexpr std::int16_t kFirstPoint = 212;
inline constexpr std::int16_t kLastPoint = 243;
inline constexpr const char* kTablePoint = "Lin2index";
inline constexpr const char* kStatus = "StatusCallback_StdLin";
inline constexpr const char* kProgress = "ProgressCallback_StdLin";

inline constexpr const char* kMode = "parLevelUllageMode";
inline constexpr const char* kLinearisation = "parLinearisation";
inline constexpr std::int16_t kIndexLinearisation = 55;
// The linearisation value that opens the table for entry.
inline constexpr std::int16_t kManualLinearisation = 241;

}  // namespace gnx::methods
