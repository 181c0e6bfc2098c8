// Edit and read actions of variables: mirrored pairs, the damping that
// follows the process condition, the distance unit with its offline
// conversion of the length parameters, the maximum measuring distance in the
// base unit, the customer unit that follows the level/ullage mode, and the
// online marker.
#include <array>
#include <optional>

#include "common/distance_units.h"
#include "methods/method.h"
#include "methods/method_bodies.h"

namespace gnx::methods {

namespace {

constexpr const char* kOnline = "IsOnline";
constexpr const char* kDistanceUnit = "parDistanceUnit";
constexpr const char* kUnitCache = "parDistanceUnit_cache";
constexpr const char* kCustomerUnit = "parCustomerUnit";

namespace du = common::distance_unit;
constexpr std::int32_t kPercent = 57;

// The length parameters, held in millimetres under a metric unit and in
// inches under an imperial one, in the order of the metric to imperial
// conversion.
constexpr std::array<const char*, 26> kToImperial = {
    "parFilterBreite",
    "parTubeDiameter",
    "parUnfilteredDistance",
    "parHystereseWidth",
    "parEchoLostRampUp",
    "parEchoLostRampDown",
    "parUnfilteredDistanceRaw",
    "parFefDistanceNear",
    "parFefDistanceFar",
    "parMinLevelBottomDetection",
    "parFACWidth",
    "parLevelSpeed",
    "parZeroDistance",
    "parInactiveLength",
    "parTotalLength",
    "parPositionOfReferencePulse",
    "parMaxDeltaPlausibilityFu",
    "parUpperAreaPlausibilityFu",
    "parMergingWindow",
    "parMergingEchoDist",
    "parInnovationFiltConstMax",
    "parNoJumpWindowWith",
    "parRangeTankBottomDetection",
    "parJumpDelaySlope",
    "parSawitzkiGolay",
    "parMappingWidth",
};
// The imperial to metric conversion takes parFACWidth (position 10 above)
// right after parUnfilteredDistanceRaw (position 6).
constexpr std::array<const char*, 26> kToMetric = [] {
  auto names = kToImperial;
  const char* fac = names[10];
  for (std::size_t i = 10; i > 7; --i) names[i] = names[i - 1];
  names[7] = fac;
  return names;
}();

void Mirror(const common::MethodRun& run, const char* destination, const char* source) {
  Method m(run);
  m.Assign(destination, source);
  m.SaveValues();
}

void AddressPostEdit(const common::MethodRun& run) {
  Mirror(run, "parCommAddress", "polling_address");
}
void TagPostEdit(const common::MethodRun& run) { Mirror(run, "parTagNumber", "tag"); }
void TagNumberPostEdit(const common::MethodRun& run) { Mirror(run, "tag", "parTagNumber"); }

void OperationCodeOffPostEdit(const common::MethodRun& run) {
  Method m(run);
  m.SetReactionB(255, 0);
  m.SetReactionF(0);
  m.Assign("parOperationCode", "parOperationCodeOffP");
  m.SaveValues();
}

void SetIsOnline(const common::MethodRun& run) {
  Method m(run);
  m.PutInt(kOnline, 1);
  m.SaveValues();
}

// The output damping that suits each process condition.
std::optional<float> DampingFor(std::int32_t condition) {
  switch (condition) {
    case 0:
      return 3.0F;  // standard
    case 1:
      return 10.0F;  // calm surface
    case 2:          // turbulent surface
    case 3:          // additional agitator
      return 5.0F;
    case 4:  // fast change
    case 5:  // test without filter
      return 0.0F;
    default:
      return std::nullopt;
  }
}

void SyncDamping(const common::MethodRun& run) {
  Method m(run);
  const auto damping = DampingFor(m.GetLong("parProcessCondition"));
  if (damping) m.PutFloat("parOutputDamping", *damping);
  m.SaveValues();
}

void DistanceUnitPreEdit(const common::MethodRun& run) { Mirror(run, kUnitCache, kDistanceUnit); }

void DistanceUnitOffline(const common::MethodRun& run) {
  Method m(run);
  if (m.GetInt(kOnline) != 0) return;
  const std::int16_t a = m.GetInt(kMode);
  const std::int16_t b = m.GetInt(kMode);
  if (a == 1 || b == 3) {
    m.Assign(kCustomerUnit, kDistanceUnit);
    m.SaveValues();
  }
}

// Each quotient or product is computed in double and stored as single.
void ToInches(Method& m) {
  for (const char* name : kToImperial) {
    m.PutFloat(name, static_cast<float>(m.GetFloat(name) / du::kMillimetresPerInch));
  }
}
void ToMillimetres(Method& m) {
  for (const char* name : kToMetric) {
    m.PutFloat(name, static_cast<float>(m.GetFloat(name) * du::kMillimetresPerInch));
  }
}

void DistanceUnitPostEdit(const common::MethodRun& run) {
  Method m(run);
  const std::int16_t online = m.GetInt(kOnline);
  const std::int16_t old_unit = m.GetInt(kUnitCache);
  const std::int16_t new_unit = m.GetInt(kDistanceUnit);
  if (online != 0) return;
  if (du::IsMetric(old_unit) && du::IsImperial(new_unit)) ToInches(m);
  if (du::IsImperial(old_unit) && du::IsMetric(new_unit)) ToMillimetres(m);
  m.Assign(kUnitCache, kDistanceUnit);
  m.SaveValues();
}

void MaxDistRecalc(const common::MethodRun& run) {
  Method m(run);
  constexpr const char* kMaxDist = "parAbsMaxMessDist";
  std::optional<double> base;
  switch (m.GetInt(kDistanceUnit)) {
    case du::kMetres:
      base = m.GetFloat(kMaxDist) * du::kMillimetresPerMetre;
      break;
    case du::kMillimetres:
    case du::kInches:
      base = m.GetFloat(kMaxDist);
      break;
    case du::kFeet:
      base = m.GetFloat(kMaxDist) * 12;
      break;
    default:
      break;
  }
  if (base) m.PutFloat("parAbsMaxMessDist_special", static_cast<float>(*base));
  m.SaveValues();
}

void LevelUllageModeOffline(const common::MethodRun& run) {
  Method m(run);
  if (m.GetInt(kOnline) != 0) return;
  m.PutInt("parLinearisation", 0);
  const std::int16_t a = m.GetInt(kMode);
  const std::int16_t b = m.GetInt(kMode);
  if (a != 0 && b != 2) {
    m.Assign(kCustomerUnit, kDistanceUnit);
  } else {
    m.PutLong(kCustomerUnit, kPercent);
  }
  m.SaveValues();
}

// Index 2 is the device's present error.
void StartMappingRecordPostRead(const common::MethodRun& run) {
  Method m(run);
  if (m.GetInt("parStartMappingRecord") == 0) return;
  m.PutInt(kArrayIndex, 2);
  static_cast<void>(m.SendCommand(kReadIndexed));
}

constexpr std::array<BodyEntry, 12> kEditActionsBodies = {{
    {"address_post_edit_action", AddressPostEdit},
    {"tag_post_edit_action", TagPostEdit},
    {"parTagNumber_post_edit_action", TagNumberPostEdit},
    {"post_edit_parOperationCodeOffP", OperationCodeOffPostEdit},
    {"setIsOnline", SetIsOnline},
    {"syncParProcessConditionToParOutputDamping", SyncDamping},
    {"parDistanceUnit_pre_edit", DistanceUnitPreEdit},
    {"method_parDistanceUnit_offline", DistanceUnitOffline},
    {"parDistanceUnit_post_edit", DistanceUnitPostEdit},
    {"parAbsMaxMessDist_special_recalc", MaxDistRecalc},
    {"post_edit_parLevelUllageMode_offline", LevelUllageModeOffline},
    {"post_read_parStartMappingRecord", StartMappingRecordPostRead},
}};

}  // namespace

std::span<const BodyEntry> EditActionBodies() { return kEditActionsBodies; }

}  // namespace gnx::methods
