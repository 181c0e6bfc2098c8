// Builders that call every member of every host interface, with values that
// show whether they arrive as sent: texts in several scripts, negative and
// 64-bit numbers, flags on and off. The exerciser DLL (the server's frame
// routing to these builders) and the reference host in the test program run
// the same builders, so their host-call traces must agree call for call.
#pragma once

#include "common/builders.h"

namespace gnx::wintest {

const common::BuilderSet& ExerciserBuilders();

// The items whose descriptions the exerciser builders fill, by kind key of
// DescribeRegistry (the method read_MaxDist has a body only).
struct ExercisedItem {
  const char* kind;
  const char* name;
};
inline constexpr ExercisedItem kExercisedItems[] = {
    {"variable", "tag"},
    {"variable", "descriptor"},
    {"command", "read_pv"},
    {"command", "read_unique_identifier"},
    {"menu", "root_menu"},
    {"method", "setIsOnline"},
    {"array", "hart_var"},
    {"collection", "DTMData"},
    {"relation", "parDistanceUnit_relation"},
    {"relation", "parMediaType_refresh"},
};

}  // namespace gnx::wintest
