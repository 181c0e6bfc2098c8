/*
 * Checks that the description's refresh and unit relations, built onto the reference host through
 * StructureHost's RefreshRelation and UnitRelation, name the expected variables in the expected
 * order. kRefreshCases lists every refresh relation in registration order, and the first test
 * compares it with server::Relations(), so a relation registered without a table entry fails
 * there. Other tests spot-check the long lists by head, tail and chosen members, and check the one
 * repeated entry in the distance unit refresh. The host call trace confirms the builders' call
 * sequence, that no Kernel member is ever called, and that a relation asked for through the other
 * kind's operation makes no host calls at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "server/registry.h"
#include "tests/structure/structure_host.h"
#include "tests/support/trace_match.h"

namespace gnx::testing {
namespace {

namespace k = host::kind;
using Strings = std::vector<std::string>;

// gtest constructs the fixture anew for each test, so every test gets its own StructureHost and
// with it its own reference host, kernel and call trace.
class Relations : public ::testing::Test, protected StructureHost {
 protected:
  // Every entry names a registered variable.
  void ExpectVariables(const std::vector<Target>& targets, const std::string& where) {
    // An empty list passes trivially; `where` carries the relation name so a failure shows which
    // relation's list held the bad entry.
    for (const auto& t : targets) {
      EXPECT_EQ(t.kind, k::kVariable) << where << ": " << t.name;
      EXPECT_TRUE(host.kernel->IsRegistered(t.name, k::kVariable)) << where << ": " << t.name;
    }
  }
};

// Counts exact, case-sensitive matches; std::count returns a signed difference type, hence the
// cast for comparison with size literals such as 1u.
std::size_t CountOf(const Strings& list, const std::string& name) {
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), name));
}

// The list is taken by value so sorting never reorders the caller's list. Sorting puts equal names
// side by side, so adjacent_find finds any repeat: {"b","a","b"} sorts to {"a","b","b"} and stops
// at index 1, giving false. Empty and one-entry lists count as unique.
bool Unique(Strings list) {
  std::sort(list.begin(), list.end());
  return std::adjacent_find(list.begin(), list.end()) == list.end();
}

// One expected refresh relation; count is always checked, while refreshed is compared only when
// non-empty.
struct RefreshCase {
  // Registered relation name, also used as the failure message.
  std::string name;
  // Expected trigger names in order; parDaaRdWrValue_refresh is the one case with two triggers.
  Strings triggers;
  // Expected number of refreshed entries; for the 124, 95, 40 and 22 entry cases this is the only
  // list check made here.
  std::size_t count;
  // The whole refreshed list where it is short; the long ones are checked below.
  Strings refreshed;
};

// In registration order: the table must name every refresh relation.
const std::vector<RefreshCase> kRefreshCases = {
    {"parDistanceUnit_online_refresh", {"parDistanceUnit"}, 1, {"parCustomerUnit"}},
    {"parLevelUllageMode_online_refresh",
     {"parLevelUllageMode"},
     2,
     {"parLinearisation", "parCustomerUnit"}},
    {"parMamFilterLength_refresh", {"parMamFilterLength"}, 1, {"parMamFilterBorder"}},
    {"parMamFilterBorder_refresh", {"parMamFilterBorder"}, 1, {"parMamFilterLength"}},
    {"parOperationMode_refresh", {"parOperationMode"}, 124, {}},
    {"parLevelUllageMode_refresh",
     {"parLevelUllageMode"},
     8,
     {"parLinearisation", "parCustomerUnit", "parInputLevelManual", "parInputVolume",
      "parMaxVolume", "parCylinderVessel", "parTableNumber", "parInputLevelHalfAuto"}},
    {"parLinearisation_refresh",
     {"parLinearisation"},
     7,
     {"parCylinderVessel", "parMaxVolume", "parInputVolume", "parInputLevelManual",
      "parTableNumber", "parCustomerUnit", "parInputLevelHalfAuto"}},
    {"parTableNumber_refresh",
     {"parTableNumber"},
     3,
     {"parInputLevelManual", "parInputLevelHalfAuto", "parInputVolume"}},
    {"parClearLastError_refresh", {"parClearLastError"}, 2, {"parLastError", "parClearLastError"}},
    {"parReset_refresh", {"parReset"}, 95, {}},
    {"parStartMappingRecord_refresh",
     {"parStartMappingRecord"},
     6,
     {"parSuppressionDistance", "parPresMapRange", "parCustTankMap", "parRangeFactoryMap",
      "parStartMappingRecord", "parCheckDistance"}},
    {"parCustTankMap_refresh", {"parCustTankMap"}, 2, {"parPresMapRange", "parCustTankMap"}},
    {"parCheckDistance_refresh",
     {"parCheckDistance"},
     2,
     {"parSuppressionDistance", "parStartMappingRecord"}},
    {"parSimulation_refresh",
     {"parSimulation"},
     3,
     {"parSimulationValueLevel", "parSimulationValueVolume", "parSimulationValueCurrent"}},
    {"parCommAddress_refresh",
     {"parCommAddress"},
     4,
     {"parCurrentOutputMode", "par4mAValue", "par20mAValue", "parFixedCurrentValue"}},
    {"parCurrentOutputMode_refresh",
     {"parCurrentOutputMode"},
     3,
     {"par4mAValue", "par20mAValue", "parFixedCurrentValue"}},
    {"parDaaRdWrValue_refresh", {"parDaaIndex1", "parDaaIndex2"}, 1, {"parDaaRdWrValue"}},
    {"parCustomerUnit_refresh",
     {"parCustomerUnit"},
     6,
     {"parMeasuredValue", "parInputVolume", "parMaxVolume", "parSimulationValueVolume",
      "par4mAValue", "par20mAValue"}},
    {"parDistanceUnit_refresh", {"parDistanceUnit"}, 40, {}},
    {"process_damping_refresh", {"parProcessConditionSolid"}, 1, {"parOutputDamping"}},
    {"parProcessCondition_refresh", {"parProcessCondition"}, 22, {}},
    {"parTankShape_refresh",
     {"parTankShape"},
     8,
     {"parPlausibilityFunction", "parDishBottomDetection", "parFirstEchoFactor", "parFefThreshold",
      "parFefNearFactor", "parFefDistanceNear", "parFefDistanceFar", "parMergingEchoes"}},
    {"parDielectricConstant_refresh",
     {"parDielectricConstant"},
     3,
     {"parDishBottomDetection", "parMappingAdder", "parFacAdder"}},
    {"parMediaType_refresh",
     {"parMediaType"},
     2,
     {"parAmplLevelBottomDetection", "parMinLevelBottomDetection"}},
};

TEST_F(Relations, EveryRefreshRelationHasItsTriggersAndRefreshedListInOrder) {
  // Collects refresh relation names in registry order, skipping unit relations.
  Strings registered;
  for (const auto& r : server::Relations()) {
    if (r.kind == k::kRefreshRelation) registered.emplace_back(r.name);
  }
  Strings cased;
  for (const auto& c : kRefreshCases) cased.push_back(c.name);
  // ASSERT stops the test when the table and the registry differ in names or order, since the loop
  // below trusts each table name to exist.
  ASSERT_EQ(cased, registered);

  for (const auto& c : kRefreshCases) {
    // Builds the relation fresh from the description; nothing is cached between cases.
    auto r = RefreshRelation(c.name);
    EXPECT_EQ(Names(r.triggers), c.triggers) << c.name;
    EXPECT_EQ(r.refreshed.size(), c.count) << c.name;
    // An empty expected list marks a long relation whose contents are checked in
    // TheLongRefreshListsHoldTheirOrderAndMembers or
    // TheDistanceUnitRefreshKeepsBothEntriesOfTheTubeDiameter.
    if (!c.refreshed.empty()) {
      EXPECT_EQ(Names(r.refreshed), c.refreshed) << c.name;
    }
    // Both lists must hold registered variables only, triggers as well as refreshed items.
    ExpectVariables(r.refreshed, c.name);
    ExpectVariables(r.triggers, c.name);
  }
}

// Both unit relations must name their unit variable and list their dependents in exactly this
// order.
TEST_F(Relations, UnitRelationsNameTheirUnitVariableAndDependentsInOrder) {
  auto customer = UnitRelation("parCustomerUnit_relation");
  // The extra parentheses keep the braced initialiser's comma from splitting the macro arguments.
  EXPECT_EQ(customer.unitVariable, (Target{"parCustomerUnit", k::kVariable}));
  EXPECT_EQ(Names(customer.dependents),
            (Strings{"parMeasuredValue", "parInputVolume", "parMaxVolume",
                     "parSimulationValueVolume", "par4mAValue", "par20mAValue"}));
  // Every dependent must be a variable the kernel knows.
  ExpectVariables(customer.dependents, "parCustomerUnit_relation");

  // The distance unit relation has 17 dependents, each later required to appear once in the
  // 40-entry distance unit refresh.
  auto distance = UnitRelation("parDistanceUnit_relation");
  EXPECT_EQ(distance.unitVariable, (Target{"parDistanceUnit", k::kVariable}));
  EXPECT_EQ(Names(distance.dependents),
            (Strings{"parAbsMaxMessDist", "parEditRangeMaxSampleDist", "parLevelWithinSafetyDist",
                     "parInputLevelHalfAuto", "parInputLevelManual", "parCylinderVessel",
                     "parSuppressionDistance", "parPresMapRange", "parOffsetOfMeasuredDist",
                     "parBlockingDistance", "parSimulationValueLevel", "parMeasuredDistance",
                     "parMeasuredLevel", "parRangeFactoryMap", "parAntennaExtensionLength",
                     "parEmptyCalibration", "parFullCalibration"}));
  ExpectVariables(distance.dependents, "parDistanceUnit_relation");

  // The customer unit's refresh list is the same six values as its unit relation.
  EXPECT_EQ(RefreshRelation("parCustomerUnit_refresh").refreshed, customer.dependents);
}

// The distance unit refresh holds one intended duplicate; every other entry must be unique.
TEST_F(Relations, TheDistanceUnitRefreshKeepsBothEntriesOfTheTubeDiameter) {
  auto list = Names(RefreshRelation("parDistanceUnit_refresh").refreshed);
  // ASSERT first, so indexes 18 to 20 and front/back are in range before use.
  ASSERT_EQ(list.size(), 40u);
  EXPECT_EQ(list.front(), "parCustomerUnit");
  EXPECT_EQ(list.back(), "parNoJumpWindowWith");
  // The two copies sit at indexes 18 and 20, with parFilterBreite between them.
  EXPECT_EQ(list[18], "parTubeDiameter");  // 19th
  EXPECT_EQ(list[19], "parFilterBreite");
  EXPECT_EQ(list[20], "parTubeDiameter");  // 21st
  // Exactly two copies, not more.
  EXPECT_EQ(CountOf(list, "parTubeDiameter"), 2u);
  // Dropping index 20, the second copy, leaves 39 names that must all differ, so any other repeat
  // still fails.
  auto others = list;
  others.erase(others.begin() + 20);
  EXPECT_TRUE(Unique(others));
  // Every value shown in the distance unit is read again when the unit changes.
  for (const auto& d : UnitRelation("parDistanceUnit_relation").dependents) {
    // Exactly once each; parTubeDiameter is not among the 17 dependents, so its two copies don't
    // clash with this check.
    EXPECT_EQ(CountOf(list, d.name), 1u) << d.name;
  }
}

// Long refresh lists are checked by their first three, last three and a few chosen names instead
// of in full.
TEST_F(Relations, TheLongRefreshListsHoldTheirOrderAndMembers) {
  // head and tail are three names each; among names must appear exactly once anywhere in the list.
  struct Case {
    std::string name;
    std::size_t count;
    Strings head, tail, among;
  };
  const std::vector<Case> cases = {
      {"parOperationMode_refresh",
       124,
       {"parFilterConstMin", "parFilterConstMax", "parInnovationFiltConstMax"},
       {"parDaaIndex1", "parDaaIndex2", "parDaaRdWrValue"},
       {"parOperationCode", "parDistanceUnit", "parMediaType", "par20mAValue"}},
      {"parReset_refresh",
       95,
       {"parFilterConstMin", "parFilterConstMax", "parInnovationFiltConstMax"},
       {"parPlausibilityFunction", "parMaxDeltaPlausibilityFu", "parUpperAreaPlausibilityFu"},
       {"parReset", "parOperationMode", "parLanguage", "parDistanceUnit"}},
      {"parProcessCondition_refresh",
       22,
       {"parHkStatCountPos", "parHkStatCountNeg", "parFilterBreite"},
       {"parReactionLostEcho", "parLevelWithinSafetyDist", "parDishBottomDetection"},
       {"parOutputDamping", "parOperationCode", "parOutputOnAlarm", "parDetectionWindow"}},
  };
  for (const auto& c : cases) {
    auto list = Names(RefreshRelation(c.name).refreshed);
    // ASSERT on size before slicing, so begin()+3 and end()-3 are valid iterators.
    ASSERT_EQ(list.size(), c.count) << c.name;
    EXPECT_EQ(Strings(list.begin(), list.begin() + 3), c.head) << c.name;
    EXPECT_EQ(Strings(list.end() - 3, list.end()), c.tail) << c.name;
    // The message names both the relation and the missing or repeated name.
    for (const auto& name : c.among) EXPECT_EQ(CountOf(list, name), 1u) << c.name << " " << name;
    // Unlike the distance unit list, these three allow no duplicates at all.
    EXPECT_TRUE(Unique(list)) << c.name;
  }
  // The overspill protection mode refreshes the unlock code but not itself.
  EXPECT_EQ(
      CountOf(Names(RefreshRelation("parOperationMode_refresh").refreshed), "parOperationMode"),
      0u);
}

// Traces the host calls made by the builders and checks they never touch the kernel.
TEST_F(Relations, BuildersMakeTheirHostCallsInOrderAndReadNothing) {
  // Clearing first leaves only this build's calls in the trace.
  host.trace->Clear();
  RefreshRelation("parDaaRdWrValue_refresh");
  Strings lines;
  // WithoutIds strips object numbers, so the expected lines don't depend on how many objects the
  // host has made before.
  for (const auto& l : TraceLines(*host.trace)) lines.push_back(WithoutIds(l));
  // The refreshed list is built and attached before the trigger list; each item takes three calls:
  // create the reference, set its target, add it to the list.
  EXPECT_EQ(lines, (Strings{
                       "Factory.CreateRefList() -> RefList",
                       "RefreshRelation.SetRefreshedItems(RefList)",
                       "Factory.CreateItemRef() -> ItemRef",
                       "ItemRef.SetTarget(\"parDaaRdWrValue\", 0)",
                       "RefList.Add(ItemRef{parDaaRdWrValue,0}, 0, 0)",
                       "Factory.CreateRefList() -> RefList",
                       "RefreshRelation.SetTriggerItems(RefList)",
                       "Factory.CreateItemRef() -> ItemRef",
                       "ItemRef.SetTarget(\"parDaaIndex1\", 0)",
                       "RefList.Add(ItemRef{parDaaIndex1,0}, 0, 0)",
                       "Factory.CreateItemRef() -> ItemRef",
                       "ItemRef.SetTarget(\"parDaaIndex2\", 0)",
                       "RefList.Add(ItemRef{parDaaIndex2,0}, 0, 0)",
                   }));

  host.trace->Clear();
  UnitRelation("parCustomerUnit_relation");
  auto members = TraceMembers(*host.trace);
  // Five calls set up the unit variable and the dependents list, plus three per dependent
  // (CreateItemRef, SetTarget, Add); six dependents give 5 + 18 = 23.
  ASSERT_EQ(members.size(), 5u + 3u * 6u);
  // Only the first eight members are compared: the five setup calls and the first dependent's
  // three.
  EXPECT_EQ(Strings(members.begin(), members.begin() + 8),
            (Strings{"Factory.CreateItemRef", "ItemRef.SetTarget", "UnitRelation.SetUnitVariable",
                     "Factory.CreateRefList", "UnitRelation.SetDependents", "Factory.CreateItemRef",
                     "ItemRef.SetTarget", "RefList.Add"}));

  // No relation reads anything from the kernel, whatever the current values.
  host.kernel->SetValue("parDistanceUnit", 44);
  host.trace->Clear();
  // Builds every registered relation through the operation of its own kind.
  for (const auto& r : server::Relations()) {
    if (r.kind == k::kUnitRelation) {
      UnitRelation(std::string(r.name));
    } else {
      RefreshRelation(std::string(r.name));
    }
  }
  // rfind with position 0 tests for a "Kernel." prefix; TraceMembers has already stripped object
  // numbers, so any kernel call fails here.
  for (const auto& m : TraceMembers(*host.trace)) EXPECT_EQ(m.rfind("Kernel.", 0), m.npos) << m;
}

// Asking for a relation through the other kind's operation must give empty results and make no
// host calls.
TEST_F(Relations, EachKindIsBuiltOnlyThroughItsOwnOperation) {
  for (const auto& r : server::Relations()) {
    const std::string name(r.name);
    // Cleared per relation, so Entries() below reflects only the wrong-kind request.
    host.trace->Clear();
    if (r.kind == k::kUnitRelation) {
      // A unit relation read as a refresh relation leaves both lists unset, which StructureHost
      // turns into empty vectors.
      auto as_refresh = RefreshRelation(name);
      EXPECT_TRUE(as_refresh.refreshed.empty() && as_refresh.triggers.empty()) << name;
      // The trace is checked before the right-kind call on the next line adds entries.
      EXPECT_TRUE(host.trace->Entries().empty()) << name;
      EXPECT_FALSE(UnitRelation(name).dependents.empty()) << name;
    } else {
      auto as_unit = UnitRelation(name);
      // A refresh relation read as a unit relation leaves no unit variable set.
      EXPECT_FALSE(as_unit.unitVariable.has_value()) << name;
      EXPECT_TRUE(host.trace->Entries().empty()) << name;
      // The right-kind call must still give a non-empty refreshed list.
      EXPECT_FALSE(RefreshRelation(name).refreshed.empty()) << name;
    }
  }
}

}  // namespace
}  // namespace gnx::testing
