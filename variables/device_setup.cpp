#include "variables/setup_params.h"
#include "variables/variables.h"

namespace gnx::variables {

// The setup and calibration parameters: basic setup, safety settings,
// linearisation settings, extended calibration, system parameters and the
// setup-step flags.
void AddSetupParameters(common::BuilderSet& set) {
  AddRows(set, setup::BasicSetupParams());
  AddRows(set, setup::SafetyParams());
  AddRows(set, setup::LinearisationSettingParams());
  AddRows(set, setup::ExtendedCalibrationParams());
  AddRows(set, setup::SystemParams());
  AddRows(set, setup::SetupStepFlags());
}

}  // namespace gnx::variables
