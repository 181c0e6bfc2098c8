// The order of host calls of the setup parameters' builders.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "refhost/ref_structure.h"
#include "tests/support/trace_match.h"
#include "tests/variables/param_host.h"

namespace gnx::testing {
namespace {

// The trace without object numbers, each read of a current value (new
// ItemRef, SetTarget, GetVariable, Value) folded into one line "read NAME".
std::vector<std::string> Folded(const refhost::CallTrace& trace) {
  // One line per recorded host call, with WithoutIds stripping object numbers so the lines can be
  // compared with fixed expectations.
  std::vector<std::string> lines;
  for (const auto& e : trace.Entries()) lines.push_back(WithoutIds(e.ToString()));
  std::vector<std::string> out;
  // Looks for four consecutive lines, CreateItemRef, SetTarget of a name with kind 0, GetVariable
  // and Value. Any other line, including SetTarget with kind 4 for actions, passes through
  // unchanged.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string target = "ItemRef.SetTarget(\"";
    // The i + 3 < size test keeps all four indexed lines in range.
    if (i + 3 < lines.size() && lines[i].starts_with("Factory.CreateItemRef()") &&
        lines[i + 1].starts_with(target) && lines[i + 1].ends_with("\", 0)") &&
        lines[i + 2].starts_with("Kernel.GetVariable(") && lines[i + 3] == "VariableDef.Value()") {
      const auto& t = lines[i + 1];
      // Cuts the 19-character prefix and the 5-character suffix ", 0)", so
      // ItemRef.SetTarget("parTankShape", 0) becomes read parTankShape.
      out.push_back("read " + t.substr(target.size(), t.size() - target.size() - 5));
      // Together with the loop's ++i this skips all four folded lines.
      i += 3;
      continue;
    }
    out.push_back(lines[i]);
  }
  return out;
}

// Returns n copies of line, used to expect repeated reads.
std::vector<std::string> Repeat(const std::string& line, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), line);
}

TEST(SetupTrace, FloatParameterBuildsInTheFixedOrder) {
  // Code 586 unlocks, unit code 47 turns the limits into inch values, and tank shape 2 is the
  // value the validity check matches.
  ParamHost p;
  p.Set("parOperationCode", 586);
  p.Set("parDistanceUnit", 47);
  p.Set("parTankShape", 2);
  auto def = p.host.NewVariable("parTubeDiameter");
  // Clearing after NewVariable leaves only the calls made by ComputeVarAttrs in the trace compared
  // below.
  p.host.trace->Clear();
  p.host.dataModel->ComputeVarAttrs(p.host.kernel, p.host.componentModel, "parTubeDiameter", def);

  // The texts come first, then the class set is fetched and all 13 flags, 0 through 12, are
  // cleared before flag 8 is set.
  std::vector<std::string> expected = {
      "VariableDef.SetLabel(\"|en|pipe diameter|de|Rohrdurchmesser|fr|Diamètre du tube|es|"
      "diámetro tubo|it|diametro tubo|nl|buisdiameter\")",
      "VariableDef.SetHelp(\"|en|inner diameter of\\r\\nbypass/stilling well|de|"
      "Innendurchmesser von\\r\\nBypass/Schwallrohr|fr|diamètre intérieur du\\r\\nbypass/tube de "
      "mesure|es|diámetro interior del\\r\\nbypass/tubo tranquilizador|it|diametro interno "
      "del\\r\\nbypass/tubo di calma|nl|binnendiameter van\\r\\nbypass/peilbuis\")",
      "VariableDef.Class()"};
  for (int n = 0; n <= 12; ++n) {
    expected.push_back("FlagSet.SetFlag(" + std::to_string(n) + ", false)");
  }
  // Both handling bits are cleared before the lock is read. The code is compared with 658 and then
  // 586, and only on a match are bits 1 and then 0 set. The %G formats are set first and then
  // replaced by 9.3f.
  const std::vector<std::string> rest_before_reads = {"VariableDef.Class()",
                                                      "FlagSet.SetFlag(8, true)",
                                                      "VariableDef.SetHandling(0, false)",
                                                      "VariableDef.SetHandling(1, false)",
                                                      "read parOperationCode",  // 658: no
                                                      "read parOperationCode",  // 586: unlocked
                                                      "VariableDef.SetHandling(1, true)",
                                                      "VariableDef.SetHandling(0, true)",
                                                      "Factory.CreateVarType() -> VarType",
                                                      "VariableDef.SetType(VarType)",
                                                      "VariableDef.Type()",
                                                      "VarType.SetTypeCode(0)",
                                                      "VarType.SetScalingFactor(1)",
                                                      "VarType.SetDisplayFormat(\"%G\")",
                                                      "VarType.SetEditFormat(\"%G\")",
                                                      "VarType.SetDisplayFormat(\"9.3f\")",
                                                      "VarType.SetEditFormat(\"9.3f\")"};
  expected.insert(expected.end(), rest_before_reads.begin(), rest_before_reads.end());
  // The distance unit is read afresh for the minimum, the maximum and the
  // unit, once per compared code (44, 45, 47).
  auto unit_reads = Repeat("read parDistanceUnit", 3);
  expected.insert(expected.end(), unit_reads.begin(), unit_reads.end());
  // 1 / 25.4, the millimetre minimum that ddhost shows, converted for code 47; the maximum below
  // is 10000 / 25.4.
  expected.push_back("VarType.SetMinValue(0, 0.03937007874015748)");
  expected.insert(expected.end(), unit_reads.begin(), unit_reads.end());
  expected.push_back("VarType.SetMaxValue(0, 393.7007874015748)");
  expected.insert(expected.end(), unit_reads.begin(), unit_reads.end());
  // Validity is set true, then parTankShape is compared with 3 and 2, and validity is set again
  // after the match.
  const std::vector<std::string> tail = {"VariableDef.SetConstantUnit(\"inch\")",
                                         "VariableDef.SetValidity(true)",
                                         "read parTankShape",  // 3: no
                                         "read parTankShape",  // 2: valid
                                         "VariableDef.SetValidity(true)"};
  expected.insert(expected.end(), tail.begin(), tail.end());

  // Compares the whole folded trace, so any added, removed or reordered call fails the test.
  EXPECT_EQ(Folded(*p.host.trace), expected);
}

