// The generic variable builder, on rows made for the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"
#include "tests/support/trace_match.h"
#include "variables/var_row.h"

namespace gnx::variables {
namespace {

// Values for the not-one-of rule of parSuppressionDistance. With parCheckDistance at 3 the rule is
// false, and at 241 it is true.
constexpr double kTwoOrThree[] = {2, 3};
// Method names for parTubeDiameter's post-edit list, which keeps this order.
constexpr MethodNames kTwoMethods = {"method_parDistanceUnit_offline", "parDistanceUnit_post_edit"};

// Three rows made for the test. parTubeDiameter exercises unit conversion, user access and an
// action list. parLevelSpeed exercises untouched access, the service rule and the level-speed
// unit. parSuppressionDistance exercises read-write access, the not-one-of rule and a negated
// maximum.
const VarRow kRows[] = {
    {.name = "parTubeDiameter",
     .type = host::type_code::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .unit = {.kind = Unit::Kind::kMmOrInch},
     .min = {.kind = Limit::Kind::kInch, .number = 1},
     .max = {.kind = Limit::Kind::kDistance, .number = 5000},
     .label = "|en|pipe diameter",
     .postEdit = kTwoMethods},
    {.name = "parLevelSpeed",
     .type = host::type_code::kFloat,
     .classes = Bits({1, 9}),
     .access = Access::kUntouched,
     .valid = {.kind = Rule::Kind::kService},
     .unit = {.kind = Unit::Kind::kLevelSpeed},
     .min = {.kind = Limit::Kind::kCustomer, .number = -99999}},
    {.name = "parSuppressionDistance",
     .type = host::type_code::kFloat,
     .access = Access::kReadWrite,
     .valid = {.kind = Rule::Kind::kNotOneOf, .var = "parCheckDistance", .values = kTwoOrThree},
     .max = {.kind = Limit::Kind::kNegValue, .var = "parAbsMaxMessDist"}},
};

// One numeric row in each family's order of steps.
const VarRow kStepRows[] = {
    {.name = "parMeasuredLevel",
     .type = host::type_code::kFloat,
     .display = "6.3f",
     .max = {.kind = Limit::Kind::kNumber, .number = 9},
     .label = "level"},
    {.name = "percent_range",
     .type = host::type_code::kFloat,
     .display = "6.1f",
     .max = {.kind = Limit::Kind::kNumber, .number = 9},
     .label = "range",
     .steps = kUniversalSteps},
    {.name = "PrintActivate",
     .type = host::type_code::kFloat,
     .display = "01u",
     .access = Access::kRead,
     .max = {.kind = Limit::Kind::kNumber, .number = 9},
     .label = "print",
     .steps = kHostSteps},
};

// Both row tables go into one set, built once on first use.
const common::BuilderSet& Builders() {
  static const common::BuilderSet set = [] {
    common::BuilderSet s;
    AddRows(s, kRows);
    AddRows(s, kStepRows);
    return s;
  }();
  return set;
}

class VarRowBuilder : public ::testing::Test {
 protected:
  // The host is given only the builders above, so just these six rows can be built.
  refhost::RefHost host{{.builders = &Builders()}};

