// What the menus hold under the device's lock, mode and print levels: item
// counts, read-only marks, order, targets and labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "server/registry.h"
#include "tests/menus/menu_host.h"

namespace gnx::testing {
namespace {

namespace k = host::kind;

// The four device values the menu conditions read. BuildIn writes all four, so a case that names
// one field still sets the other three to 0.
struct State {
  double mode = 0;     // parOperationMode
  double code = 0;     // parOperationCode
  double print = 0;    // PrintActivate
  double protect = 0;  // write_protect
};

// Builds the named menu on a fresh MenuHost after writing all four values, so no value carries
// over from an earlier case. The ShownMenu holds the label, the items and the error texts of this
// one build.
ShownMenu BuildIn(const std::string& menu, const State& s) {
  MenuHost m;
  m.Set({{"parOperationMode", s.mode},
         {"parOperationCode", s.code},
         {"PrintActivate", s.print},
         {"write_protect", s.protect}});
  return m.Build(menu);
}

// One expected outcome: how many items the menu has in the given state, and how many of them carry
// the read-only qualifier.
struct CountCase {
  const char* menu;
  State state;
  int items;
  int readOnly;
};

TEST(MenuContent, ItemAndReadOnlyCountsFollowTheConditions) {
  // Read each row as menu, state, item count and read-only count. For example, CALIBRATION at
  // print 2 gains the measured value as an 18th item, and that one item is read-only. Adding mode
  // 1 marks all 18 read-only, while mode 2 gives the same counts as mode 0.
  const CountCase cases[] = {
      // The measured value only with print level 2; the service menu from print level 1.
      {"CALIBRATION", {.print = 0}, 17, 0},
      {"CALIBRATION", {.print = 1}, 17, 0},
      {"CALIBRATION", {.print = 2}, 18, 1},
      {"CALIBRATION", {.print = 3}, 18, 1},
      {"CALIBRATION", {.mode = 1, .print = 2}, 18, 18},
      {"CALIBRATION", {.mode = 1}, 17, 17},
      {"CALIBRATION", {.mode = 2}, 17, 0},
      {"matrix_parameters", {}, 8, 0},
      {"matrix_parameters", {.print = 1}, 9, 0},
      {"matrix_parameters", {.code = 58214}, 9, 0},
      {"matrix_parameters", {.code = 473}, 9, 0},
      {"matrix_parameters", {.code = 586}, 9, 0},
      {"matrix_parameters", {.code = 847}, 9, 0},
      {"matrix_parameters", {.code = 46071}, 8, 0},
      {"matrix_parameters", {.code = 658}, 8, 0},
      {"matrix_parameters", {.mode = 1}, 8, 0},
      {"OfflineMenuDTM", {}, 8, 0},
      {"OfflineMenuDTM", {.print = 1}, 9, 0},
      {"OfflineMenuDTM", {.code = 46071}, 8, 0},
      {"OfflineMenuDTM", {.code = 847}, 9, 0},
      // The last two safety settings follow the locked code alone.
      {"SAFETY_SETTINGS", {}, 9, 0},
      {"SAFETY_SETTINGS", {.code = 58214}, 9, 2},
      {"SAFETY_SETTINGS", {.code = 46071}, 9, 0},
      {"SAFETY_SETTINGS", {.mode = 1}, 9, 7},
      {"SAFETY_SETTINGS", {.mode = 1, .code = 58214}, 9, 9},
      {"device_data", {}, 9, 0},
      {"device_data", {.mode = 1}, 9, 9},
      {"hart_specific", {.mode = 1}, 4, 4},
      // Extended service access: 46071 gives it, print levels do not.
      {"service_lv_8_OFFLINE", {}, 4, 4},
      {"service_lv_8_OFFLINE", {.print = 2}, 4, 4},
      {"service_lv_8_OFFLINE", {.code = 658}, 4, 4},
      {"service_lv_8_OFFLINE", {.code = 473}, 5, 5},
      {"service_lv_8_OFFLINE", {.code = 586}, 5, 5},
      {"service_lv_8_OFFLINE", {.code = 847}, 5, 5},
      {"service_lv_8_OFFLINE", {.code = 46071}, 5, 5},
      {"service_lv_8_OFFLINE", {.code = 58214}, 5, 5},
      {"service_lv_8", {.code = 0}, 5, 0},
      // Offline pages with fixed and WHG-dependent marks.
      {"CALIBRATION_OFFLINE", {}, 18, 7},
      {"CALIBRATION_OFFLINE", {.mode = 1}, 18, 18},
      {"SAFETY_SETTINGS_OFFLINE", {}, 9, 2},
      {"SAFETY_SETTINGS_OFFLINE", {.mode = 1}, 9, 9},
      {"LINEARISATION_OFFLINE", {}, 9, 3},
      {"LINEARISATION_OFFLINE", {.mode = 1}, 9, 9},
      {"EXTENDED_CALIBRATION_OFFLINE", {}, 11, 3},
      {"EXTENDED_CALIBRATION_OFFLINE", {.mode = 1}, 11, 11},
      {"OUTPUT_OFFLINE", {}, 12, 5},
      {"OUTPUT_OFFLINE", {.mode = 1}, 12, 12},
      {"DISPLAY_OFFLINE", {}, 5, 0},
      {"DISPLAY_OFFLINE", {.mode = 1}, 5, 5},
      {"OPERATING_PARAMETER_OFFLINE", {}, 8, 3},
      {"OPERATING_PARAMETER_OFFLINE", {.mode = 1}, 8, 8},
      {"SYSTEM_PARAMETER_OFFLINE", {}, 4, 2},
      {"SYSTEM_PARAMETER_OFFLINE", {.mode = 1}, 4, 3},
      // Lock page: only the single locked code.
      {"menu_Lock", {}, 2, 0},
      {"menu_Lock", {.code = 58214}, 2, 2},
      {"menu_Lock", {.code = 46071}, 2, 0},
      {"menu_Lock", {.mode = 1}, 2, 0},
      // Simulation: open only for the user codes, unprotected, outside WHG mode.
      {"menu_Simulation", {.code = 658}, 4, 0},
      {"menu_Simulation", {.code = 586}, 4, 0},
      {"menu_Simulation", {.code = 473}, 4, 0},
      {"menu_Simulation", {.code = 658, .protect = 1}, 4, 4},
      {"menu_Simulation", {.code = 473, .protect = -1}, 4, 0},
      {"menu_Simulation", {.mode = 1, .code = 658}, 4, 4},
      {"menu_Simulation", {.code = 0}, 4, 4},
      {"menu_Simulation", {.code = 847}, 4, 4},
      {"menu_Simulation", {.code = 46071}, 4, 4},
      {"menu_Simulation", {.code = 58214}, 4, 4},
      // Fixed content.
      {"UploadMenuDTM", {}, 232, 99},
      {"UploadMenuDTM", {.mode = 1, .code = 58214, .print = 2, .protect = 1}, 232, 99},
      {"LinMenu_00_00", {.mode = 1}, 67, 0},
      {"upload_variables", {.mode = 1}, 22, 0},
      {"menuObserveTrend", {}, 7, 0},
      {"menu_Diagnosis", {}, 8, 0},
      {"menu_Header", {}, 9, 0},
      {"menu_Reset", {}, 1, 0},
      {"DTM_DIAGNOSIS_MENU", {.mode = 1}, 1, 0},
      {"__GNX__connection_menu", {.mode = 1}, 5, 1},
      {"menu_Print_Online", {.print = 2}, 2, 0},
      {"menu_Print_Offline", {.print = 2}, 2, 0},
      {"root_menu", {.mode = 1}, 2, 0},
      {"offline_root_menu", {.mode = 1}, 2, 0},
      {"SERVICE_MENU", {.mode = 1}, 13, 0},
      {"SERVICE_MENU_OFFLINE", {.mode = 1}, 13, 0},
  };
  for (const auto& c : cases) {
    // Several cases share a menu name, so the trace names all four values. std::to_string prints
    // the doubles with six decimals, so a code shows as "code 58214.000000".
    SCOPED_TRACE(std::string(c.menu) + " mode " + std::to_string(c.state.mode) + " code " +
                 std::to_string(c.state.code) + " print " + std::to_string(c.state.print) +
                 " protect " + std::to_string(c.state.protect));
    const auto menu = BuildIn(c.menu, c.state);
    // items.size() is a size_t, so the expected int is cast to keep EXPECT_EQ from comparing
    // signed with unsigned.
    EXPECT_EQ(menu.items.size(), static_cast<std::size_t>(c.items));
    EXPECT_EQ(menu.ReadOnlyCount(), c.readOnly);
    // Any text the build added to the error log fails the case, so every listed state must resolve
    // all of its references.
    EXPECT_TRUE(menu.errors.empty());
  }
}

// The online matrix groups, service pages, device data and HART page: every
// item read-only in WHG mode but the two lock-dependent safety settings, and
// outside it only the printed measured value and, while locked, those two.
TEST(MenuContent, WhgModeMakesTheOnlinePagesReadOnly) {
  // Twenty-three online pages. Each is built twice at print level 2: once in WHG mode with code
  // 473, and once outside it with code 58214.
  const char* menus[] = {
      "CALIBRATION",   "SAFETY_SETTINGS", "LINEARISATION",       "EXTENDED_CALIBRATION",
      "OUTPUT",        "DISPLAY",         "OPERATING_PARAMETER", "SYSTEM_PARAMETER",
      "service_lv_0",  "service_lv_1",    "service_lv_2",        "service_lv_3",
      "service_lv_4",  "service_lv_5",    "service_lv_6",        "service_lv_7",
      "service_lv_8",  "service_lv_9",    "service_lv_12",       "service_lv_13",
      "service_lv_15", "device_data",     "hart_specific"};
  for (const char* name : menus) {
    SCOPED_TRACE(name);
    const std::string menu = name;
    // In the SAFETY_SETTINGS cases, mode 1 alone marks 7 of 9 items and adding 58214 marks all 9.
    // With 473, only the two lock-dependent items are expected to stay editable.
    const auto whg = BuildIn(menu, {.mode = 1, .code = 473, .print = 2});
    // Only SAFETY_SETTINGS has items that follow the lock. For it, 9 items minus 2 gives 7
    // expected read-only items in WHG mode.
    const int fixed_by_lock = menu == "SAFETY_SETTINGS" ? 2 : 0;
    EXPECT_EQ(whg.ReadOnlyCount(), static_cast<int>(whg.items.size()) - fixed_by_lock);
    // Outside WHG mode, with 58214 at print 2, a page has read-only items in only two cases: the
    // lock-dependent pair on SAFETY_SETTINGS, and the printed measured value on CALIBRATION.
    const auto normal = BuildIn(menu, {.mode = 0, .code = 58214, .print = 2});
    const int expected = menu == "CALIBRATION" ? 1 : fixed_by_lock;
    EXPECT_EQ(normal.ReadOnlyCount(), expected);
  }
}

TEST(MenuContent, OfflineServicePagesAreReadOnlyWhateverTheState) {
  // A default state, WHG mode, a code with print level 2, and a second code. None of them may
  // leave an item of an offline service page editable.
  const State states[] = {{}, {.mode = 1}, {.code = 473, .print = 2}, {.code = 658}};
  // Walks the registry's menu names rather than a fixed list, so every registered
  // service_lv_*_OFFLINE page is checked.
  for (const auto& name : server::MenuNames()) {
    // Keeps only names that start with service_lv_ and end with _OFFLINE. The online service pages
    // are covered by the previous test.
    if (!name.starts_with("service_lv_") || !name.ends_with("_OFFLINE")) continue;
    for (const auto& s : states) {
      SCOPED_TRACE(std::string(name) + " code " + std::to_string(s.code));
      const auto menu = BuildIn(std::string(name), s);
      // ASSERT ends the test on an empty menu, since 0 read-only items out of 0 would otherwise
      // pass.
      ASSERT_FALSE(menu.items.empty());
      EXPECT_EQ(menu.ReadOnlyCount(), static_cast<int>(menu.items.size()));
    }
  }
}

// Every item of every menu names a registered item of its kind (the state
// shows every optional item).
TEST(MenuContent, EveryItemNamesARegisteredItemOfItsKind) {
  // One host serves every menu, so these two values hold for all builds. Code 473 and print level
  // 2 show the optional items, as the CALIBRATION, matrix_parameters and service_lv_8_OFFLINE
  // cases above confirm.
  MenuHost m;
  m.Set({{"parOperationCode", 473}, {"PrintActivate", 2}});
  int total = 0;
  for (const auto& name : server::MenuNames()) {
    const auto menu = m.Build(std::string(name));
    // Streaming name into the assertion adds the failing menu's name to the message.
    ASSERT_FALSE(menu.items.empty()) << name;
    for (const auto& item : menu.items) {
      // An item without a reference has no target to check, so ASSERT stops here before
      // *item.target is read below.
      ASSERT_TRUE(item.target.has_value()) << name;
      EXPECT_TRUE(item.kind == k::kVariable || item.kind == k::kMenu || item.kind == k::kMethod)
          << name << " " << *item.target;
      // The kernel checks the name together with its kind, so a variable name used as a menu
      // item's target would fail.
      EXPECT_TRUE(m.host.kernel->IsRegistered(*item.target, item.kind))
          << name << " " << *item.target << " kind " << item.kind;
      ++total;
    }
  }
  // The item counts of the 63 menus with every optional item shown, summed.
  EXPECT_EQ(total, 738);
}

TEST(MenuContent, CalibrationOfflineSwapsTheProcessConditionsOutsideWhgMode) {
  const auto normal = BuildIn("CALIBRATION_OFFLINE", {});
  const auto whg = BuildIn("CALIBRATION_OFFLINE", {.mode = 1});
  auto slice = [](const ShownMenu& m) {
    auto t = m.Targets();
    return std::vector<std::string>(t.begin() + 5, t.begin() + 12);
  };
  // Outside WHG mode, parProcessConditionSolid follows the dielectric constant and
  // parProcessCondition comes last. In WHG mode the two swap places.
  EXPECT_EQ(slice(normal),
            (std::vector<std::string>{"parMediaType", "parTankShape", "parVesselSilo",
                                      "parDielectricConstant", "parProcessConditionSolid",
                                      "parDielectricConstantSolid", "parProcessCondition"}));
  EXPECT_EQ(slice(whg),
            (std::vector<std::string>{"parMediaType", "parTankShape", "parVesselSilo",
                                      "parDielectricConstant", "parProcessCondition",
                                      "parDielectricConstantSolid", "parProcessConditionSolid"}));
  // Outside WHG mode: read-only are the identity and the mapping items.
  std::vector<std::string> read_only;
  // Collects the targets of read-only items in menu order. The seven expected names match the
  // count of 7 in the CALIBRATION_OFFLINE case of the first test.
  for (const auto& i : normal.items)
    if (i.readOnly) read_only.push_back(*i.target);
  EXPECT_EQ(read_only,
            (std::vector<std::string>{"parMeasuredValue", "parProtSoftVersionString",
                                      "parDeviceName", "parOrderCode", "parCheckDistance",
                                      "parSuppressionDistance", "parStartMappingRecord"}));
}

TEST(MenuContent, TheOptionalItemsStandInTheirPlace) {
  const auto calibration = BuildIn("CALIBRATION", {.print = 2});
  // At print 2 the measured value goes in front, which pushes the software version string to index
  // 1. At print 1 that string leads the menu.
  EXPECT_EQ(calibration.Targets().front(), "parMeasuredValue");
  EXPECT_EQ(calibration.Targets().at(1), "parProtSoftVersionString");
  EXPECT_EQ(BuildIn("CALIBRATION", {.print = 1}).Targets().front(), "parProtSoftVersionString");
  // The service menu is added last, after SYSTEM_PARAMETER, only in states that give service
  // access. Print 1 gives it here, and the default state does not.
  EXPECT_EQ(BuildIn("matrix_parameters", {.print = 1}).Targets().back(), "SERVICE_MENU");
  EXPECT_EQ(BuildIn("matrix_parameters", {}).Targets().back(), "SYSTEM_PARAMETER");
  EXPECT_EQ(BuildIn("OfflineMenuDTM", {.code = 586}).Targets().back(), "SERVICE_MENU_OFFLINE");
  // Code 46071 inserts parAbsMaxMessDist as the fourth item, before parEditRangeMaxSampleDist.
  // Print level 2 does not insert it.
  EXPECT_EQ(BuildIn("service_lv_8_OFFLINE", {.code = 46071}).Targets(),
            (std::vector<std::string>{"parAntennaType", "parInactiveLength", "parTotalLength",
                                      "parAbsMaxMessDist", "parEditRangeMaxSampleDist"}));
  EXPECT_EQ(BuildIn("service_lv_8_OFFLINE", {.print = 2}).Targets(),
            (std::vector<std::string>{"parAntennaType", "parInactiveLength", "parTotalLength",
                                      "parEditRangeMaxSampleDist"}));
  // parTagNumber stays editable offline, even in WHG mode.
  const auto system = BuildIn("SYSTEM_PARAMETER_OFFLINE", {.mode = 1});
  // parTagNumber leads the offline system page. It is the one editable item behind the 3-of-4
  // read-only count in WHG mode.
  EXPECT_EQ(system.Targets().front(), "parTagNumber");
  EXPECT_FALSE(system.items.front().readOnly);
}

TEST(MenuContent, UploadMenuListsTheDataSetAndTheTablePoints) {
  const auto upload = BuildIn("UploadMenuDTM", {});
  const auto t = upload.Targets();
  ASSERT_EQ(t.size(), 232u);
  // at and ro take 1-based positions, so at(1) reads index 0. vector::at throws on a position past
  // 232.
  auto at = [&](int n) { return t.at(static_cast<std::size_t>(n - 1)); };
  auto ro = [&](int n) { return upload.items.at(static_cast<std::size_t>(n - 1)).readOnly; };
  EXPECT_EQ(at(1), "parFilterConstMin");
  EXPECT_TRUE(ro(1));
  EXPECT_EQ(at(19), "parMediaType");
  EXPECT_FALSE(ro(19));
  EXPECT_EQ(at(22), "parTankShape");
  EXPECT_EQ(at(41), "parTankShape");
  EXPECT_EQ(at(142), "tag");
  EXPECT_EQ(at(167), "parOperationCode");
  EXPECT_TRUE(ro(167));
  // Position 168 holds the table unit. Positions 169 to 200 hold the 32 level points (_1_0 to
  // _1_31), and 201 to 232 hold the 32 volume points.
  EXPECT_EQ(at(168), "parLocalCustomerUnit_StdLin");
  EXPECT_EQ(at(169), "LEInputLevelManual_1_0");
  EXPECT_EQ(at(200), "LEInputLevelManual_1_31");
  EXPECT_EQ(at(201), "LE_InputVolume_1_0");
  EXPECT_EQ(at(232), "LE_InputVolume_1_31");
  // All 64 table points are writable, so all 99 read-only items lie in positions 1 to 168.
  for (int n = 169; n <= 232; ++n) EXPECT_FALSE(ro(n)) << n;
  // Exactly five variables stand twice, at the stated places.
  const std::pair<int, int> twice[] = {{22, 41}, {23, 100}, {24, 101}, {26, 102}, {27, 103}};
  // Each pair gives the two positions of one variable, for example parTankShape at 22 and 41.
  for (auto [first, second] : twice) EXPECT_EQ(at(first), at(second)) << first;
  auto sorted = t;
  std::sort(sorted.begin(), sorted.end());
  // 232 targets minus 5 repeats leaves 227 distinct names after sort and unique. A sixth duplicate
  // would drop the count to 226.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()) - sorted.begin(), 227);
  // The upload menu holds only variables, with no menus or methods.
  for (const auto& item : upload.items) EXPECT_EQ(item.kind, k::kVariable);
}

TEST(MenuContent, LinearisationEditorPageLeadsWithUnitAndTransferMethods) {
  const auto lin = BuildIn("LinMenu_00_00", {});
  // 67 items = 1 unit + 2 transfer methods + 32 level points + 32 volume points.
  ASSERT_EQ(lin.items.size(), 67u);
  // The label differs from the menu name: the name ends in _00_00, the label in _00.
  EXPECT_EQ(lin.label, "LinMenu_00");
  EXPECT_EQ(lin.Targets().at(0), "parLocalCustomerUnit_StdLin");
  EXPECT_EQ(lin.Targets().at(1), "ReadTableFromDevice_StdLin");
  EXPECT_EQ(lin.items.at(1).kind, k::kMethod);
  EXPECT_EQ(lin.Targets().at(2), "WriteTableToDevice_StdLin");
  EXPECT_EQ(lin.items.at(2).kind, k::kMethod);
  EXPECT_EQ(lin.Targets().at(3), "LEInputLevelManual_1_0");
  EXPECT_EQ(lin.Targets().at(34), "LEInputLevelManual_1_31");
  EXPECT_EQ(lin.Targets().at(35), "LE_InputVolume_1_0");
  EXPECT_EQ(lin.Targets().back(), "LE_InputVolume_1_31");
}

TEST(MenuContent, LabelsKeepTheirBlanks) {
  MenuHost m;
  // Labels are compared exactly, so the trailing blanks that pad each language segment are part of
  // the expectation.
  const struct {
    const char* menu;
    const char* label;
  } cases[] = {
      {"matrix_parameters", "|en|Matrix group sel.     |de|Matrixgruppenausw.  "},
      {"OfflineMenuDTM", "|en|Matrix group sel.     |de|Matrixgruppenausw.  "},
      {"device_data", "|en|Device data   |de|Gerätedaten         "},
      {"hart_specific", "|en|HART OUTPUT   |de|HART AUSGANG         "},
      {"root_menu", "Online"},
      {"offline_root_menu", "Offline"},
      {"CALIBRATION_OFFLINE",
       "|en|basic setup|de|Grundabgleich|fr|Etalonnage base|es|ajustes básicos"
       "|it|Calibrazione base|nl|basisinstelling"},
      {"menu_Lock", "|en|UN-/LOCKING|de|ENT/VERRIEGELUNG|fr|VER/DEVEROUIL.|it|BLOCCO/SBLOCCO"},
      {"__GNX__connection_menu", "Communication|de|Kommunikation"},
  };
  // One host with default values builds every menu in turn.
  for (const auto& c : cases) EXPECT_EQ(m.Build(c.menu).label, c.label) << c.menu;
}

TEST(MenuContent, PrintMenusLeaveTheHostsLabelAlone) {
  MenuHost m;
  for (const char* name : {"menu_Print_Online", "menu_Print_Offline"}) {
    // The label handed to Build comes back unchanged. Without one, the label stays empty.
    EXPECT_EQ(m.Build(name, "host label").label, "host label") << name;
    EXPECT_EQ(m.Build(name).label, std::nullopt) << name;
  }
  // The online print menu lists the online matrix menu and the offline one lists the offline menu.
  // Both end with device_data.
  EXPECT_EQ(m.Build("menu_Print_Online").Targets(),
            (std::vector<std::string>{"matrix_parameters", "device_data"}));
  EXPECT_EQ(m.Build("menu_Print_Offline").Targets(),
            (std::vector<std::string>{"OfflineMenuDTM", "device_data"}));
}

}  // namespace
}  // namespace gnx::testing
