#include "variables/service_rows.h"
#include "variables/variables.h"

namespace gnx::variables {

// The output, display, diagnostics and service parameters: attribute builder
// and validity procedure of every row.
void AddServiceParameters(common::BuilderSet& set) {
  AddDeviceParams(set, service::OutputParams());
  AddDeviceParams(set, service::DisplayParams());
  AddDeviceParams(set, service::DiagnosticsParams());
  AddDeviceParams(set, service::EchoServiceParams());
  AddDeviceParams(set, service::SystemServiceParams());
}

}  // namespace gnx::variables
