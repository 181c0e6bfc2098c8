/*
 * Checks what the description's builders write for the linearisation-table variables on a
 * reference host. It covers the level limits, which follow the unlock code, distance unit and
 * measuring distance. It also covers the labels and formats of the 32 X/Y points, the access of
 * the two column types, the transfer states of the status callback, and the customer-unit list
 * with its post-edit copy. Each test sets current values on a VariableRequests, asks for a
 * variable's attributes or validity, and then reads the written definition or the host's call
 * trace. The order tests compare exact call sequences, so reordering builder steps makes them
 * fail.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "refhost/ref_structure.h"
#include "tests/support/trace_match.h"
#include "tests/variables/variable_requests.h"

namespace gnx::testing {
namespace {

// Reads entry 0 of the type's maximum map; at() throws if the builder never wrote index 0, so a
// missing limit fails the test with an exception instead of a wrong number.
double Max(const refhost::RefVariableDef& def) {
  return VariableRequests::Type(def).maxValues.at(0);
}
// Same as Max for the minimum map; every limit checked in this file sits at index 0.
double Min(const refhost::RefVariableDef& def) {
  return VariableRequests::Type(def).minValues.at(0);
}

// The calls of the last request whose member is one of `members`, without ids.
std::vector<std::string> Calls(const refhost::CallTrace& trace,
                               const std::vector<std::string>& members) {
  std::vector<std::string> out;
  // Stripping ids lets the expectations be literal strings that do not depend on how the host
  // numbers its objects.
  for (const auto& line : TraceLines(trace, members)) out.push_back(WithoutIds(line));
  return out;
}

// The limit depends on three things: the unlock code (only 473, 586, 847 and 46071 open the
// distance-dependent range), the unit code, and the measuring distance compared with a threshold
// in that unit.
TEST(LinearisationLevelLimit, FollowsTableAccessUnitAndMeasuringDistance) {
  struct Case {
    double code, unit, distance, max;
  };
  // Worked example in feet (unit 44): a distance of 72.178 ft is still within the threshold and
  // gives the short limit 72.178, while 72.179 ft gives the long limit 121.391. The threshold and
  // both limits follow the same scaling as in millimetres (unit 49), where 22000 and 37000 are
  // used.
  const Case cases[] = {
      // Without table service access the limit is fixed, whatever unit and distance.
      {0, 45, 10, 37000},
      {658, 49, 30000, 37000},
      {58214, 44, 10, 37000},
      {1, 47, 2000, 37000},
      // Metres: 22.5 itself still gives the short range.
      {473, 45, 0, 22},
      {473, 45, 22.5, 22},
      {586, 45, 22.5001, 37},
      {847, 45, 40, 37},
      // Feet and inches: 22 m is the threshold there.
      {46071, 44, 72.178, 72.178},
      {46071, 44, 72.179, 121.391},
      {473, 47, 866.142, 866.142},
      {473, 47, 866.143, 1456.69},
      {586, 49, 22000, 22000},
      {586, 49, 22000.5, 37000},
      // Any other unit code counts as metres.
      {847, 46, 22.5, 22},
      {847, 46, 23, 37},
      {473, 0, 22.5, 22},
      {473, 0, 1000, 37},
  };
  // A fresh VariableRequests per case keeps values set for one case from reaching the next.
  for (const auto& c : cases) {
    VariableRequests r;
    r.Set({{"parOperationCode", c.code},
           {"parDistanceUnit", c.unit},
           {"parAbsMaxMessDist", c.distance}});
    // Both point 0 and point 31 share the limit of the X column type, so all three are checked
    // against the same maximum.
    for (const char* name :
         {"LEInputLevelManual_1_0", "LEInputLevelManual_1_31", "LinTypeX_StdLin"}) {
      SCOPED_TRACE(std::string(name) + " code " + std::to_string(c.code) + " unit " +
                   std::to_string(c.unit) + " distance " + std::to_string(c.distance));
      const auto& def = r.Attrs(name);
      EXPECT_DOUBLE_EQ(Max(def), c.max);
      // The minimum stays 0 whichever code, unit or distance is set.
      EXPECT_DOUBLE_EQ(Min(def), 0);
    }
  }
}

TEST(LinearisationPoints, EveryPointIsLabelledNumberedAndValid) {
  // The host's Validity starts false: only the builders can make it true.
  VariableRequests r({.initialValidity = false});
  // Millimetres with 30000 beyond 22000 and an opening code gives the long limit of 37000, which
  // every X point must show.
  r.Set({{"parOperationCode", 473}, {"parDistanceUnit", 49}, {"parAbsMaxMessDist", 30000}});
  // Points run from 0 to 31; each index builds its own pair of names and labels.
  for (int n = 0; n < 32; ++n) {
    const std::string x = "LEInputLevelManual_1_" + std::to_string(n);
    const std::string y = "LE_InputVolume_1_" + std::to_string(n);
    SCOPED_TRACE(n);
    const auto& xd = r.Attrs(x);
    EXPECT_EQ(xd.label, "X-Value " + std::to_string(n));
    EXPECT_EQ(VariableRequests::Type(xd).displayFormat, "8.3f");
    EXPECT_EQ(VariableRequests::Type(xd).editFormat, "8.3f");
    EXPECT_DOUBLE_EQ(Max(xd), 37000);
    // validityWritten records the value the builder wrote; Validity reads the host's resulting
    // state, so both are checked.
    EXPECT_EQ(xd.validityWritten, true);
    EXPECT_TRUE(r.Validity(x));

    const auto& yd = r.Attrs(y);
    EXPECT_EQ(yd.label, "Y-Value " + std::to_string(n));
    EXPECT_EQ(VariableRequests::Type(yd).displayFormat, "%G");
    EXPECT_EQ(VariableRequests::Type(yd).editFormat, "%G");
    // Y values accept ±999999 and are shown with %G, unlike the fixed 8.3f of the X values.
    EXPECT_DOUBLE_EQ(Min(yd), -999999);
    EXPECT_DOUBLE_EQ(Max(yd), 999999);
    EXPECT_EQ(yd.validityWritten, true);
    EXPECT_TRUE(r.Validity(y));

    // X and Y points alike end with class 12 alone, no handling of their own, and a replaced type
    // with type code 0 and no size.
    for (const auto* d : {&xd, &yd}) {
      EXPECT_EQ(d->classes->on, std::set<std::int32_t>{12});
      EXPECT_TRUE(d->handling.empty()) << "handling stays the host's";
      EXPECT_TRUE(d->typeReplaced);
      EXPECT_EQ(VariableRequests::Type(*d).typeCode, 0);
      EXPECT_FALSE(VariableRequests::Type(*d).size.has_value());
    }
  }
}

TEST(LinearisationPoints, ValidityComesFirstThenClassLabelLimitReadsAndType) {
  VariableRequests r;
  // Metres with 30 beyond 22.5 and code 473 selects the long limit, which is why the trace ends
  // with SetMaxValue(0, 37).
  r.Set({{"parOperationCode", 473}, {"parDistanceUnit", 45}, {"parAbsMaxMessDist", 30}});
  r.Attrs("LEInputLevelManual_1_5");
  // Validity is written before anything else, even before the classes.
  std::vector<std::string> expected = {"VariableDef.SetValidity(true)"};
  // Flags 0 to 12 are each cleared and then 12 is set, so the class set ends as {12} whatever the
  // host started with.
  for (int bit = 0; bit <= 12; ++bit)
    expected.push_back("FlagSet.SetFlag(" + std::to_string(bit) + ", false)");
  expected.push_back("FlagSet.SetFlag(12, true)");
  expected.push_back("VariableDef.SetLabel(\"X-Value 5\")");
  // The four reads of the unlock code come from the table-service-access check, which is made
  // before the unit and distance are read.
  for (int i = 0; i < 4; ++i) expected.push_back("Kernel.GetVariable(ItemRef{parOperationCode,0})");
  expected.push_back("Kernel.GetVariable(ItemRef{parDistanceUnit,0})");
  expected.push_back("Kernel.GetVariable(ItemRef{parAbsMaxMessDist,0})");
  // The new type first receives %G formats, which the X formats 8.3f then overwrite; the limits
  // are written last.
  for (const char* line : {"VariableDef.SetType(VarType)", "VarType.SetTypeCode(0)",
                           "VarType.SetScalingFactor(1)", "VarType.SetDisplayFormat(\"%G\")",
                           "VarType.SetEditFormat(\"%G\")", "VarType.SetArithmeticOptions(0)",
                           "VarType.SetDisplayFormat(\"8.3f\")", "VarType.SetEditFormat(\"8.3f\")",
                           "VarType.SetMinValue(0, 0)", "VarType.SetMaxValue(0, 37)"}) {
    expected.push_back(line);
  }
  // Filtering to these members keeps other host calls in the request out of the comparison.
  EXPECT_EQ(
      Calls(*r.host.trace, {"SetValidity", "SetFlag", "SetLabel", "GetVariable", "SetType",
                            "SetTypeCode", "SetScalingFactor", "SetDisplayFormat", "SetEditFormat",
                            "SetArithmeticOptions", "SetMinValue", "SetMaxValue"}),
      expected);
}

// Reading is always allowed; writing needs the user-level codes 658, 586 or 473.
TEST(LinearisationColumnTypes, WritableOnlyWithUserAccess) {
  struct Case {
    double code;
    bool write;
  };
  // 46071, 847 and 58214 belong to the table-service group but still do not allow writing.
  const Case cases[] = {{658, true},  {586, true},    {473, true}, {46071, false},
                        {847, false}, {58214, false}, {0, false}};
  for (const auto& c : cases) {
    VariableRequests r;
    r.Set({{"parOperationCode", c.code}, {"parDistanceUnit", 49}, {"parAbsMaxMessDist", 100}});
    for (const char* name : {"LinTypeX_StdLin", "LinTypeY_StdLin"}) {
      SCOPED_TRACE(std::string(name) + " code " + std::to_string(c.code));
      const auto& def = r.Attrs(name);
      // Handling bit 1 is reading and bit 0 is writing, as in the Readable and Writable helpers.
      EXPECT_EQ(def.handling.at(1), true);
      EXPECT_EQ(def.handling.at(0), c.write);
      EXPECT_EQ(VariableRequests::Type(def).displayFormat, "5.3f");
      EXPECT_EQ(VariableRequests::Type(def).editFormat, "5.3f");
    }
    // 46071 opens the unit-dependent X range but not the writing.
    const double x_max =
        c.code == 46071 || c.code == 847 || c.code == 586 || c.code == 473 ? 22000 : 37000;
    EXPECT_DOUBLE_EQ(Max(r.Attrs("LinTypeX_StdLin")), x_max);
    const auto& y = r.Attrs("LinTypeY_StdLin");
    // The Y column accepts ±99999.9, a narrower range than the ±999999 of the Y points.
    EXPECT_DOUBLE_EQ(Min(y), -99999.9);
    EXPECT_DOUBLE_EQ(Max(y), 99999.9);
  }
}

TEST(LinearisationColumnTypes, MaximumIsComputedBeforeHandlingWhichIsClearedBeforeTheAccessTest) {
  VariableRequests r;
  // Only the unlock code is set, so the trace isolates the reads made for the access decision.
  r.Set({{"parOperationCode", 658}});
  r.Attrs("LinTypeX_StdLin");
  // The order matters: the limit is decided before handling is touched, and both handling bits are
  // cleared before the single access read grants them again.
  const auto calls = Calls(*r.host.trace, {"GetVariable", "SetHandling"});
  const std::vector<std::string> expected = {
      // table service access (658 is none of its codes): the fixed maximum
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "VariableDef.SetHandling(0, false)",
      "VariableDef.SetHandling(1, false)",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",  // 658: user access at once
      "VariableDef.SetHandling(1, true)",
      "VariableDef.SetHandling(0, true)",
  };
  EXPECT_EQ(calls, expected);
}

// Only modes 0 and 2 exactly make the callback valid; 2.5 and -1 show that nearby or negative
// values are rejected.
TEST(StatusCallback, ValidOnlyInTheLevelModesWithCustomerUnit) {
  struct Case {
    double mode;
    bool valid;
  };
  const Case cases[] = {{0, true}, {2, true}, {1, false}, {3, false}, {-1, false}, {2.5, false}};
  // Running both initial host validities proves the result comes from the builder and not from the
  // host's starting value.
  for (bool initial : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("mode " + std::to_string(c.mode) + " initial " + std::to_string(initial));
      VariableRequests r({.initialValidity = initial});
      r.Set({{"parLevelUllageMode", c.mode}});
      // Checks the attribute builder and the validity procedure separately; both must reach the
      // same verdict.
      EXPECT_EQ(r.Attrs("StatusCallback_StdLin").validityWritten, c.valid);
      EXPECT_EQ(r.Validity("StatusCallback_StdLin"), c.valid);
    }
  }
}

TEST(StatusCallback, ValidityIsWrittenTrueBeforeTheRuleIsRead) {
  VariableRequests r;
  // Mode 1 is invalid, so the trace must show true being written first and then overwritten with
  // false after the mode is read.
  r.Set({{"parLevelUllageMode", 1}});
  r.Validity("StatusCallback_StdLin");
  const std::vector<std::string> expected = {
      "VariableDef.SetValidity(true)",
      "Kernel.GetVariable(ItemRef{parLevelUllageMode,0})",
      "Kernel.GetVariable(ItemRef{parLevelUllageMode,0})",
      "VariableDef.SetValidity(false)",
  };
  EXPECT_EQ(Calls(*r.host.trace, {"SetValidity", "GetVariable"}), expected);

  // The trace holds only the last request, so these calls belong to the attribute build alone.
  r.Attrs("StatusCallback_StdLin");
  auto calls = Calls(*r.host.trace, {"SetValidity", "GetVariable", "AddEnumValue"});
  // The expected count is the 22 AddEnumValue calls, one per state, followed by SetValidity(true),
  // the two mode reads and SetValidity(false).
  ASSERT_EQ(calls.size(), 22u + 4u);
  EXPECT_EQ(calls[22], "VariableDef.SetValidity(true)") << "after the type";
  EXPECT_EQ(calls.back(), "VariableDef.SetValidity(false)");
}

// Each state's value is its position, 0 to 21, with an empty third field, so the highest value
// equals the last index.
TEST(StatusCallback, StatesOfATransferInOrder) {
  VariableRequests r;
  const auto entries = VariableRequests::Entries(r.Attrs("StatusCallback_StdLin"));
  const std::vector<std::string> states = {"IDLE",
                                           "UPLOAD_STARTED",
                                           "UPLOAD_ENDED",
                                           "UPLOAD_CANCELED",
                                           "DOWNLOAD_STARTED",
                                           "DOWNLOAD_ENDED",
                                           "DOWNLOAD_CANCELED",
                                           "ENTRY_READ_TABLE",
                                           "EXIT_READ_TABLE",
                                           "ENTRY_WRITE_TABLE",
                                           "EXIT_WRITE_TABLE",
                                           "ENTRY_PRE_UPLOAD",
                                           "EXIT_PRE_UPLOAD",
                                           "ENTRY_POST_UPLOAD",
                                           "EXIT_POST_UPLOAD",
                                           "ENTRY_PRE_DOWNLOAD",
                                           "EXIT_PRE_DOWNLOAD",
                                           "ENTRY_POST_DOWNLOAD",
                                           "EXIT_POST_DOWNLOAD",
                                           "PRE_ACTIVATE",
                                           "POST_ACTIVATE",
                                           "INVALID"};
  ASSERT_EQ(entries.size(), states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ(entries[i], std::make_tuple(std::int64_t(i), states[i], std::string()));
  }
  EXPECT_EQ(VariableRequests::Type(r.Attrs("StatusCallback_StdLin")).highestEnumValue, 21);
}

// The 18 entries keep the order in which they are added, not the order of their codes. The highest
// value, 251, is the largest code, not the count.
TEST(LocalCustomerUnit, EighteenUnitsAndThePostEditCopy) {
  VariableRequests r;
  const auto& def = r.Attrs("parLocalCustomerUnit_StdLin");
  using E = std::tuple<std::int64_t, std::string, std::string>;
  const std::vector<E> expected = {
      {57, "|en|%", ""},     {41, "|en|l", ""},    {236, "|en|hl", ""},  {43, "|en|m³", ""},
      {244, "|en|dm³", ""},  {245, "|en|cm³", ""}, {112, "|en|ft³", ""}, {40, "|en|usgal", ""},
      {42, "|en|i gal", ""}, {61, "|en|kg", ""},   {62, "|en|t", ""},    {63, "|en|lb", ""},
      {64, "|en|ton", ""},   {45, "|en|m", ""},    {44, "|en|ft", ""},   {49, "|en|mm", ""},
      {47, "|en|inch", ""},  {251, "|en|  ", ""}};
  EXPECT_EQ(VariableRequests::Entries(def), expected);
  EXPECT_EQ(VariableRequests::Type(def).highestEnumValue, 251);
  // The host's own type is kept and extended; handling is stated explicitly as both read and
  // write.
  EXPECT_FALSE(def.typeReplaced);
  EXPECT_EQ(def.handling, (std::map<std::int32_t, bool>{{0, true}, {1, true}}));
  ASSERT_TRUE(def.postEdit.has_value());
  // The post-edit action is an action list holding exactly one item reference, of kind 4, to the
  // copy procedure.
  const auto& actions = dynamic_cast<const refhost::RefActionList&>(**def.postEdit);
  ASSERT_EQ(actions.items.size(), 1u);
  const auto& ref = dynamic_cast<const refhost::RefItemRef&>(*actions.items[0]);
  EXPECT_EQ(ref.name, "m_CopyLocalToDevice_CustomerUnit");
  EXPECT_EQ(ref.kind, 4);
  // The trace must contain exactly one Add call, so the copy is registered once per build.
  const auto adds = Calls(*r.host.trace, {"Add"});
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0], "ActionList.Add(ItemRef{m_CopyLocalToDevice_CustomerUnit,4}, 1, 0)");
}

TEST(LinearisationVariables, LabelsTypesAndHandlingOfTheOtherVariables) {
  struct Case {
    const char* name;
    std::optional<std::string> label;  // none: the host's label stays
    std::int32_t code;
    std::optional<std::int32_t> size;
    bool newType;
    std::optional<std::int64_t> highest;
  };
  // Code 4 goes with an enumeration whose highest value is given; the column types alone use code
  // 0 without a size.
  const Case cases[] = {
      {"QelDeviceType", "M93D74", 3, 1, false, {}},
      {"QelDeviceVersion", "8.5", 3, 1, false, {}},
      {"QelDeviceNameShort", "KRT 60x", 3, 1, false, {}},
      {"QelDeviceNameLong", "Sondaro T", 3, 1, false, {}},
      {"LinTable", "  ", 3, 1, false, {}},
      {"QelChannelID_StdLin",
       "Linearization Table|de|Linearisierungstabelle|it|Tabelle di linearizzazione"
       "|fr|Table de linéarisation|es|Tabla de linearización",
       3,
       1,
       false,
       {}},
      {"StatusCallback_StdLin", "Status Callback", 4, 1, false, 21},
      {"ProgressCallback_StdLin", "Progress Callback", 2, 1, true, {}},
      {"LinTankList_StdLin", {}, 4, 1, false, 4},
      {"TableDisplayType_StdLin", {}, 4, 1, false, 2},
      {"TableDisplayType", {}, 4, 1, false, 2},
      {"StatusControl_00", "Status Control", 2, 1, true, {}},
      {"LinFeatures_00", {}, 2, 2, true, {}},
      {"Lin2index", "VARIABLE_ARRAY_INDEX", 2, 2, true, {}},
      {"LinTypeX_StdLin",
       "|en|input level|de|Eingabe Füllst.|fr|entrée niveau|it|Dato livello|es|introducir nivel",
       0,
       {},
       true,
       {}},
      {"LinTypeY_StdLin",
       "|en|input volume|de|Eingabe Volumen|fr|entrée volume|it|Dato volume|es|introducir vol.",
       0,
       {},
       true,
       {}},
  };
  // One VariableRequests serves every case, because no values are set and each Attrs call builds a
  // fresh definition.
  VariableRequests r;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& def = r.Attrs(c.name);
    EXPECT_EQ(def.label, c.label);
    EXPECT_EQ(def.classes->on, std::set<std::int32_t>{12});
    const auto& type = VariableRequests::Type(def);
    EXPECT_EQ(type.typeCode, c.code);
    EXPECT_EQ(type.size, c.size);
    EXPECT_EQ(def.typeReplaced, c.newType);
    EXPECT_EQ(type.highestEnumValue, c.highest);
    // Arithmetic options are written only for codes 0, 2 and 3, never for the enumerations with
    // code 4.
    const bool numeric = c.code == 0 || c.code == 2 || c.code == 3;
    EXPECT_EQ(type.arithmeticOptions.has_value(), numeric);
    const bool column = std::string(c.name).starts_with("LinType");
    // Only the LinType column types set handling among these variables.
    EXPECT_EQ(def.handling.empty(), !column) << "only the column types state handling here";
  }
  const auto& index = VariableRequests::Type(r.Attrs("Lin2index"));
  // Lin2index is limited to 212–243 at index 0.
  EXPECT_EQ(index.minValues, (std::map<std::int32_t, double>{{0, 212}}));
  EXPECT_EQ(index.maxValues, (std::map<std::int32_t, double>{{0, 243}}));
  // Both display-type variables must offer the same entries in the same order.
  EXPECT_EQ(VariableRequests::Entries(r.Attrs("TableDisplayType")),
            VariableRequests::Entries(r.Attrs("TableDisplayType_StdLin")));
}

TEST(LinearisationVariables, OnlyPointsAndStatusCallbackTouchValidity) {
  const std::vector<std::string> untouched = {"QelDeviceType",
                                              "QelDeviceVersion",
                                              "QelDeviceNameShort",
                                              "QelDeviceNameLong",
                                              "LinTable",
                                              "QelChannelID_StdLin",
                                              "parLocalCustomerUnit_StdLin",
                                              "ProgressCallback_StdLin",
                                              "LinTypeX_StdLin",
                                              "LinTypeY_StdLin",
                                              "LinTankList_StdLin",
                                              "TableDisplayType_StdLin",
                                              "StatusControl_00",
                                              "LinFeatures_00",
                                              "TableDisplayType",
                                              "Lin2index"};
  for (bool initial : {false, true}) {
    VariableRequests r({.initialValidity = initial});
    // These values would change the status callback's validity, yet none of the listed variables
    // may react to them.
    r.Set({{"parLevelUllageMode", 1}, {"parOperationCode", 473}});
    for (const auto& name : untouched) {
      SCOPED_TRACE(name + (initial ? " initially valid" : " initially invalid"));
      EXPECT_FALSE(r.Attrs(name).validityWritten.has_value());
      // The variable keeps the host's initial validity, whether that is true or false.
      EXPECT_EQ(r.Validity(name), initial);
      // The trace of the validity request contains no SetValidity call at all.
      EXPECT_TRUE(Calls(*r.host.trace, {"SetValidity"}).empty());
    }
  }
}

}  // namespace
}  // namespace gnx::testing
