#include "variables/setup_params.h"
#include "variables/variables.h"

namespace gnx::variables {

// The setup and calibration parameters: basic setup, safety settings,
// linearisation settings, extended calibration, system parameters and the
// setup-step flags.
void AddSetupParameters(common::BuilderSet& set) {
  AddDeviceParams(set, setup::BasicSetupParams());
  AddDeviceParams(set, setup::SafetyParams());
  AddDeviceParams(set, setup::LinearisationSettingParams());
  AddDeviceParams(set, setup::ExtendedCalibrationParams());
  AddDeviceParams(set, setup::SystemParams());
  AddDeviceParams(set, setup::SetupStepFlags());
}

}  // namespace gnx::variables
