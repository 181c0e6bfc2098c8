// The tables of the setup and calibration parameters, one per area of the
// setup, and the short forms their rows are written with.
#pragma once

#include <span>
#include <string_view>

#include "host/variable_def.h"
#include "variables/var_row.h"

namespace gnx::variables::setup {

std::span<const VarRow> BasicSetupParams();
std::span<const VarRow> SafetyParams();
std::span<const VarRow> LinearisationSettingParams();
std::span<const VarRow> ExtendedCalibrationParams();
std::span<const VarRow> SystemParams();
std::span<const VarRow> SetupStepFlags();

}  // namespace gnx::variables::setup