  // Runs only the attribute procedure on a new variable. Validity is computed separately where a
  // test needs it.
  std::shared_ptr<refhost::RefVariableDef> Build(const std::string& name) {
    auto def = host.NewVariable(name);
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, def);
    return std::dynamic_pointer_cast<refhost::RefVariableDef>(def);
  }
  static refhost::RefVarType& TypeOf(const refhost::RefVariableDef& def) {
    return dynamic_cast<refhost::RefVarType&>(*def.type);
  }
  // Counts kernel reads by substring match on the traced arguments, so any longer name containing
  // this one would also count.
  int Reads(const std::string& name) const {
    int n = 0;
    for (const auto& e : host.trace->Entries()) {
      n += e.member == "GetVariable" && e.args.find(name) != std::string::npos ? 1 : 0;
    }
    return n;
  }
};

TEST_F(VarRowBuilder, ConvertsLimitsAndUnitsByTheDistanceUnit) {
  struct Case {
    int unit;
    const char* text;
    double min, max;
  };
  for (const auto& c : std::vector<Case>{{0, "mm", 1, 5000},
                                         {44, "inch", 1 / 25.4, 5000 / 304.8},
                                         {45, "mm", 1, 5},
                                         {47, "inch", 1 / 25.4, 5000 / 25.4},
                                         {49, "mm", 1, 5000},
                                         {99, "mm", 1, 5000}}) {
    SCOPED_TRACE(c.unit);
    host.kernel->SetValue("parDistanceUnit", c.unit);
    auto def = Build("parTubeDiameter");
    EXPECT_EQ(def->constantUnit, c.text);
    EXPECT_DOUBLE_EQ(TypeOf(*def).minValues.at(0), c.min);
    EXPECT_DOUBLE_EQ(TypeOf(*def).maxValues.at(0), c.max);
  }
}

TEST_F(VarRowBuilder, ReadsTheUnitAfreshForEachComparison) {
  // 44, 45, 47, 49 are tried in this order, so ft is found at the first read
  // and an unknown unit takes four, for each of min, max and the unit.
  host.kernel->SetValue("parDistanceUnit", 44);
  Build("parTubeDiameter");
  // Unit 44 costs one read each for the minimum, the maximum and the unit text: 3 reads.
  EXPECT_EQ(Reads("parDistanceUnit"), 3);
  host.trace->Clear();
  host.kernel->SetValue("parDistanceUnit", 0);
  Build("parTubeDiameter");
  // Unit 0 matches none of the four, so each of the three lookups reads four times: 3 × 4 = 12.
  EXPECT_EQ(Reads("parDistanceUnit"), 12);
}

// Code 658 unlocks, so all four SetHandling calls appear: two clears and two grants. The list also
// shows the 13 flag clears, flag 8 set after the second Class, the default formats written before
// the row's "9.3f", and one Add per post-edit method before SetPostEditActions.
TEST_F(VarRowBuilder, FollowsTheOrderOfAttributes) {
  host.kernel->SetValue("parOperationCode", 658);
  Build("parTubeDiameter");
  // The attribute calls, without the reads of current values and the
  // creation of objects.
  std::vector<std::string> members;
  for (const auto& m : testing::TraceMembers(*host.trace)) {
    // Keeps the member part after the first dot, dropping the object name in front of it.
    const auto member = m.substr(m.find('.') + 1);
    if (member != "GetVariable" && member != "Value" && member != "SetTarget" && member != "Item" &&
        member.rfind("Create", 0) != 0) {
      members.push_back(member);
    }
  }
  const std::vector<std::string> expected = {"SetLabel",
                                             "Class",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "SetFlag",
                                             "Class",
                                             "SetFlag",
                                             "SetHandling",
                                             "SetHandling",
                                             "SetHandling",
                                             "SetHandling",
                                             "SetType",
                                             "Type",
                                             "SetTypeCode",
                                             "SetScalingFactor",
                                             "SetDisplayFormat",
                                             "SetEditFormat",
                                             "SetDisplayFormat",
                                             "SetEditFormat",
                                             "SetMinValue",
                                             "SetMaxValue",
                                             "SetConstantUnit",
                                             "Add",
                                             "Add",
                                             "SetPostEditActions"};
  EXPECT_EQ(members, expected);
}

// The families differ only in where the texts go, whether ArithmeticOptions is
// cleared, whether limits come before formats and whether a lone display
// format is the edit format too.
TEST_F(VarRowBuilder, EachFamilyKeepsItsOrderOfSteps) {
  // The plain row keeps edit equal to its lone display format and sets limits last. Universal
  // steps clear ArithmeticOptions and set the maximum before the row's display format. Host steps
  // put handling before the label and the display format before the maximum, and both of these
  // families leave edit at %G.
  struct Case {
    const char* name;
    std::vector<std::string> calls;
    const char* edit;
  };
  const std::vector<Case> cases = {
      {"parMeasuredLevel",
       {"SetLabel", "SetTypeCode", "SetScalingFactor", "SetDisplayFormat", "SetEditFormat",
        "SetDisplayFormat", "SetEditFormat", "SetMaxValue"},
       "6.3f"},
      {"percent_range",
       {"SetLabel", "SetTypeCode", "SetScalingFactor", "SetDisplayFormat", "SetEditFormat",
        "SetArithmeticOptions", "SetMaxValue", "SetDisplayFormat"},
       "%G"},
      {"PrintActivate",
       {"SetHandling", "SetHandling", "SetHandling", "SetLabel", "SetTypeCode", "SetScalingFactor",
        "SetDisplayFormat", "SetEditFormat", "SetArithmeticOptions", "SetDisplayFormat",
        "SetMaxValue"},
       "%G"},
  };
  for (const auto& c : cases) {
    // Cleared per case so each list holds one Build's calls only.
    host.trace->Clear();
    auto def = Build(c.name);
    std::vector<std::string> calls;
    for (const auto& m : testing::TraceMembers(*host.trace)) {
      const auto member = m.substr(m.find('.') + 1);
      if (member == "SetLabel" || member == "SetHandling" || member == "SetTypeCode" ||
          member == "SetScalingFactor" || member.find("Format") != std::string::npos ||
          member == "SetArithmeticOptions" || member == "SetMaxValue") {
        calls.push_back(member);
      }
    }
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(TypeOf(*def).editFormat, c.edit) << c.name;
  }
}

TEST_F(VarRowBuilder, ActionListsKeepTheGivenOrder) {
  auto def = Build("parTubeDiameter");
  // Both dereferences are needed: postEdit is an optional holding a pointer to the list.
  auto& list = **def->postEdit;
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1)->Name(), "method_parDistanceUnit_offline");
  EXPECT_EQ(list.Item(2)->Name(), "parDistanceUnit_post_edit");
  EXPECT_EQ(list.Item(1)->GetKind(), host::kind::kMethod);
}

