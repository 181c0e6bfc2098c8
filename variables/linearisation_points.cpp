#include "variables/linearisation_points.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "common/distance_units.h"
#include "common/unlock_codes.h"
#include "variables/var_row.h"

namespace gnx::variables {

namespace {

// Unlock codes under which the table accepts the device's real range.
constexpr std::initializer_list<double> kTableServiceCodes = {
    common::unlock_code::kExtendedServiceView, common::unlock_code::kServiceView,
    common::unlock_code::kService, common::unlock_code::kDebug};
constexpr double kWithoutServiceAccess = 37000;

// Per distance unit: the maximum measuring distance up to which (inclusive)
// the short range applies, and the level maximum of each range.
struct LevelRange {
  double unit;  // HART unit code
  double threshold;
  double shortRange;
  double longRange;
};
constexpr LevelRange kLevelRanges[] = {
    {common::distance_unit::kMetres, 22.5, 22, 37},
    {common::distance_unit::kFeet, 72.178, 72.178, 121.391},
    {common::distance_unit::kInches, 866.142, 866.142, 1456.69},
    {common::distance_unit::kMillimetres, 22000, 22000, 37000},
};
// Any other unit code counts as metres.
constexpr LevelRange kOtherUnit = {0, 22.5, 22, 37};

// One family of points: names and labels end in the point number 0 to 31.
struct PointFamily {
  std::string_view namePrefix;
  std::string_view labelPrefix;
  std::string_view format;  // display and edit; empty: "%G"
  double min;
  double (*max)(const common::BuildContext&);
};
constexpr int kPoints = 32;
constexpr PointFamily kPointFamilies[] = {
    {"LEInputLevelManual_1_", "X-Value ", "8.3f", 0, XMaximum},
    {"LE_InputVolume_1_",
     "Y-Value ",
     {},
     -999999,
     [](const common::BuildContext&) { return 999999.0; }},
};

void BuildPoint(const common::BuildContext& ctx, host::VariableDef& def, const PointFamily& family,
                int n) {
  def.SetValidity(true);
  SetClasses(ctx, def, {host::class_bit::kLocal});
  def.SetLabel(std::string(family.labelPrefix) + std::to_string(n));
  const double max = family.max(ctx);
  BuildType(ctx, def,
            {.type = host::type_code::kFloat,
             .display = family.format,
             .edit = family.format,
             .min = Num(family.min),
             .max = Num(max),
             .steps = kHostSteps});
}

void PointValid(const common::BuildContext&, host::VariableDef& def) { def.SetValidity(true); }

}  // namespace

double XMaximum(const common::BuildContext& ctx) {
  if (!ReadIsOneOf(ctx, "parOperationCode", kTableServiceCodes)) return kWithoutServiceAccess;
  const double unit = Read(ctx, "parDistanceUnit");
  const double distance = Read(ctx, "parAbsMaxMessDist");
  const auto* it = std::find_if(std::begin(kLevelRanges), std::end(kLevelRanges),
                                [unit](const LevelRange& r) { return r.unit == unit; });
  const LevelRange& range = it != std::end(kLevelRanges) ? *it : kOtherUnit;
  return distance <= range.threshold ? range.shortRange : range.longRange;
}

void AddTablePoints(common::BuilderSet& set) {
  for (const auto& family : kPointFamilies) {
    const PointFamily* f = &family;
    for (int n = 0; n < kPoints; ++n) {
      set.AddVariable(
          std::string(family.namePrefix) + std::to_string(n),
          [f, n](const common::BuildContext& ctx, host::VariableDef& def) {
            BuildPoint(ctx, def, *f, n);
          },
          PointValid);
    }
  }
}

}  // namespace gnx::variables
