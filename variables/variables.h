// Entry points of the variable families: each adds the builders of its
// variables to the catalog.
#pragma once

#include "common/builders.h"

namespace gnx::variables {

void AddStandardTables(common::BuilderSet& set);
void AddUniversalVariables(common::BuilderSet& set);
void AddStatusVariables(common::BuilderSet& set);
void AddSetupParameters(common::BuilderSet& set);
void AddServiceParameters(common::BuilderSet& set);
void AddLinearisationVariables(common::BuilderSet& set);
void AddInternalVariables(common::BuilderSet& set);

}  // namespace gnx::variables
