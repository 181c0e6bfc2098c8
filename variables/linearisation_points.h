// The 32 level points (X values) and 32 volume points (Y values) of the
// linearisation table, and the level limit they share with the X column type.
#pragma once

#include "common/build_context.h"
#include "common/builders.h"

namespace gnx::variables {

// The largest level the table accepts, from the current values: 37000 without
// table service access; with it, 22 m or 37 m in the distance unit, chosen by
// the device's maximum measuring distance.
double XMaximum(const common::BuildContext& ctx);

// The builders of both point families.
void AddTablePoints(common::BuilderSet& set);

}  // namespace gnx::variables
