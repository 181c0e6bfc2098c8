// The order of host calls of the menu builders: label, item list, items; and
// when and how often each condition reads its values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/menus/menu_host.h"

namespace gnx::testing {
namespace {

using Lines = std::vector<std::string>;

// Expands names into the "item NAME" form that Folded() gives a plain item. Every name gets " RO"
// when read_only is set, since each group here shares one mark.
Lines Items(std::initializer_list<const char*> names, bool read_only) {
  Lines out;
  for (const char* n : names) out.push_back(std::string("item ") + n + (read_only ? " RO" : ""));
  return out;
}

// Joins the parts in the given order into one expected trace.
Lines Concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(MenuTrace, OneItemIsMadeRefMarkedAndAppendedInThisOrder) {
  MenuHost m;
  // Code 58214 locks both items of menu_Lock, so each gets SetQualifier(1, true) between SetRef
  // and Add.
  m.Set("parOperationCode", 58214);
  m.Build("menu_Lock");
  Lines lines;
  // Uses the raw trace rather than Folded(), so the check covers every host call, including the
  // condition read that Folded() would shorten.
  for (const auto& e : m.host.trace->Entries()) lines.push_back(WithoutIds(e.ToString()));
  // Expected order: the label, then a new item list attached before any item, then one read of the
  // code, then for each item: create, reference, mark, append.
  const Lines expected = {
      "MenuDef.SetLabel(\"|en|UN-/LOCKING|de|ENT/VERRIEGELUNG|fr|VER/DEVEROUIL.|it|BLOCCO/"
      "SBLOCCO\")",
      "Factory.CreateMenuItemList() -> MenuItemList",
      "MenuDef.SetItems(MenuItemList)",
      "Factory.CreateItemRef() -> ItemRef",
      "ItemRef.SetTarget(\"parOperationCode\", 0)",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "VariableDef.Value()",
      "Factory.CreateMenuItem() -> MenuItem",
      "Factory.CreateItemRef() -> ItemRef",
      "ItemRef.SetTarget(\"parOperationCode\", 0)",
      "MenuItem.SetRef(ItemRef{parOperationCode,0})",
      "MenuItem.SetQualifier(1, true)",
      "MenuItemList.Add(MenuItem, 0, 0)",
      "Factory.CreateMenuItem() -> MenuItem",
      "Factory.CreateItemRef() -> ItemRef",
      "ItemRef.SetTarget(\"parOperationMode\", 0)",
      "MenuItem.SetRef(ItemRef{parOperationMode,0})",
      "MenuItem.SetQualifier(1, true)",
      "MenuItemList.Add(MenuItem, 0, 0)",
  };
  EXPECT_EQ(lines, expected);
}

TEST(MenuTrace, CalibrationReadsPrintLevelFirstThenWhgModeBeforeItsFirstItem) {
  // All 17 later items are read-only, because both blocks set WHG mode.
  const Lines rest =
      Items({"parProtSoftVersionString", "parTagNumber", "parDeviceName", "parOrderCode",
             "parTankShape", "parMediaType", "parVesselSilo", "parDielectricConstant",
             "parProcessCondition", "parDielectricConstantSolid", "parProcessConditionSolid",
             "parEmptyCalibration", "parFullCalibration", "parTubeDiameter", "parCheckDistance",
             "parSuppressionDistance", "parStartMappingRecord"},
            true);
  const Lines head = {
      "MenuDef.SetLabel(\"|en|basic setup|de|Grundabgleich|fr|Etalonnage base|es|"
      "ajustes básicos|it|Calibrazione base|nl|basisinstelling\")",
      "Factory.CreateMenuItemList() -> MenuItemList", "MenuDef.SetItems(MenuItemList)",
      "read PrintActivate"};
  {
    MenuHost m;
    m.Set({{"PrintActivate", 2}, {"parOperationMode", 1}});
    m.Build("CALIBRATION");
    // At print 2 the measured value item is made before the mode is read, so that read falls
    // between the first and second items.
    EXPECT_EQ(m.Folded(),
              Concat({head, {"item parMeasuredValue RO", "read parOperationMode"}, rest}));
  }
  {
    MenuHost m;
    m.Set({{"PrintActivate", 1}, {"parOperationMode", 1}});
    m.Build("CALIBRATION");
    // At print 1 there is no measured value item, so the mode read follows the print read
    // directly.
    EXPECT_EQ(m.Folded(), Concat({head, {"read parOperationMode"}, rest}));
  }
}

TEST(MenuTrace, SafetySettingsReadWhgModeFirstAndTheLockBeforeTheLastTwo) {
  MenuHost m;
  m.Set({{"parOperationMode", 1}, {"parOperationCode", 58214}});
  m.Build("SAFETY_SETTINGS");
  const Lines folded = m.Folded();
  const Lines expected =
      Concat({{"read parOperationMode"},
              Items({"parOutputOnAlarm", "parOutputAtError", "parReactionLostEcho",
                     "parRampInPercentPerMin", "parDelayTimeOnLostEcho", "parInSafetyDistance",
                     "parLevelWithinSafetyDist"},
                    true),
              {"read parOperationCode"},
              Items({"parAcknowledgeAlarm", "parOperationMode"}, true)});
  ASSERT_GE(folded.size(), 3u);
  // Skips the three opening lines. The mode is read before the first seven items, and the code
  // once, right before the last two.
  EXPECT_EQ(Lines(folded.begin() + 3, folded.end()), expected);
}

// The simulation lock reads WHG mode, the write protection and the code three
// times, in this order, whatever the values: no comparison is skipped.
TEST(MenuTrace, SimulationEvaluatesEveryComparisonBeforeTheFirstItem) {
  const Lines reads = {"read parOperationMode", "read write_protect", "read parOperationCode",
                       "read parOperationCode", "read parOperationCode"};
  const Lines names = {"parSimulation", "parSimulationValueLevel", "parSimulationValueVolume",
                       "parSimulationValueCurrent"};
  const struct {
    double mode, protect, code;
    bool locked;
  } cases[] = {{1, 1, 658, true}, {0, 0, 658, false}, {0, 0, 473, false}, {0, 0, 0, true}};
  for (const auto& c : cases) {
    MenuHost m;
    m.Set(
        {{"parOperationMode", c.mode}, {"write_protect", c.protect}, {"parOperationCode", c.code}});
    m.Build("menu_Simulation");
    Lines expected = {"MenuDef.SetLabel(\"Simulation\")",
                      "Factory.CreateMenuItemList() -> MenuItemList",
                      "MenuDef.SetItems(MenuItemList)"};
    expected.insert(expected.end(), reads.begin(), reads.end());
    for (const auto& n : names) expected.push_back("item " + n + (c.locked ? " RO" : ""));
    EXPECT_EQ(m.Folded(), expected) << "code " << c.code;
  }
}

// Service access is read after the eight matrix groups, right before the one
// item that depends on it: PrintActivate, then the code for each of four values.
TEST(MenuTrace, MatrixMenusReadServiceAccessBeforeTheServiceMenu) {
  // One print read and four code reads, made whether or not the print level has already granted
  // access.
  const Lines reads = {"read PrintActivate", "read parOperationCode", "read parOperationCode",
                       "read parOperationCode", "read parOperationCode"};
  for (double print : {0.0, 1.0}) {
    MenuHost m;
    m.Set("PrintActivate", print);
    m.Build("matrix_parameters");
    const auto folded = m.Folded();
    ASSERT_GE(folded.size(), 11u);
    // Index 3 is the first item after the three opening lines, and index 10 is the eighth. No read
    // happens among the eight groups.
    EXPECT_EQ(folded.at(3), "item CALIBRATION");
    EXPECT_EQ(folded.at(10), "item SYSTEM_PARAMETER");
    Lines tail(folded.begin() + 11, folded.end());
    Lines expected = reads;
    // At print 1 the service menu is added. At print 0 none of the four code comparisons grants
    // it, since the code is 0.
    if (print > 0) expected.push_back("item SERVICE_MENU");
    EXPECT_EQ(tail, expected);
  }
}

TEST(MenuTrace, ExtendedServiceAccessComparesFiveCodes) {
  MenuHost m;
  m.Set("parOperationCode", 473);  // matches at the first comparison: all five are still made
  m.Build("service_lv_8_OFFLINE");
  const auto folded = m.Folded();
  // All five code reads fall between the third and fourth items, then the two remaining items
  // follow.
  const Lines expected =
      Concat({Items({"parAntennaType", "parInactiveLength", "parTotalLength"}, true),
              Lines(5, "read parOperationCode"),
              Items({"parAbsMaxMessDist", "parEditRangeMaxSampleDist"}, true)});
  EXPECT_EQ(Lines(folded.begin() + 3, folded.end()), expected);
}

TEST(MenuTrace, MenusReadEachConditionOnceAndOnlyWhereNeeded) {
  // Each menu is built with the host's default values. A read of one value made twice would count
  // twice, so 1 means a single read in the whole build.
  const struct {
    const char* menu;
    int reads;
  } cases[] = {
      {"LINEARISATION", 1},       {"service_lv_15", 1},        {"device_data", 1},
      {"CALIBRATION_OFFLINE", 1}, {"OUTPUT_OFFLINE", 1},       {"DISPLAY_OFFLINE", 1},
      {"menu_Lock", 1},           {"UploadMenuDTM", 0},        {"LinMenu_00_00", 0},
      {"root_menu", 0},           {"service_lv_0_OFFLINE", 0}, {"menu_Header", 0},
  };
  for (const auto& c : cases) {
    MenuHost m;
    m.Build(c.menu);
    int reads = 0;
    for (const auto& line : m.Folded()) reads += line.starts_with("read ") ? 1 : 0;
    EXPECT_EQ(reads, c.reads) << c.menu;
  }
  // Offline pages read WHG mode right before the first item that depends on it.
  MenuHost m;
  m.Build("OUTPUT_OFFLINE");
  const auto folded = m.Folded();
  EXPECT_EQ(folded.at(3), "item parCommAddress RO");
  EXPECT_EQ(folded.at(4), "read parOperationMode");
}

}  // namespace
}  // namespace gnx::testing
