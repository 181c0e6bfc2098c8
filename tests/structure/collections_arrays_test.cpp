/*
 * Checks the collections and arrays the server registry builds, through a StructureHost fixture:
 * their names in registration order, labels, member and element keys with targets, texts, and the
 * exact host calls the builders make. Collection(name) and Array(name) return a Grouped whose
 * entries carry a key, a target name and kind, a description and a help text. Keys flattens those
 * entries into "key:target/kind" strings so a whole list is compared in one expectation.
 * kCollectionCases and kArrayCases must name every registered item in server order, so each new
 * collection or array needs a row here. Trace checks clear host.trace first, so only one build's
 * calls are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/registry.h"
#include "tests/structure/structure_host.h"
#include "tests/support/trace_match.h"

namespace gnx::testing {
namespace {

namespace k = host::kind;
using Strings = std::vector<std::string>;

// "key:target/kind" for each member or element, in list order.
Strings Keys(const Grouped& g) {
  // Kind is printed as its number, so a member pointing at a collection reads like
  // "DDLin_00:LinMenu_00/9" and a plain variable ends in "/0".
  Strings out;
  for (const auto& e : g.entries) {
    out.push_back(e.key + ":" + e.target.name + "/" + std::to_string(e.target.kind));
  }
  return out;
}

// gtest makes a new fixture object for each test, so each test gets its own StructureHost with its
// own kernel, trace and builders.
class Structure : public ::testing::Test, protected StructureHost {};

// label is nullopt where the builder must leave the label unset; members holds the expected keys
// in Keys format and in list order.
struct CollectionCase {
  std::string name;
  std::optional<std::string> label;
  Strings members;
};

// In registration order: the table must name every collection.
const std::vector<CollectionCase> kCollectionCases = {
    {"DTMData", std::nullopt, {"TAG:tag/0", "ADDRESSNr:polling_address/0"}},
    {"meas_val_unit", "MEAS_VAL_UNIT", {"Units:parCustomerUnit/0", "VALUE:parMeasuredValue/0"}},
    {"var_collection_level_1",
     "Lvl|fr|Niveau|de|Füllstand|kt|reberu",
     {"DIGITAL_UNITS:parCustomerUnit/0", "DIGITAL_VALUE:parMeasuredValue/0",
      "ANALOG_VALUE:parCurrentOutput/0", "PERCENT_RANGE:percent_range/0",
      "SENSOR_UNITS:parDistanceUnit/0", "UPPER_SENSOR_LIMIT:sensor_upper_limit/0",
      "LOWER_SENSOR_LIMIT:sensor_lower_limit/0", "MINIMUM_SPAN:sensor_minimum_span/0",
      "SENSOR_SERIAL_NUMBER:sensor_serial_number/0", "ALARM_CODE:parOutputOnAlarm/0",
      "TRANSFER_FUNCTION:output_transfer_function/0", "RANGE_UNITS:parCustomerUnit/0",
      "UPPER_RANGE_VALUE:dummy_float/0", "LOWER_RANGE_VALUE:dummy_float/0",
      "DAMPING_VALUE:parOutputDamping/0"}},
    {"col_Linearisation", std::nullopt, {"Linearisation:parLinearisation/0"}},
    {"LinearisationMenus", std::nullopt, {"DDLin_00:LinMenu_00/9"}},
    {"LinearisationMethods", std::nullopt, {"DDLin_00:LinearisationMethods_00/9"}},
    {"LinearisationTables", std::nullopt, {"DDLin_00:LinearisationArray_00/9"}},
    {"LinearisationVariables", std::nullopt, {"DDLin_00:LinearisationVariables_00/9"}},
    {"LinearisationArray_00",
     std::nullopt,
     {"DDLin_XValArr_00:XValue_00_00/8", "DDLin_YValArr_00:YValue_00_00/8"}},
    {"LinearisationMethods_00", std::nullopt, {"DDLin_00:LinearisationMethods_00_00/9"}},
    {"LinearisationVariables_00", std::nullopt, {"DDLin_00:LinearisationVariables_00_00/9"}},
    {"LinMenu_00", std::nullopt, {"DDLin_00:LinMenu_00_00/2"}},
    {"LinearisationMethods_00_00",
     std::nullopt,
     {"DDLin_WriteTable:WriteTableToDevice_StdLin/4",
      "DDLin_ReadTable:ReadTableFromDevice_StdLin/4"}},
    {"LinearisationVariables_00_00",
     "Lin-Variables",
     {"DDLin_StatusCB:StatusCallback_StdLin/0",
      "DDLin_Availability:StatusCallback_StdLin/0",
      "DDLin_ProgressCB:ProgressCallback_StdLin/0",
      "DDLin_TypeX:LinTypeX_StdLin/0",
      "DDLin_TypeY:LinTypeY_StdLin/0",
      "DDLin_TankList:LinTankList_StdLin/0",
      "DDLin_OutputUnit:parLocalCustomerUnit_StdLin/0",
      "DDLin_TableDisplayType:TableDisplayType/0",
      "DD_QelDeviceType:QelDeviceType/0",
      "DD_QelDeviceVersion:QelDeviceVersion/0",
      "DD_QelDeviceNameShort:QelDeviceNameShort/0",
      "DD_QelDeviceNameLong:QelDeviceNameLong/0",
      "DD_QelDeviceTableID:LinTable/0",
      "DD_QelDeviceChannelID:QelChannelID_StdLin/0",
      "DDLin_InputUnit:parDistanceUnit/0",
      "DD_DeviceState:parActualError/0",
      "DD_Tag:parTagNumber/0",
      "DD_OrderCode:parOrderCode/0",
      "DD_DeviceAddress:parCommAddress/0",
      "DD_DeviceSerialNumber:parSerialNumber/0"}},
};

TEST_F(Structure, EveryCollectionHasItsLabelAndMembersInOrder) {
  Strings cased;
  for (const auto& c : kCollectionCases) cased.push_back(c.name);
  // Names are checked before members and with ASSERT, so a missing or reordered row stops the test
  // instead of pairing each case with the wrong collection.
  ASSERT_EQ(cased, Strings(server::CollectionNames().begin(), server::CollectionNames().end()));
  for (const auto& c : kCollectionCases) {
    auto built = Collection(c.name);
    // Comparing optionals separates an unset label (nullopt) from one that was set, even to an
    // empty string.
    EXPECT_EQ(built.label, c.label) << c.name;
    EXPECT_EQ(Keys(built), c.members) << c.name;
  }
}

// Every member's description and help must be present: the sixteen listed members carry their
// multilingual text, every other description is "", and every help is "".
TEST_F(Structure, MemberTextsAreGivenOrEmptyNeverAbsent) {
  // Keys are "collection/member", so a member name shared by two collections, such as Units and
  // DIGITAL_UNITS both naming parCustomerUnit, is described per collection.
  const std::map<std::string, std::string> described = {
      {"meas_val_unit/Units", "Unit|fr|Unité phys|de|Phys.Einheit|kt|tanni"},
      {"col_Linearisation/Linearisation",
       "|en|linearisation|de|Linearisierung|fr|Linéarisation|es|Linearisierung"
       "|it|Linearizzazione|nl|linearisatie"},
      {"var_collection_level_1/DIGITAL_UNITS", "Unit|fr|Unité phys|de|Phys.Einheit|kt|tanni"},
      {"var_collection_level_1/ANALOG_VALUE", "AO|fr|AO|de|Analogausgang|kt|.b.AO.e."},
      {"var_collection_level_1/PERCENT_RANGE", "%-RANGE"},
      {"var_collection_level_1/SENSOR_UNITS",
       "Snsr unit|fr|Unité capt|de|Sensoreinheit|kt|sennsa-rimiltuto"},
      {"var_collection_level_1/UPPER_SENSOR_LIMIT", "USL|fr|MaxG|de|Ob.Meßb.grenze|kt|.b.USL.e."},
      {"var_collection_level_1/LOWER_SENSOR_LIMIT", "LSL|fr|MinG|de|Unt.Meßb.grenze|kt|.b.LSL.e."},
      {"var_collection_level_1/MINIMUM_SPAN",
       "Min span|fr|EMR mini|de|Min.Meßspanne|kt|saisyou supann"},
      {"var_collection_level_1/SENSOR_SERIAL_NUMBER",
       "Snsr s/n|fr|N° série capt|de|Sensor Seriennr.|kt|sennsa- .b.S/N.e."},
      {"var_collection_level_1/ALARM_CODE",
       "AO Alrm typ|fr|Type al SA|de|An.ausg.Alarmtyp|kt|.b.AO .e.ara-mutaipu"},
      {"var_collection_level_1/TRANSFER_FUNCTION",
       "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu"},
      {"var_collection_level_1/RANGE_UNITS",
       "Rnge unit|fr|Unité échelle|de|Einheit|kt|rennzi tanni"},
      {"var_collection_level_1/UPPER_RANGE_VALUE", "URV|fr|VHE|de|Meßende|kt|.b.URV.e."},
      {"var_collection_level_1/LOWER_RANGE_VALUE", "LRV|fr|VBE|de|Meßanfang|kt|.b.LRV.e."},
      {"var_collection_level_1/DAMPING_VALUE", "Damp|fr|Amort|de|Dämpfung|kt|dannpinngu"},
  };
  // Counts members that matched a described key.
  std::size_t seen = 0;
  for (auto name : server::CollectionNames()) {
    for (const auto& m : Collection(std::string(name)).entries) {
      const std::string key = std::string(name) + "/" + m.key;
      auto it = described.find(key);
      const bool has = it != described.end();
      seen += has ? 1 : 0;
      // Wrapping "" in an optional makes a missing description (nullopt) fail just as a wrong text
      // does.
      EXPECT_EQ(m.description, std::optional<std::string>(has ? it->second : "")) << key;
      EXPECT_EQ(m.help, std::optional<std::string>("")) << key;
    }
  }
  // The loop only visits members that exist, so this count is what catches a described key whose
  // collection or member is no longer built.
  EXPECT_EQ(seen, described.size());
}

// Only the count and the two end keys are listed, since arrays run up to 152 elements.
struct ArrayCase {
  std::string name;
  std::optional<std::string> label;
  std::size_t count;
  std::string first, last;
};

// Indices need not be contiguous: format_table has 3 elements ending at 89, and the _com point
// arrays start at 212, so the last key of XValue_00_00_com is 212 + 31 = 243.
const std::vector<ArrayCase> kArrayCases = {
    {"hart_var", std::nullopt, 1, "1:device_id/0", "1:device_id/0"},
    {"variable_array_val", "VARIABLE_ARRAY_VALUE", 152, "59:parMeasuredValue/0",
     "965:parDetectionWindow/0"},
    {"variable_array_unit", "VARIABLE_ARRAY_UNIT", 134, "59:parCustomerUnit/0", "965:nul_unit/0"},
    {"format_table", "FORMAT_TABLE", 3, "0:format/0", "89:format/0"},
    {"dynamic_variables", std::nullopt, 1, "1:var_collection_level_1/9",
     "1:var_collection_level_1/9"},
    {"XValue_00_00", std::nullopt, 32, "0:LEInputLevelManual_1_0/0",
     "31:LEInputLevelManual_1_31/0"},
    {"XValue_00_00_com", std::nullopt, 32, "212:LEInputLevelManual_1_0/0",
     "243:LEInputLevelManual_1_31/0"},
    {"YValue_00_00", std::nullopt, 32, "0:LE_InputVolume_1_0/0", "31:LE_InputVolume_1_31/0"},
    {"YValue_00_00_com", std::nullopt, 32, "212:LE_InputVolume_1_0/0", "243:LE_InputVolume_1_31/0"},
};

TEST_F(Structure, EveryArrayHasItsLabelCountAndEnds) {
  Strings cased;
  for (const auto& c : kArrayCases) cased.push_back(c.name);
  // Same registration-order check as for collections, on the array list.
  ASSERT_EQ(cased, Strings(server::ArrayNames().begin(), server::ArrayNames().end()));
  for (const auto& c : kArrayCases) {
    auto keys = Keys(Array(c.name));
    EXPECT_EQ(Array(c.name).label, c.label) << c.name;
    // ASSERT so that front() and back() below are never taken on a wrong or empty list.
    ASSERT_EQ(keys.size(), c.count) << c.name;
    EXPECT_EQ(keys.front(), c.first) << c.name;
    EXPECT_EQ(keys.back(), c.last) << c.name;
  }
  // format_table is listed in full to pin its middle index, 88, which the end keys alone would not
  // show.
  EXPECT_EQ(Keys(Array("format_table")), (Strings{"0:format/0", "88:format/0", "89:format/0"}));
}

// Element i of each point array has index first + i and targets point i; the _com arrays reach the
// same 32 variables as the plain ones, only at indices 212 to 243.
TEST_F(Structure, LinearisationArraysRunOverTheTablePointsInAscendingOrder) {
  const struct {
    const char* name;
    int first;
    const char* prefix;
  } cases[] = {{"XValue_00_00", 0, "LEInputLevelManual_1_"},
               {"XValue_00_00_com", 212, "LEInputLevelManual_1_"},
               {"YValue_00_00", 0, "LE_InputVolume_1_"},
               {"YValue_00_00_com", 212, "LE_InputVolume_1_"}};
  for (const auto& c : cases) {
    auto keys = Keys(Array(c.name));
    ASSERT_EQ(keys.size(), 32u);
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(keys[i], std::to_string(c.first + i) + ":" + c.prefix + std::to_string(i) + "/0");
    }
  }
}

// hart_var and dynamic_variables are skipped in the loop because their single elements carry
// texts, checked one by one below.
TEST_F(Structure, ElementTextsAreGivenOnlyForTheTwoDescribedElements) {
  for (auto name : server::ArrayNames()) {
    const std::string array(name);
    if (array == "hart_var" || array == "dynamic_variables") continue;
    for (const auto& e : Array(array).entries) {
      EXPECT_EQ(e.description, std::optional<std::string>("")) << array << "[" << e.key << "]";
      EXPECT_EQ(e.help, std::optional<std::string>("")) << array << "[" << e.key << "]";
    }
  }
  auto hart = Array("hart_var").entries.at(0);
  EXPECT_EQ(hart.description, "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e.");
  EXPECT_EQ(hart.help, "");
  auto pv = Array("dynamic_variables").entries.at(0);
  EXPECT_EQ(pv.description, "PV|fr|VP|de|PV|kt|.b.PV.e.");
  EXPECT_EQ(pv.help,
            "Primary Variable- Digital representation that tracks the Analog Output(if it "
            "exists) Number 1, under normal operating modes.|fr|Variable primaire- "
            "Représentation numérique qui, dans les modes de fonctionnement normaux, suit la "
            "sortie analogique numéro 1 (si elle existe).|de|Hauptvariable- digitaler Meßwert "
            "der den analogen Ausgang Nr.1 steuert (falls vorhanden), bei normaler "
            "Betriebsart.|kt|itizi hennsuu - no-maru opere-thinngu mo-dodeno "
            "anarogusyuturyoku(sonnzaisurubaai).b.No.1.e.no dezitaruhyouzidesu.");
}

// The unit array follows the value array's order but leaves out 28 of its
// indices, adds 10 of its own and has 78 before 449 where the value array has
// 449 before 78.
TEST_F(Structure, ParameterIndexArraysCoverTheirOwnIndices) {
  // Element keys of these arrays are numeric parameter indices; std::stoi throws on a key that is
  // not, which fails the test.
  auto indices = [](const Grouped& g) {
    std::vector<int> out;
    for (const auto& e : g.entries) out.push_back(std::stoi(e.key));
    return out;
  };
  auto val = Array("variable_array_val");
  auto unit = Array("variable_array_unit");
  const auto vi = indices(val);
  const auto ui = indices(unit);
  // A set no smaller than its vector means no index appears twice in either array.
  EXPECT_EQ(std::set<int>(vi.begin(), vi.end()).size(), vi.size());
  EXPECT_EQ(std::set<int>(ui.begin(), ui.end()).size(), ui.size());

  // The 28 value-only indices are kept in a set because only membership matters; the 10 unit-only
  // indices below are a vector because their order in the unit array is checked too.
  const std::set<int> only_value = {736, 737, 738, 450, 740, 771, 772, 773, 735, 997,
                                    741, 742, 966, 967, 968, 969, 998, 999, 970, 920,
                                    972, 915, 916, 917, 918, 919, 921, 461};
  const std::vector<int> only_unit = {39, 206, 105, 146, 156, 157, 94, 96, 138, 139};
  // shared_v and shared_u hold the common indices, each in its own array's order, so the two can
  // be compared for order.
  std::vector<int> shared_v, shared_u, extra;
  std::set<int> missing;
  for (int i : vi) {
    if (std::find(ui.begin(), ui.end(), i) == ui.end()) {
      missing.insert(i);
    } else {
      shared_v.push_back(i);
    }
  }
  for (int i : ui) {
    if (std::find(vi.begin(), vi.end(), i) == vi.end()) {
      extra.push_back(i);
    } else {
      shared_u.push_back(i);
    }
  }
  EXPECT_EQ(missing, only_value);
  EXPECT_EQ(extra, only_unit);
  // Swapping 449 with the 78 that follows it in value order should give exactly the unit order;
  // any other order difference makes the final comparison fail.
  auto p449 = std::find(shared_v.begin(), shared_v.end(), 449);
  ASSERT_NE(p449, shared_v.end());
  ASSERT_EQ(*(p449 + 1), 78);
  std::iter_swap(p449, p449 + 1);
  EXPECT_EQ(shared_u, shared_v);

  // Every unit element names one of the three unit holders; index 60 names
  // the distance unit, as the device defines it.
  for (const auto& e : unit.entries) {
    // Each unit element refers to one of three variables, so a new unit target has to be added
    // here.
    EXPECT_TRUE(e.target.name == "parDistanceUnit" || e.target.name == "parCustomerUnit" ||
                e.target.name == "nul_unit")
        << e.key << " " << e.target.name;
  }
  auto unit_of = [&](const std::string& index) {
    for (const auto& e : unit.entries) {
      if (e.key == index) return e.target.name;
    }
    return std::string("<none>");
  };
  EXPECT_EQ(unit_of("60"), "parDistanceUnit");
  EXPECT_EQ(unit_of("56"), "parCustomerUnit");
  EXPECT_EQ(unit_of("36"), "nul_unit");
  EXPECT_EQ(unit_of("736"), "<none>");

  // Each parameter's value lives in its own variable.
  std::set<std::string> values;
  for (const auto& e : val.entries) values.insert(e.target.name);
  // As many distinct targets as elements means no two parameter indices share a variable.
  EXPECT_EQ(values.size(), val.entries.size());
}

// Each member and element target must be registered in the kernel under the same name and kind, so
// a reference to a renamed item or one of the wrong kind fails here.
TEST_F(Structure, EveryTargetIsARegisteredItemOfItsKind) {
  for (auto name : server::CollectionNames()) {
    for (const auto& m : Collection(std::string(name)).entries) {
      EXPECT_TRUE(host.kernel->IsRegistered(m.target.name, m.target.kind))
          << name << "." << m.key << " -> " << m.target.name << "/" << m.target.kind;
    }
  }
  for (auto name : server::ArrayNames()) {
    for (const auto& e : Array(std::string(name)).entries) {
      EXPECT_TRUE(host.kernel->IsRegistered(e.target.name, e.target.kind))
          << name << "[" << e.key << "] -> " << e.target.name << "/" << e.target.kind;
    }
  }
}

// The second argument is the host's own label; the builder calls SetLabel only for items that
// define one, so DTMData keeps "host label" while meas_val_unit becomes "MEAS_VAL_UNIT".
TEST_F(Structure, ALabelIsSetOnlyWhereTheItemHasOne) {
  EXPECT_EQ(Collection("DTMData", "host label").label, "host label");
  EXPECT_EQ(Collection("LinMenu_00", "host label").label, "host label");
  EXPECT_EQ(Collection("meas_val_unit", "host label").label, "MEAS_VAL_UNIT");
  EXPECT_EQ(Array("hart_var", "host label").label, "host label");
  EXPECT_EQ(Array("XValue_00_00_com", "host label").label, "host label");
  EXPECT_EQ(Array("format_table", "host label").label, "FORMAT_TABLE");
}

TEST_F(Structure, BuildersMakeTheirHostCallsInOrderAndReadNothing) {
  // WithoutIds strips object identities from trace lines, so the comparison depends only on the
  // sequence of calls and their arguments.
  auto lines = [&] {
    Strings out;
    for (const auto& l : TraceLines(*host.trace)) out.push_back(WithoutIds(l));
    return out;
  };
  host.trace->Clear();
  Collection("DTMData");
  // A collection build is 2 list calls plus 8 calls per member, so DTMData's two members give 18
  // lines; DTMData has no label, so SetLabel never appears.
  EXPECT_EQ(lines(), (Strings{
                         "Factory.CreateMemberList() -> MemberList",
                         "CollectionDef.SetMembers(MemberList)",
                         "Factory.CreateCollectionMember() -> CollectionMember",
                         "CollectionMember.SetName(\"TAG\")",
                         "Factory.CreateItemRef() -> ItemRef",
                         "ItemRef.SetTarget(\"tag\", 0)",
                         "CollectionMember.SetRef(ItemRef{tag,0})",
                         "CollectionMember.SetDescription(\"\")",
                         "CollectionMember.SetHelp(\"\")",
                         "MemberList.Add(CollectionMember, 0, 0)",
                         "Factory.CreateCollectionMember() -> CollectionMember",
                         "CollectionMember.SetName(\"ADDRESSNr\")",
                         "Factory.CreateItemRef() -> ItemRef",
                         "ItemRef.SetTarget(\"polling_address\", 0)",
                         "CollectionMember.SetRef(ItemRef{polling_address,0})",
                         "CollectionMember.SetDescription(\"\")",
                         "CollectionMember.SetHelp(\"\")",
                         "MemberList.Add(CollectionMember, 0, 0)",
                     }));

  host.trace->Clear();
  Array("format_table");
  auto array_lines = lines();
  // An array build is 3 header calls (SetLabel, list creation, SetElements) plus 8 per element: 3
  // + 3 × 8 = 27 for format_table.
  ASSERT_EQ(array_lines.size(), 3u + 3u * 8u);
  EXPECT_EQ(Strings(array_lines.begin(), array_lines.begin() + 11),
            (Strings{
                "ArrayDef.SetLabel(\"FORMAT_TABLE\")",
                "Factory.CreateElementList() -> ElementList",
                "ArrayDef.SetElements(ElementList)",
                "Factory.CreateArrayElement() -> ArrayElement",
                "ArrayElement.SetIndex(0)",
                "Factory.CreateItemRef() -> ItemRef",
                "ItemRef.SetTarget(\"format\", 0)",
                "ArrayElement.SetRef(ItemRef{format,0})",
                "ArrayElement.SetDescription(\"\")",
                "ArrayElement.SetHelp(\"\")",
                "ElementList.Add(ArrayElement, 0, 0)",
            }));
  EXPECT_EQ(array_lines[12], "ArrayElement.SetIndex(88)");
  EXPECT_EQ(array_lines[20], "ArrayElement.SetIndex(89)");

  // Every collection and array is the same whatever the current values are.
  host.kernel->SetValue("parDistanceUnit", 44);
  host.kernel->SetValue("parOperationCode", 658);
  host.trace->Clear();
  for (auto name : server::CollectionNames()) Collection(std::string(name));
  for (auto name : server::ArrayNames()) Array(std::string(name));
  for (const auto& m : TraceMembers(*host.trace)) EXPECT_EQ(m.rfind("Kernel.", 0), m.npos) << m;
}

}  // namespace
}  // namespace gnx::testing
