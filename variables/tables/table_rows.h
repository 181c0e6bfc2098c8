// The rows of the sixteen standard enumeration tables, one accessor per table.
// The rows live in one data file per family of tables; each accessor returns
// them in the order the host receives them.
#pragma once

#include <span>
#include <string_view>

#include "variables/var_steps.h"

namespace gnx::variables::tables {

// The texts of the four reserved codes, the same in every table that has them.
inline constexpr std::string_view kNotUsedText =
    "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai";
inline constexpr std::string_view kNoneText = "None|fr|Néant|de|Kein|kt|nasi";
inline constexpr std::string_view kUnknownText = "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn";
inline constexpr std::string_view kSpecialText = "Spcl|fr|Spécial|de|Sonder|kt|supesyaru";

// Codes 250 to 253, without help, as the last rows of a table.
inline constexpr Entry kNotUsed{250, kNotUsedText};
inline constexpr Entry kNone{251, kNoneText};
inline constexpr Entry kUnknown{252, kUnknownText};
inline constexpr Entry kSpecial{253, kSpecialText};

// units_table.cpp
std::span<const Entry> UnitsCodeRows();

// material_table.cpp
std::span<const Entry> MaterialCodeRows();

// company_table.cpp
std::span<const Entry> CompanyIdentificationCodeRows();

// code_tables.cpp: the small tables of the common codes.
std::span<const Entry> TransferFunctionCodeRows();
std::span<const Entry> AlarmSelectionCodeRows();
std::span<const Entry> WriteProtectCodeRows();
std::span<const Entry> BurstModeControlCodeRows();
std::span<const Entry> PhysicalSignalingCodesRows();
std::span<const Entry> FlagAssignmentRows();
std::span<const Entry> OperatingModeCodeRows();
std::span<const Entry> AnalogOutputNumbersCodeRows();

// model_tables.cpp: device type and model codes.
std::span<const Entry> UniqueDeviceTypeCodeRows();
std::span<const Entry> RosemountModelCodeRows();
std::span<const Entry> RosemountAnalyticalModelCodeRows();
std::span<const Entry> KayrayModelCodeRows();
std::span<const Entry> MicroMotionModelCodeRows();

}  // namespace gnx::variables::tables
