/*
 * Tests the attributes given to internal variables by the variable requests. For each row of kRows
 * it checks the class flag, handling, type code and size, whether a new VarType replaced the
 * host's, the highest enum value and the label; it then checks that validity is left alone, the
 * enum entries in their order, the help texts, the exact order of the numeric default calls, and
 * format_table_index, whose index values come from the elements of format_table as the kernel
 * hands it out. VariableRequests provides the host, its call trace, and Attrs for each variable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/build_context.h"
#include "refhost/ref_structure.h"
#include "tests/support/trace_match.h"
#include "tests/variables/variable_requests.h"

namespace gnx::testing {
namespace {

using E = std::tuple<std::int64_t, std::string, std::string>;

// Object ids after '#' are removed so that expectations can name objects by type alone.
std::vector<std::string> Calls(const refhost::CallTrace& trace,
                               const std::vector<std::string>& members = {}) {
  std::vector<std::string> out;
  for (const auto& line : TraceLines(trace, members)) out.push_back(WithoutIds(line));
  return out;
}

// kUntouched expects an empty handling map, kRead {0: false, 1: true}, and kReadWrite both set to
// true.
enum class Access { kUntouched, kRead, kReadWrite };

struct Row {
  const char* name;
  std::int32_t classBit;
  Access access;
  std::int32_t code;
  // No size is written for dummy_float, whose code is 0.
  std::optional<std::int32_t> size;
  // Expected value of typeReplaced: a new VarType in place of the host's.
  bool newType;
  std::optional<std::int64_t> highest;
  std::optional<std::string> label;  // none: the host's label stays
};

// An empty label, as on dummy_menu, is written as "", unlike none, which leaves the host's label.
const Row kRows[] = {
    {"__GNX__DynAvailTime", 12, Access::kUntouched, 4, 1, false, 60,
     "Dynamic Parameter Refresh|de|Aktualisierung dynamischer Parameter"},
    {"__GNX__StaticAvailTime", 12, Access::kUntouched, 4, 2, false, 3600,
     "Static Parameter Refresh|de|Aktualisierung statischer Parameter"},
    {"__GNX__RefreshOnConnect", 12, Access::kUntouched, 4, 1, false, 1,
     "Refresh on Connect|de|Aktualisierung beim Verbindungsaufbau"},
    {"__GNX__InterfaceVersion", 12, Access::kUntouched, 4, 1, false, 252, "Interface Version"},
    {"__GNX__BUSCATEGORY", 12, Access::kReadWrite, 4, 1, false, 0, "Bus type"},
    {"__GNX__abort_process", 12, Access::kUntouched, 4, 1, false, 2, "abort"},
    {"IsOnline", 12, Access::kUntouched, 4, 1, false, 1, {}},
    {"DownloadActive", 12, Access::kUntouched, 4, 1, false, 1, {}},
    {"PrintActivate", 12, Access::kReadWrite, 2, 1, true, {}, "PrintActivate"},
    {"DeviceKind", 12, Access::kUntouched, 4, 1, false, 2, {}},
    {"DifferentialUnitMap", 12, Access::kUntouched, 4, 1, false, 45, {}},
    {"metaDeviceType_local", 12, Access::kRead, 4, 1, false, 0,
     "|en|Device Type|de|Gerätetyp|fr|Type d'instrument|it|Tipo di dispositivo"
     "|es|Tipo de instrumento"},
    {"dummy_float", 8, Access::kRead, 0, {}, true, {}, "DUMMY_FLOAT"},
    {"dummy_menu", 8, Access::kRead, 2, 1, true, {}, ""},
    {"nul_unit", 8, Access::kRead, 4, 1, false, 251, "NUL_UNIT"},
    {"format", 0, Access::kRead, 3, 1, false, {}, "FORMAT"},
    {"variable_array_index", 12, Access::kUntouched, 2, 2, true, {}, "VARIABLE_ARRAY_INDEX"},
    {"format_table_index", 12, Access::kUntouched, 6, 1, false, {}, "FORMAT_TABLE_INDEX"},
};

TEST(InternalVariables, ClassHandlingTypeAndLabelOfEach) {
  VariableRequests r;
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const auto& def = r.Attrs(row.name);
    // Each variable has exactly one class flag set.
    EXPECT_EQ(def.classes->on, std::set<std::int32_t>{row.classBit});
    switch (row.access) {
      case Access::kUntouched:
        EXPECT_TRUE(def.handling.empty());
        break;
      case Access::kRead:
        EXPECT_EQ(def.handling, (std::map<std::int32_t, bool>{{0, false}, {1, true}}));
        break;
      case Access::kReadWrite:
        EXPECT_EQ(def.handling, (std::map<std::int32_t, bool>{{0, true}, {1, true}}));
        break;
    }
    const auto& type = VariableRequests::Type(def);
    EXPECT_EQ(type.typeCode, row.code);
    EXPECT_EQ(type.size, row.size);
    EXPECT_EQ(def.typeReplaced, row.newType);
    EXPECT_EQ(type.highestEnumValue, row.highest);
    EXPECT_EQ(def.label, row.label);
    // Codes 0, 2 and 3 count as numeric and get arithmetic options 0 and scaling factor 1; for
    // every other code neither is written.
    const bool numeric = row.code == 0 || row.code == 2 || row.code == 3;
    EXPECT_EQ(type.arithmeticOptions, numeric ? std::optional<std::int16_t>(0) : std::nullopt);
    EXPECT_EQ(type.scalingFactor, numeric ? std::optional<double>(1) : std::nullopt);
  }
}

TEST(InternalVariables, ValidityIsNeverTouched) {
  // Running with both starting values shows that validity is never written: it ends as it started,
  // whichever that was.
  for (bool initial : {false, true}) {
    VariableRequests r({.initialValidity = initial});
    for (const auto& row : kRows) {
      SCOPED_TRACE(std::string(row.name) + (initial ? " initially valid" : " initially invalid"));
      EXPECT_FALSE(r.Attrs(row.name).validityWritten.has_value());
      EXPECT_EQ(r.Validity(row.name), initial);
      // The whole trace holds no SetValidity call.
      EXPECT_TRUE(Calls(*r.host.trace, {"SetValidity"}).empty());
    }
  }
}

TEST(InternalVariables, EntriesInTheirOrder) {
  struct Case {
    const char* name;
    std::vector<E> entries;
  };
  // Entries are (value, description, help) in the order they were built, not sorted: 252 first for
  // InterfaceVersion, 1 before 0, and 45 before 44.
  const Case cases[] = {
      {"__GNX__DynAvailTime",
       {{0, "No Refresh|de|keine Aktualisierung", ""},
        {5, "after 5 sec|de|nach 5 Sek.", ""},
        {10, "after 10 sec|de|nach 10 Sek.", ""},
        {20, "after 20 sec|de|nach 20 Sek.", ""},
        {30, "after 30 sec|de|nach 30 Sek.", ""},
        {60, "after 60 sec|de|nach 60 Sek.", ""}}},
      {"__GNX__StaticAvailTime",
       {{0, "No Refresh|de|keine Aktualisierung", ""},
        {120, "after 2 min|de|nach 2 Min.", ""},
        {300, "after 5 min|de|nach 5 Min.", ""},
        {600, "after 10 min|de|nach 10 Min.", ""},
        {1200, "after 20 min|de|nach 20 Min.", ""},
        {1800, "after 30 min|de|nach 30 Min.", ""},
        {3600, "after 60 min|de|nach 60 Min.", ""}}},
      // Value 1 first; the German text ends in a blank.
      {"__GNX__RefreshOnConnect",
       {{1, "Refresh Data Set|de|Datensatz Aktualisieren", ""},
        {0, "No Refresh|de|keine Aktualisierung ", ""}}},
      {"__GNX__InterfaceVersion",
       {{252, "unknown", ""}, {0, "PACTware IDL", ""}, {1, "FDT 1.2", ""}}},
      {"__GNX__BUSCATEGORY", {{0, "036D1498-387B-11D4-86E1-00E0987270B9", "HART"}}},
      {"__GNX__abort_process",
       {{0, "Continue", ""},
        {1,
         "Download aborted, device is in WHG Mode.|de|Download abgebrochen: das Gerät ist in WHG "
         "Mode",
         ""},
        {2,
         "Download aborted, device is locked. |de|Download abgebrochen: das Gerät ist verriegelt.",
         ""}}},
      {"IsOnline", {{0, "Offline", ""}, {1, "Online", ""}}},
      {"DownloadActive", {{0, "No", ""}, {1, "Yes", ""}}},
      {"DeviceKind", {{0, "Undefined", ""}, {1, "Level", ""}, {2, "Pressure", ""}}},
      {"DifferentialUnitMap", {{45, "mm", ""}, {44, "inch", ""}}},
      {"metaDeviceType_local", {{0, "Sondaro T", ""}}},
      {"nul_unit", {{251, "none", ""}}},
  };
  VariableRequests r;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VariableRequests::Entries(r.Attrs(c.name)), c.entries);
  }
}

TEST(InternalVariables, HelpTexts) {
  VariableRequests r;
  EXPECT_EQ(r.Attrs("__GNX__DynAvailTime").help,
            "timer interval for refresh of dynamic parameters|de|Zeitintervall für die "
            "Aktualisierung dynamischer Parameter");
  EXPECT_EQ(r.Attrs("__GNX__StaticAvailTime").help,
            "timer interval for refresh of static parameters|de|Zeitintervall für die "
            "Aktualisierung statischer Parameter");
  const std::vector<std::string> pieces = {
      "Sets the behavior for the connect.",
      "If refresh is switched off, data that was loaded from the device in a previous session is "
      "not loaded from the device again. Update of the data is then dependend only from the "
      "refresh intervalls.",
      "If refresh is switched on, all data will be loaded from the device.|de|Legt das Verhalten "
      "während eines Verbindungsaufbaus fest.",
      "Wird die Aktualisierung ausgeschaltet, werden die zuletzt gelesenen Daten weiter verwendet. "
      "Die Aktualiserung der Daten ist dann abhängig von der Einstellung der "
      "Aktualisierungsintervalle.",
      "Wird die Aktualisierung eingeschaltet, werden alle benötigten Daten direkt vom Gerät neu "
      "geladen."};
  // Joining the pieces with CR LF rebuilds the help; the German section starts inside the third
  // piece.
  std::string joined = pieces[0];
  for (std::size_t i = 1; i < pieces.size(); ++i) joined += "\r\n" + pieces[i];
  EXPECT_EQ(r.Attrs("__GNX__RefreshOnConnect").help, joined);
  const std::set<std::string> with_help = {"__GNX__DynAvailTime", "__GNX__StaticAvailTime",
                                           "__GNX__RefreshOnConnect"};
  // No help is written for any other row.
  for (const auto& row : kRows) {
    if (!with_help.contains(row.name)) {
      EXPECT_FALSE(r.Attrs(row.name).help.has_value()) << row.name;
    }
  }
}

TEST(InternalVariables, NumericBoilerplateBeforeFormatsAndLimits) {
  struct Case {
    const char* name;
    std::vector<std::string> calls;
  };
  // These four calls come after type code and size and before any display format or limit of a
  // particular variable.
  const std::vector<std::string> defaults = {
      "VarType.SetScalingFactor(1)", "VarType.SetDisplayFormat(\"%G\")",
      "VarType.SetEditFormat(\"%G\")", "VarType.SetArithmeticOptions(0)"};
  auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), defaults.begin(), defaults.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Case cases[] = {
      // A fresh VarType goes in before the type is written.
      {"variable_array_index",
       with({"Factory.CreateVarType", "VariableDef.SetType", "VariableDef.Type",
             "VarType.SetTypeCode(2)", "VarType.SetSize(2)"},
            {"VarType.SetMinValue(0, 0)"})},
      {"dummy_float", with({"Factory.CreateVarType", "VariableDef.SetType", "VariableDef.Type",
                            "VarType.SetTypeCode(0)"},
                           {})},
      {"PrintActivate", with({"Factory.CreateVarType", "VariableDef.SetType", "VariableDef.Type",
                              "VarType.SetTypeCode(2)", "VarType.SetSize(1)"},
                             {})},
      // The host's VarType; displays as "01u" and keeps editing with "%G".
      {"format", with({"VariableDef.Type", "VarType.SetTypeCode(3)", "VarType.SetSize(1)"},
                      {"VarType.SetDisplayFormat(\"01u\")", "VarType.SetMinValue(0, 0)",
                       "VarType.SetMaxValue(0, 4)"})},
  };
  VariableRequests r;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    r.Attrs(c.name);
    std::vector<std::string> typed;
    bool started = false;
    // Recording starts at the first CreateVarType or Type call, then keeps Factory and VarType
    // calls plus SetType and Type; VarType calls are kept with their arguments, the others only as
    // object and member.
    for (const auto& e : r.host.trace->Entries()) {
      const std::string object = e.object.substr(0, e.object.find('#'));
      started = started || e.member == "CreateVarType" || e.member == "Type";
      if (!started || (object != "VarType" && object != "Factory" && e.member != "SetType" &&
                       e.member != "Type")) {
        continue;
      }
      std::string line = object + "." + e.member;
      if (object == "VarType") line = WithoutIds(e.ToString());
      typed.push_back(line);
    }
    EXPECT_EQ(typed, c.calls);
  }
  // format displays as "01u" but keeps editing with "%G", and variable_array_index gets a minimum
  // but no maximum.
  EXPECT_EQ(VariableRequests::Type(r.Attrs("format")).editFormat, "%G");
  EXPECT_TRUE(VariableRequests::Type(r.Attrs("variable_array_index")).maxValues.empty());
}

// format_table as the kernel hands it out, with elements of the given indices.
void ReplaceFormatTable(refhost::RefHost& host, const std::optional<std::vector<int>>& indices) {
  // With no indices the element list is set to null; an empty vector adds nothing. Each element
  // refers to the variable format, and ReplaceArray puts the new definition in place of the
  // kernel's format_table.
  auto def = host.factory->CreateArrayDef();
  def->SetRef(common::MakeRef(*host.factory, "format_table", host::kind::kArray));
  if (!indices) {
    def->SetElements(nullptr);
  } else {
    for (int index : *indices) {
      auto e = host.factory->CreateArrayElement();
      e->SetIndex(index);
      e->SetRef(common::MakeRef(*host.factory, "format", host::kind::kVariable));
      def->Elements()->Add(e, 0, 0);
    }
  }
  host.kernel->ReplaceArray("format_table", def);
}

TEST(FormatTableIndex, IndexValuesAreTheElementIndicesInElementOrder) {
  struct Case {
    const char* what;
    std::optional<std::vector<int>> indices;
    std::vector<std::int16_t> values;
  };
  const Case cases[] = {
      {"the display formats", std::vector<int>{0, 88, 89}, {0, 88, 89}},
      {"indices out of order", std::vector<int>{89, 0, 88}, {89, 0, 88}},
      {"no elements", std::vector<int>{}, {}},
      {"no element list", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh VariableRequests for each case, so each replaced table is seen on its own.
    VariableRequests r;
    ReplaceFormatTable(r.host, c.indices);
    const auto array = r.host.kernel->Build("format_table", host::kind::kArray);
    const auto& def = r.Attrs("format_table_index");
    const auto& type = VariableRequests::Type(def);
    ASSERT_TRUE(type.indexArray.has_value());
    // The index array must be the same object that the kernel's Build returns.
    EXPECT_EQ(*type.indexArray, array) << "the array view the kernel hands out";
    ASSERT_TRUE(type.indexValues.has_value());
    const auto& values = dynamic_cast<const refhost::RefIndexValueList&>(**type.indexValues);
    // Values follow element order without sorting; both no elements and no element list give an
    // empty list.
    EXPECT_EQ(values.values, c.values);
  }
}

TEST(FormatTableIndex, TypeAndArrayBeforeTheClassFlags) {
  VariableRequests r;
  ReplaceFormatTable(r.host, std::vector<int>{0, 88});
  r.Attrs("format_table_index");
  // After the label, type code and size, the array is fetched and set, then one index value is
  // added per element, read through ElementList.Item from 1.
  std::vector<std::string> expected = {
      "VariableDef.SetLabel(\"FORMAT_TABLE_INDEX\")",
      "VarType.SetTypeCode(6)",
      "VarType.SetSize(1)",
      "Kernel.GetArray(ItemRef{format_table,8})",
      "ArrayDef.Item()",
      "ItemHandle.AsArray()",
      "VarType.SetIndexArray(ArrayDef)",
      "VarType.SetIndexValues(IndexValueList)",
      "ElementList.Item(1)",
      "IndexValueList.Add(0)",
      "ElementList.Item(2)",
      "IndexValueList.Add(88)",
  };
  // All 13 class flags, 0 to 12, are cleared first, and only then is flag 12 set.
  for (int bit = 0; bit <= 12; ++bit) {
    expected.push_back("FlagSet.SetFlag(" + std::to_string(bit) + ", false)");
  }
  expected.push_back("FlagSet.SetFlag(12, true)");
  EXPECT_EQ(Calls(*r.host.trace, {"SetLabel", "SetTypeCode", "SetSize", "GetArray", "Item",
                                  "AsArray", "SetIndexArray", "SetIndexValues", "Add", "SetFlag"}),
            expected);
}

}  // namespace
}  // namespace gnx::testing
