// System parameters: serial number and the distance unit, with the copy of the
// unit that was in force before an edit.
#include "common/distance_units.h"
#include "variables/setup_params.h"
#include "variables/setup_texts.h"

namespace gnx::variables::setup {

namespace {

// HART unit codes; the symbols read the same in every language.
namespace du = common::distance_unit;
constexpr Entry kDistanceUnits[] = {
    {du::kMetres, "m"}, {du::kFeet, "ft"}, {du::kMillimetres, "mm"}, {du::kInches, "inch"}};

const VarRow kSystemParamsRows[] = {
    {.name = "parSerialNumber",
     .type = tc::kPackedAscii,
     .size = 16,
     .classes = Bits({8}),
     .access = Access::kService,
     .label = "|en|serial no."
              "|de|Seriennummer"
              "|fr|N° de série"
              "|es|n° de serie"
              "|it|n. di serie"
              "|nl|serienummer"},
    {.name = "parDistanceUnit",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1}),
     .access = Access::kUser,
     .label = kDistanceUnitLabel,
     .help = kDistanceUnitHelp,
     .entries = kDistanceUnits,
     .preEdit = {"parDistanceUnit_pre_edit"},
     .postEdit = {"method_parDistanceUnit_offline", "parDistanceUnit_post_edit"},
     .postWrite = {"read_MaxDist"}},
    // The unit before an edit, kept so that the edit methods can convert the
    // lengths when the unit changes.
    {.name = "parDistanceUnit_cache",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({12}),
     .access = Access::kNone,
     .label = kDistanceUnitLabel,
     .help = kDistanceUnitHelp,
     .entries = kDistanceUnits},
};

}  // namespace

std::span<const VarRow> SystemParams() { return kSystemParamsRows; }

}  // namespace gnx::variables::setup
