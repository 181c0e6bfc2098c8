#include "variables/service_rows.h"
#include "variables/variables.h"

namespace gnx::variables {

// The output, display, diagnostics and service parameters: attribute builder
// and validity procedure of every row.
void AddServiceParameters(common::BuilderSet& set) {
  AddRows(set, service::OutputParams());
  AddRows(set, service::DisplayParams());
  AddRows(set, service::DiagnosticsParams());
  AddRows(set, service::EchoServiceParams());
  AddRows(set, service::SystemServiceParams());
}

}  // namespace gnx::variables