TEST_F(VarRowBuilder, UserAccessFollowsTheUnlockCode) {
  // Access::kUser follows the same unlock codes as the locked universal texts, and read is granted
  // for each code.
  for (auto [code, write] : std::vector<std::pair<int, bool>>{
           {0, false}, {658, true}, {586, true}, {473, true}, {847, false}, {58214, false}}) {
    SCOPED_TRACE(code);
    host.kernel->SetValue("parOperationCode", code);
    auto def = Build("parTubeDiameter");
    EXPECT_TRUE(def->handling.at(host::handling::kRead));
    EXPECT_EQ(def->handling.at(host::handling::kWrite), write);
  }
}

TEST_F(VarRowBuilder, UntouchedAccessLeavesHandlingAlone) {
  // Access::kUntouched makes no SetHandling call, so the handling map stays empty.
  auto def = Build("parLevelSpeed");
  EXPECT_TRUE(def->handling.empty());
}

TEST_F(VarRowBuilder, LevelSpeedUnitIsMillimetresForAnUnknownUnit) {
  for (auto [unit, text] : std::vector<std::pair<int, std::string>>{
           {0, "mm"}, {44, "in/s"}, {45, "mm/s"}, {47, "in/s"}, {49, "mm/s"}}) {
    host.kernel->SetValue("parDistanceUnit", unit);
    EXPECT_EQ(Build("parLevelSpeed")->constantUnit, text) << unit;
  }
}

// Under code 58214 the rule is true and reads parOperationCode five times and PrintActivate once,
// so every test is evaluated. Under 658 it is false until PrintActivate is set to 1.
TEST_F(VarRowBuilder, ServiceRuleEvaluatesEveryTest) {
  host.kernel->SetValue("parOperationCode", 58214);
  auto def = host.NewVariable("parLevelSpeed");
  EXPECT_TRUE(
      host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, "parLevelSpeed", def));
  EXPECT_EQ(Reads("parOperationCode"), 5);
  EXPECT_EQ(Reads("PrintActivate"), 1);
  host.kernel->SetValue("parOperationCode", 658);
  EXPECT_FALSE(
      host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, "parLevelSpeed", def));
  host.kernel->SetValue("PrintActivate", 1);
  EXPECT_TRUE(
      host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, "parLevelSpeed", def));
}

TEST_F(VarRowBuilder, ConditionalRuleWritesTrueFirstAndAttributesWriteTheRuleToo) {
  // 3 is one of kTwoOrThree, so the rule yields false. The maximum is the negated value of
  // parAbsMaxMessDist: 20.5 becomes -20.5.
  host.kernel->SetValue("parCheckDistance", 3);
  host.kernel->SetValue("parAbsMaxMessDist", 20.5);
  auto def = Build("parSuppressionDistance");
  EXPECT_EQ(def->validityWritten, false);
  EXPECT_DOUBLE_EQ(TypeOf(*def).maxValues.at(0), -20.5);
  const auto writes = testing::TraceLines(*host.trace, {"SetValidity"});
  // Building alone writes validity twice, true first and then the rule's result, so the attribute
  // procedure applies the rule as well.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_NE(writes[0].find("true"), std::string::npos);
  // 241 is not 2 or 3, so the rule now yields true.
  host.kernel->SetValue("parCheckDistance", 241);
  EXPECT_EQ(Build("parSuppressionDistance")->validityWritten, true);
}

}  // namespace
}  // namespace gnx::variables