TEST(SetupTrace, DistanceUnitAttachesItsThreeActionListsInOrder) {
  ParamHost p;
  auto def = p.host.NewVariable("parDistanceUnit");
  p.host.trace->Clear();
  p.host.dataModel->ComputeVarAttrs(p.host.kernel, p.host.componentModel, "parDistanceUnit", def);
  std::vector<std::string> actions;
  // Keeps only lines naming Action and SetTarget calls with kind 4, which drops the folded reads
  // and the building of the entries.
  for (const auto& line : Folded(*p.host.trace)) {
    if (line.find("Action") != std::string::npos ||
        (line.starts_with("ItemRef.SetTarget(") && line.ends_with(", 4)"))) {
      actions.push_back(line);
    }
  }
  // Three lists are created, and each is filled and attached before the next is created: pre-edit,
  // post-edit, then post-write.
  const std::vector<std::string> expected = {
      "Factory.CreateActionList() -> ActionList",
      "ItemRef.SetTarget(\"parDistanceUnit_pre_edit\", 4)",
      "ActionList.Add(ItemRef{parDistanceUnit_pre_edit,4}, 1, 0)",
      "VariableDef.SetPreEditActions(ActionList)", "Factory.CreateActionList() -> ActionList",
      // Added in front of each other: the host sees the offline method first.
      "ItemRef.SetTarget(\"parDistanceUnit_post_edit\", 4)",
      "ActionList.Add(ItemRef{parDistanceUnit_post_edit,4}, 1, 0)",
      "ItemRef.SetTarget(\"method_parDistanceUnit_offline\", 4)",
      "ActionList.Add(ItemRef{method_parDistanceUnit_offline,4}, 1, 0)",
      "VariableDef.SetPostEditActions(ActionList)", "Factory.CreateActionList() -> ActionList",
      "ItemRef.SetTarget(\"read_MaxDist\", 4)", "ActionList.Add(ItemRef{read_MaxDist,4}, 1, 0)",
      "VariableDef.SetPostWriteActions(ActionList)"};
  EXPECT_EQ(actions, expected);
  // The action lists come after the entries and nothing follows them.
  const auto lines = Folded(*p.host.trace);
  // The post-write list must be the last call of the whole trace, not just of the filtered lines.
  EXPECT_EQ(lines.back(), "VariableDef.SetPostWriteActions(ActionList)");
}

// The other parameters with actions, as the host sees the lists.
TEST(SetupTrace, ActionListsOfTheOtherParameters) {
  // One row per parameter with the target names expected in each list; an empty vector accepts a
  // list that is absent or has no items.
  struct Case {
    const char* name;
    std::vector<std::string> preEdit, postEdit, postRead, postWrite;
  };
  // parCustomerUnit runs the same method after edit and after read, and parMediaType has no list
  // at all.
  const Case cases[] = {
      {"parTagNumber", {}, {"parTagNumber_post_edit_action"}, {}, {}},
      {"parProcessCondition", {}, {"syncParProcessConditionToParOutputDamping"}, {}, {}},
      {"parStartMappingRecord", {}, {}, {"post_read_parStartMappingRecord"}, {}},
      {"parAcknowledgeAlarm", {}, {}, {}, {"method_reread_AcknowledgeAlarm"}},
      {"parLevelUllageMode", {}, {"post_edit_parLevelUllageMode_offline"}, {}, {}},
      {"parCustomerUnit",
       {},
       {"m_CustomerUnit_CopyLocalToDevice"},
       {"m_CustomerUnit_CopyLocalToDevice"},
       {}},
      {"parMediaType", {}, {}, {}, {}},
  };
  // Turns an optional list into its target names; an unset list gives an empty vector. The
  // dynamic_cast to a reference throws std::bad_cast if the list is not a RefActionList.
  auto names = [](const std::optional<host::Ptr<host::ActionList>>& list) {
    std::vector<std::string> out;
    if (!list) return out;
    auto& l = dynamic_cast<refhost::RefActionList&>(**list);
    for (const auto& ref : l.items) out.push_back(refhost::TargetOf(ref).first);
    return out;
  };
  for (const auto& c : cases) {
    ParamHost p;
    auto def = p.Attrs(c.name);
    EXPECT_EQ(names(def->preEdit), c.preEdit) << c.name;
    EXPECT_EQ(names(def->postEdit), c.postEdit) << c.name;
    // No parameter here may set a pre-read list.
    EXPECT_FALSE(def->preRead.has_value()) << c.name;
    EXPECT_EQ(names(def->postRead), c.postRead) << c.name;
    EXPECT_EQ(names(def->postWrite), c.postWrite) << c.name;
  }
}

}  // namespace
}  // namespace gnx::testing
