// Edit and read actions: the offline unit conversion of the length
// parameters, the maximum distance in the base unit, the damping, the
// customer unit of the level/ullage mode, and the mirrors.
#include <gtest/gtest.h>

#include "tests/methods/method_fixture.h"

namespace gnx {
namespace {

using testing::CountOf;
using testing::MethodHost;
using testing::Steps;

// An edit of the distance unit as the host runs it: pre-edit action, the new
// value, then both post-edit actions.
void EditDistanceUnit(MethodHost& m, int unit) {
  // The pre-edit action runs while the old unit is still stored, so the post-edit actions can
  // compare the old unit with the new one.
  m.Run("parDistanceUnit_pre_edit");
  m.Set("parDistanceUnit", unit);
  m.Run("method_parDistanceUnit_offline");
  m.Run("parDistanceUnit_post_edit");
}

TEST(EditActions, OfflineUnitChangeConvertsTheLengths) {
  MethodHost m;
  m.Set("parDistanceUnit", 49);
  m.Set("parFilterBreite", 254.0);
  m.Set("parMappingWidth", 1000.0);
  EditDistanceUnit(m, 47);
  // The expected value is a float widened to double, because the stored length has passed through
  // float precision.
  EXPECT_EQ(m.Value("parFilterBreite").AsNumber(), static_cast<double>(10.0F));
  EXPECT_EQ(m.Value("parMappingWidth").AsNumber(),
            static_cast<double>(static_cast<float>(1000.0 / 25.4)));
  EXPECT_EQ(m.Value("parDistanceUnit_cache").AsInteger(), 47);
  EditDistanceUnit(m, 49);
  EXPECT_FLOAT_EQ(static_cast<float>(m.Value("parFilterBreite").AsNumber()), 254.0F);
  EXPECT_EQ(m.Value("parDistanceUnit_cache").AsInteger(), 49);
}

// The lambda records the names of the PutFloat calls, in call order, for one unit change. Both
// directions write the same 26 names, but not in the same order.
TEST(EditActions, ConversionOrderDiffersByDirection) {
  auto order = [](int from, int to) {
    MethodHost m;
    m.Set("parDistanceUnit", from);
    m.Run("parDistanceUnit_pre_edit");
    m.Set("parDistanceUnit", to);
    std::vector<std::string> names;
    for (const auto& call : m.Run("parDistanceUnit_post_edit").calls) {
      if (call.fn == "PutFloat") names.push_back(std::get<host::VarValue>(call.args[0]).AsText());
    }
    return names;
  };
  const auto to_inches = order(45, 44);
  const auto to_mm = order(47, 49);
  ASSERT_EQ(to_inches.size(), 26U);
  ASSERT_EQ(to_mm.size(), 26U);
  EXPECT_EQ(to_inches.front(), "parFilterBreite");
  EXPECT_EQ(to_inches[6], "parUnfilteredDistanceRaw");
  EXPECT_EQ(to_inches[10], "parFACWidth");
  EXPECT_EQ(to_inches.back(), "parMappingWidth");
  // Back to millimetres, parFACWidth comes right after parUnfilteredDistanceRaw.
  auto expected = to_inches;
  // Erasing index 10 before inserting at 7 leaves the earlier positions unchanged. parFACWidth
  // then lands right after parUnfilteredDistanceRaw, which is at index 6.
  expected.erase(expected.begin() + 10);
  expected.insert(expected.begin() + 7, "parFACWidth");
  EXPECT_EQ(to_mm, expected);
}

// The cases are two offline changes, 45 to 49 and 44 to 47, and one online change, 49 to 47. None
// converts a length. The cache takes the new unit offline and keeps the old unit online, and each
// case still reads three integers.
TEST(EditActions, NoConversionWithinASystemOrOnline) {
  for (auto [online, from, to] : {std::tuple{0, 45, 49}, {0, 44, 47}, {1, 49, 47}}) {
    MethodHost m;
    m.Set("IsOnline", online);
    m.Set("parDistanceUnit", from);
    m.Set("parFilterBreite", 254.0);
    m.Run("parDistanceUnit_pre_edit");
    m.Set("parDistanceUnit", to);
    auto r = m.Run("parDistanceUnit_post_edit");
    EXPECT_EQ(CountOf(r, "PutFloat"), 0U);
    EXPECT_EQ(m.Value("parFilterBreite").AsNumber(), 254.0);
    EXPECT_EQ(m.Value("parDistanceUnit_cache").AsInteger(), online ? from : to);
    EXPECT_EQ(CountOf(r, "GetInt"), 3U);  // all read before any decision
  }
}

// The special value is derived from the unit. Unit 45 multiplies by 1000 (12.5 to 12500), unit 44
// by 12 (10 to 120), and 49 and 47 copy the value. Unit 57 leaves the preset -1, yet every case
// still ends with SaveValues.
TEST(EditActions, MaxDistanceInTheBaseUnit) {
  struct Case {
    int unit;
    double value;
    std::optional<double> special;
  };
  for (const auto& c : {Case{45, 12.5, 12500.0}, Case{44, 10.0, 120.0}, Case{49, 300.0, 300.0},
                        Case{47, 7.5, 7.5}, Case{57, 3.0, std::nullopt}}) {
    MethodHost m;
    m.Set("parDistanceUnit", c.unit);
    m.Set("parAbsMaxMessDist", c.value);
    m.Set("parAbsMaxMessDist_special", -1.0);
    auto r = m.Run("parAbsMaxMessDist_special_recalc");
    EXPECT_EQ(m.Value("parAbsMaxMessDist_special").AsNumber(), c.special.value_or(-1.0)) << c.unit;
    EXPECT_EQ(Steps(r).back(), "SaveValues()");
  }
}

// Each process condition sets a fixed damping. Condition 7 is not mapped, so the preset 99 stays.
TEST(EditActions, DampingFollowsTheProcessCondition) {
  const std::vector<std::pair<int, double>> cases = {{0, 3}, {1, 10}, {2, 5}, {3, 5},
                                                     {4, 0}, {5, 0},  {7, 99}};
  for (const auto& [condition, damping] : cases) {
    MethodHost m;
    m.Set("parProcessCondition", condition);
    m.Set("parOutputDamping", 99.0);
    m.Run("syncParProcessConditionToParOutputDamping");
    EXPECT_EQ(m.Value("parOutputDamping").AsNumber(), damping) << condition;
  }
}

// Offline, modes 0 and 2 set the customer unit to 57, while modes 1 and 3 copy the distance unit
// 44; linearisation is reset to 0 in each offline case. Online leaves both 33 and 4 untouched.
TEST(EditActions, LevelUllageModeSetsTheCustomerUnitOffline) {
  for (auto [online, mode, unit] :
       {std::tuple{0, 2, 57}, {0, 0, 57}, {0, 3, 44}, {0, 1, 44}, {1, 3, 33}}) {
    MethodHost m;
    m.Set("IsOnline", online);
    m.Set("parLevelUllageMode", mode);
    m.Set("parDistanceUnit", 44);
    m.Set("parCustomerUnit", 33);
    m.Set("parLinearisation", 4);
    m.Run("post_edit_parLevelUllageMode_offline");
    EXPECT_EQ(m.Value("parCustomerUnit").AsInteger(), unit) << mode;
    EXPECT_EQ(m.Value("parLinearisation").AsInteger(), online ? 4 : 0) << mode;
  }
}

// In modes 1 and 3 the customer unit follows the new distance unit 47. Modes 0 and 2 keep 57.
TEST(EditActions, OfflineUnitEditFollowsInDistanceModes) {
  for (auto [mode, unit] : {std::pair{1, 47}, {3, 47}, {0, 57}, {2, 57}}) {
    MethodHost m;
    m.Set("parLevelUllageMode", mode);
    m.Set("parCustomerUnit", 57);
    EditDistanceUnit(m, 47);
    EXPECT_EQ(m.Value("parCustomerUnit").AsInteger(), unit) << mode;
  }
}

// Each action copies one value in one direction. The tag copy is a single Assign followed by
// SaveValues.
TEST(EditActions, MirrorsCopyOneWayEach) {
  MethodHost m;
  m.Set("tag", "TANK 1");
  m.Set("parTagNumber", "OLD");
  auto r = m.Run("tag_post_edit_action");
  EXPECT_EQ(Steps(r),
            (std::vector<std::string>{"Assign(\"parTagNumber\", \"tag\")", "SaveValues()"}));
  EXPECT_EQ(m.Value("parTagNumber").AsText(), "TANK 1");
  m.Set("parTagNumber", "TANK 2");
  m.Run("parTagNumber_post_edit_action");
  EXPECT_EQ(m.Value("tag").AsText(), "TANK 2");

  m.Set("polling_address", 5);
  m.Run("address_post_edit_action");
  EXPECT_EQ(m.Value("parCommAddress").AsInteger(), 5);
  m.Set("parOperationCodeOffP", 658);
  m.Run("post_edit_parOperationCodeOffP");
  EXPECT_EQ(m.Value("parOperationCode").AsInteger(), 658);
  // setIsOnline stores 1 in IsOnline.
  m.Run("setIsOnline");
  EXPECT_EQ(m.Value("IsOnline").AsInteger(), 1);
  m.Set("parLocalCustomerUnit_StdLin", 41);
  m.Run("m_CopyLocalToDevice_CustomerUnit");
  EXPECT_EQ(m.Value("parCustomerUnit").AsInteger(), 41);
  // This action copies parCustomerUnit into parLocalCustomerUnit_StdLin, the reverse of the action
  // above.
  m.Set("parCustomerUnit", 40);
  m.Run("m_CustomerUnit_CopyLocalToDevice");
  EXPECT_EQ(m.Value("parLocalCustomerUnit_StdLin").AsInteger(), 40);
}

}  // namespace
}  // namespace gnx
