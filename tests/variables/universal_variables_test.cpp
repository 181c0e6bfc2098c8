/*
 * Builds the universal variables through the VariablesTest fixture and checks the resulting
 * definitions and the host trace. The checks cover handling driven by the unlock code in
 * parOperationCode, the order of attribute calls, formats and limits, enum entries copied from
 * table rows, action lists, classes and multilingual texts. Trace lines pass through WithoutIds
 * first, so comparisons see only members and arguments. UniversalWithoutRow swaps in a builder set
 * whose company table lacks row 100, to show that a missing row ends the request with HostError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_error.h"
#include "tests/support/trace_match.h"
#include "tests/variables/variables_fixture.h"

namespace gnx::variables::testing {
namespace {

using gnx::testing::TraceLines;
using gnx::testing::WithoutIds;

using Universal = VariablesTest;

// Ids in trace lines differ from run to run, so each line is stripped before it is compared with
// fixed text.
std::vector<std::string> Stripped(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(WithoutIds(l));
  return out;
}

TEST_F(Universal, LockedTextsAreWritableOnlyWithAnUnlockCode) {
  struct Case {
    double code;
    bool write;
  };
  // Only 658, 586 and 473 unlock writing. Neighbours such as 657 and unrelated codes such as 0 or
  // 58214 leave the text read-only.
  const Case cases[] = {{658, true},  {586, true},    {473, true},    {0, false},
                        {847, false}, {46071, false}, {58214, false}, {657, false}};
  // The code is set before each Build because the attribute procedure reads parOperationCode while
  // it runs, not when the host is created.
  for (const char* name : {"message", "descriptor", "date"}) {
    for (const auto& c : cases) {
      host.kernel->SetValue("parOperationCode", c.code);
      auto def = Build(name);
      EXPECT_TRUE(def->handling.at(host::handling::kRead)) << name << " " << c.code;
      EXPECT_EQ(def->handling.at(host::handling::kWrite), c.write) << name << " " << c.code;
    }
  }
}

// With code 0 both handlings are cleared first. The lock is then read three times, once for each
// unlock code compared, and only the final SetHandling(1, true) grants anything. Read is granted
// for every code in the test above, so index 1 is the read grant here.
TEST_F(Universal, LockedTextClearsHandlingBeforeReadingTheLockOncePerComparison) {
  host.kernel->SetValue("parOperationCode", 0);
  host.trace->Clear();
  Build("descriptor");
  // Only these three members are kept, so type and label calls made in between do not affect the
  // order check.
  const auto lines = Stripped(TraceLines(*host.trace, {"SetHandling", "GetVariable", "Value"}));
  const std::vector<std::string> expected = {
      "VariableDef.SetHandling(0, false)",
      "VariableDef.SetHandling(1, false)",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "VariableDef.Value()",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "VariableDef.Value()",
      "Kernel.GetVariable(ItemRef{parOperationCode,0})",
      "VariableDef.Value()",
      "VariableDef.SetHandling(1, true)",
  };
  EXPECT_EQ(lines, expected);

  // Unlocked: READ is granted before WRITE.
  host.kernel->SetValue("parOperationCode", 658);
  host.trace->Clear();
  Build("descriptor");
  // With code 658 the same two clears come first. Index 1 is then granted before index 0.
  auto granted = Stripped(TraceLines(*host.trace, {"SetHandling"}));
  EXPECT_EQ(granted, (std::vector<std::string>{
                         "VariableDef.SetHandling(0, false)", "VariableDef.SetHandling(1, false)",
                         "VariableDef.SetHandling(1, true)", "VariableDef.SetHandling(0, true)"}));
}

// These variables are not tied to the unlock code. Their read and write flags are fixed whatever
// parOperationCode holds.
TEST_F(Universal, FixedHandlingOfTheOtherVariables) {
  struct Case {
    const char* name;
    bool read, write;
  };
  const Case cases[] = {
      {"manufacturer_id", true, false},      {"device_id", true, false},
      {"polling_address", false, true},      {"response_preambles", false, true},
      {"burst_command_number", false, true}, {"burst_mode_select", false, true},
      {"percent_range", true, false},        {"sensor_serial_number", true, false}};
  for (const auto& c : cases) {
    auto def = Build(c.name);
    EXPECT_EQ(def->handling.at(host::handling::kRead), c.read) << c.name;
    EXPECT_EQ(def->handling.at(host::handling::kWrite), c.write) << c.name;
  }
  // The universal commands read and write these two; their handling stays the host's.
  for (const char* name : {"tag", "final_assembly_number"}) {
    // The trace is cleared per name, so an empty result means this Build made no SetHandling call
    // at all and the host's defaults remain.
    host.trace->Clear();
    Build(name);
    EXPECT_TRUE(TraceLines(*host.trace, {"SetHandling"}).empty()) << name;
  }
}

// Full trace of one unsigned variable: label, help, class flags 0 to 12 cleared and then flag 7
// set, handling cleared and read granted, then the type setters ending with limits 2 and 20.
TEST_F(Universal, UnsignedVariableTraceFollowsTheFixedOrder) {
  host.trace->Clear();
  Build("request_preambles");
  std::vector<std::string> expected = {
      "VariableDef.SetLabel(\"Num req preams|fr|Nbr préamb requis|de|Anz.ben.Einleit.|kt|"
      "puriannburusuu\")"};
  const auto lines = Stripped(TraceLines(*host.trace));
  // Two lines are needed before lines[1] and the slice from begin() + 2 can be taken.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], expected[0]);
  // rfind with position 0 tests for a prefix only. The rest of the help text is not compared.
  EXPECT_EQ(lines[1].rfind("VariableDef.SetHelp(\"Number of Request Preambles- ", 0), 0u);
  std::vector<std::string> rest(lines.begin() + 2, lines.end());
  expected = {"VariableDef.Class()"};
  // Thirteen SetFlag clears, for flags 0 through 12, follow the first Class() call.
  for (int n = 0; n <= 12; ++n)
    expected.push_back("FlagSet.SetFlag(" + std::to_string(n) + ", false)");
  for (const char* line :
       {"VariableDef.Class()", "FlagSet.SetFlag(7, true)", "VariableDef.SetHandling(0, false)",
        "VariableDef.SetHandling(1, false)", "VariableDef.SetHandling(1, true)",
        "VariableDef.Type()", "VarType.SetTypeCode(3)", "VarType.SetSize(1)",
        "VarType.SetScalingFactor(1)", "VarType.SetDisplayFormat(\"%G\")",
        "VarType.SetEditFormat(\"%G\")", "VarType.SetArithmeticOptions(0)",
        "VarType.SetMinValue(0, 2)", "VarType.SetMaxValue(0, 20)"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(rest, expected);
}

// SetMaxValue is in the filter but absent from the expected lines, so sensor_serial_number gets no
// maximum. The defaults %G and 0 are written first, and then the display format alone is replaced
// by "7u".
TEST_F(Universal, OwnFormatsFollowTheLimitsAndTheDefaults) {
  host.trace->Clear();
  Build("sensor_serial_number");
  EXPECT_EQ(Stripped(TraceLines(*host.trace, {"SetDisplayFormat", "SetEditFormat",
                                              "SetArithmeticOptions", "SetMaxValue"})),
            (std::vector<std::string>{
                "VarType.SetDisplayFormat(\"%G\")", "VarType.SetEditFormat(\"%G\")",
                "VarType.SetArithmeticOptions(0)", "VarType.SetDisplayFormat(\"7u\")"}));
  // final_assembly_number takes "6u" for both display and edit, and a size of 3.
  auto& fan = TypeOf(*Build("final_assembly_number"));
  EXPECT_EQ(fan.displayFormat, "6u");
  EXPECT_EQ(fan.editFormat, "6u");
  EXPECT_EQ(fan.size, 3);

  // The limit maps are keyed by index 0. polling_address has only a maximum (15),
  // hardware_revision has both 0 and 29, and device_id has neither and keeps the %G default.
  auto& polling = TypeOf(*Build("polling_address"));
  EXPECT_TRUE(polling.minValues.empty());
  EXPECT_EQ(polling.maxValues, (std::map<std::int32_t, double>{{0, 15}}));
  auto& hardware = TypeOf(*Build("hardware_revision"));
  EXPECT_EQ(hardware.minValues, (std::map<std::int32_t, double>{{0, 0}}));
  EXPECT_EQ(hardware.maxValues, (std::map<std::int32_t, double>{{0, 29}}));
  auto& id = TypeOf(*Build("device_id"));
  EXPECT_TRUE(id.minValues.empty() && id.maxValues.empty());
  EXPECT_EQ(id.displayFormat, "%G");
  EXPECT_EQ(id.arithmeticOptions, 0);
}

// These floats get a replacement type object (typeReplaced) with no size, scaling factor 1, the
// edit format %G and their own display format.
TEST_F(Universal, FloatVariablesGetANewTypeWithoutSize) {
  struct Case {
    const char* name;
    const char* display;
  };
  for (const Case& c : {Case{"percent_range", "6.1f"}, Case{"sensor_minimum_span", "6.1f"},
                        Case{"sensor_lower_limit", ".4f"}, Case{"sensor_upper_limit", ".4f"}}) {
    auto def = Build(c.name);
    EXPECT_TRUE(def->typeReplaced) << c.name;
    auto& type = TypeOf(*def);
    EXPECT_EQ(type.typeCode, host::type_code::kFloat) << c.name;
    EXPECT_FALSE(type.size.has_value()) << c.name;
    EXPECT_EQ(type.scalingFactor, 1.0) << c.name;
    EXPECT_EQ(type.displayFormat, c.display) << c.name;
    EXPECT_EQ(type.editFormat, "%G") << c.name;
    EXPECT_FALSE(def->help.has_value()) << c.name;  // no help is given
  }
  // Of the floats checked, only percent_range also sets a constant unit.
  EXPECT_EQ(Build("percent_range")->constantUnit, "%");
  EXPECT_FALSE(Build("sensor_upper_limit")->constantUnit.has_value());
  // Every other type fills the host's own VarType.
  EXPECT_FALSE(Build("request_preambles")->typeReplaced);
}

// Entries keep insertion order rather than sorted order. highestEnumValue is the maximum value,
// not the last one: for output_transfer_function it is 245, the second entry. Every entry's help
// is empty.
TEST_F(Universal, OwnEntriesKeepTheirOrderAndHighestValue) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> values;
    std::int64_t highest;
  };
  const Case cases[] = {{"manufacturer_id", {93}, 93},
                        {"device_type", {74}, 74},
                        {"burst_command_number", {1, 2, 3}, 3},
                        {"burst_mode_select", {1, 0}, 1},
                        {"output_transfer_function", {0, 245, 241, 242, 4, 243}, 245}};
  for (const auto& c : cases) {
    auto& type = TypeOf(*Build(c.name));
    EXPECT_EQ(type.typeCode, host::type_code::kEnumerated) << c.name;
    EXPECT_EQ(type.size, 1) << c.name;
    EXPECT_EQ(Values(type), c.values) << c.name;
    EXPECT_EQ(type.highestEnumValue, c.highest) << c.name;
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(EntryAt(type, i).help, "");
  }
  auto& maker = TypeOf(*Build("manufacturer_id"));
  EXPECT_EQ(EntryAt(maker, 0).description, "Orvanta|kt|.b.Orvanta.e.");
  EXPECT_EQ(EntryAt(TypeOf(*Build("device_type")), 0).description, "KRT6xx");
  auto& modes = TypeOf(*Build("output_transfer_function"));
  // The descriptions come from the fixture's tables, so row 0 reads "straight line" here, not the
  // catalog texts.
  EXPECT_EQ(EntryAt(modes, 0).description, "straight line");  // the table's row 0
  EXPECT_EQ(EntryAt(modes, 1).description, "|en|horizonzal zyl.|de|zylindrisch liegend        ");
  EXPECT_EQ(EntryAt(modes, 5).description, "|en|clear table|de|Tabelle loeschen");
  auto& burst = TypeOf(*Build("burst_mode_select"));
  EXPECT_EQ(EntryAt(burst, 1).description, "Off|fr|Arrêt|de|Aus|kt|.b.Off.e.");
}

// Only the listed rows are copied. write_protect takes 0 and 1 and then jumps to 250 to 253, and
// the distributor takes 1 to 74 plus 100 and 250 to 253, which is 79 entries.
TEST_F(Universal, TableRowEntriesCopyOnlyTheListedRows) {
  auto& signaling = TypeOf(*Build("physical_signaling_code"));
  EXPECT_EQ(Values(signaling), (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(signaling.highestEnumValue, 2);
  EXPECT_EQ(EntryAt(signaling, 2).description, "signal 2");

  auto& protect = TypeOf(*Build("write_protect"));
  EXPECT_EQ(Values(protect), (std::vector<std::int64_t>{0, 1, 250, 251, 252, 253}));
  EXPECT_EQ(protect.highestEnumValue, 253);
  EXPECT_EQ(EntryAt(protect, 1).description, "wp yes");

  auto& distributor = TypeOf(*Build("private_label_distributor"));
  auto values = Values(distributor);
  ASSERT_EQ(values.size(), 79u);
  EXPECT_EQ(distributor.highestEnumValue, 253);
  std::vector<std::int64_t> expected;
  for (std::int64_t v = 1; v <= 74; ++v) expected.push_back(v);
  for (std::int64_t v : {100, 250, 251, 252, 253}) expected.push_back(v);
  EXPECT_EQ(values, expected);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& entry = EntryAt(distributor, i);
    EXPECT_EQ(entry.value, values[i]);
    EXPECT_EQ(entry.help, "");
  }
  // Index 74 is the first entry after the run 1 to 74, so it holds row 100.
  EXPECT_EQ(EntryAt(distributor, 74).description, "company 100");
  EXPECT_EQ(EntryAt(distributor, 78).description, "reserved 253");
}

// Each entry is built by creating an EnumValue, pointing a new ItemRef at the table variable,
// reading it through the kernel, then copying the row's description and an empty help before
// adding it to the type.
TEST_F(Universal, TableRowIsReadThroughTheKernelForEachEntry) {
  host.trace->Clear();
  Build("physical_signaling_code");
  const auto lines = Stripped(TraceLines(*host.trace));
  // SetHighestEnumValue(2) is traced before the first entry is created, so the highest value is
  // set ahead of the entries.
  auto first = std::find(lines.begin(), lines.end(), "VarType.SetHighestEnumValue(2)");
  ASSERT_NE(first, lines.end());
  const std::vector<std::string> entry = {
      "Factory.CreateEnumValue() -> EnumValue",
      "EnumValue.SetValue(0)",
      "Factory.CreateItemRef() -> ItemRef",
      "ItemRef.SetTarget(\"physical_signaling_codes\", 0)",
      "Kernel.GetVariable(ItemRef{physical_signaling_codes,0})",
      "VariableDef.Item()",
      "ItemHandle.AsVariable()",
      "VariableDef.Type()",
      "VarType.EnumValue(0)",
      "EnumValue.Description()",
      "EnumValue.SetDescription(\"signal 0\")",
      "EnumValue.SetHelp(\"\")",
      "VarType.AddEnumValue(0, EnumValue)",
  };
  // There must be room for three entries of 13 lines each after the marker before the first entry
  // is sliced out.
  ASSERT_GE(lines.end() - first, static_cast<std::ptrdiff_t>(1 + 3 * entry.size()));
  EXPECT_EQ(std::vector<std::string>(first + 1, first + 1 + entry.size()), entry);
  // The next two entries ask the kernel again.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "Kernel.GetVariable(ItemRef{physical_signaling_codes,0})"),
            3);
}

// A company table without row 100.
class UniversalWithoutRow : public VariablesTest {
 protected:
  // The set is built once, on first use, by the immediately invoked lambda. Passing false to
  // AddStandInTables leaves row 100 out of the company table.
  static const common::BuilderSet& Builders() {
    static const common::BuilderSet set = [] {
      common::BuilderSet s;
      AddUniversalVariables(s);
      AddStandInTables(s, false);
      return s;
    }();
    return set;
  }
  UniversalWithoutRow() : VariablesTest(Builders()) {}
};

TEST_F(UniversalWithoutRow, AMissingTableRowEndsTheRequestWithAHostError) {
  // private_label_distributor lists row 100 and so fails. write_protect lists no such row and
  // still builds with the same tables.
  EXPECT_THROW(Build("private_label_distributor"), host::HostError);
  EXPECT_NO_THROW(Build("write_protect"));
}

// Action lists are 1-based. polling_address carries the same single method in both postEdit and
// postRead. The other three lists are absent optionals, not empty lists.
TEST_F(Universal, ActionListsNameTheirMethods) {
  auto polling = Build("polling_address");
  ASSERT_TRUE(polling->postEdit && polling->postRead);
  for (const auto& list : {*polling->postEdit, *polling->postRead}) {
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(1)->Name(), "address_post_edit_action");
    EXPECT_EQ(list->Item(1)->GetKind(), host::kind::kMethod);
  }
  EXPECT_FALSE(polling->preEdit || polling->preRead || polling->postWrite);
  auto tag = Build("tag");
  ASSERT_TRUE(tag->postEdit);
  EXPECT_EQ((*tag->postEdit)->Item(1)->Name(), "tag_post_edit_action");
  EXPECT_FALSE(tag->postRead);
}

// classes->on must hold exactly one bit, HART or device, with nothing else set.
TEST_F(Universal, ClassesAreHartOrDevice) {
  for (const char* name : {"manufacturer_id", "request_preambles", "device_id", "polling_address",
                           "response_preambles", "burst_mode_select"}) {
    EXPECT_EQ(Build(name)->classes->on, (std::set<std::int32_t>{host::class_bit::kHart})) << name;
  }
  for (const char* name : {"software_revision", "tag", "date", "write_protect",
                           "output_transfer_function", "sensor_serial_number"}) {
    EXPECT_EQ(Build(name)->classes->on, (std::set<std::int32_t>{host::class_bit::kDevice})) << name;
  }
}

// Text variables use type code 8 with their byte size, and date uses code 11 with size 3. None of
// them gets a scaling factor.
TEST_F(Universal, TextTypesAndDate) {
  struct Case {
    const char* name;
    std::int32_t code, size;
  };
  for (const Case& c : {Case{"tag", 8, 8}, Case{"message", 8, 32}, Case{"descriptor", 8, 16},
                        Case{"date", 11, 3}}) {
    auto& type = TypeOf(*Build(c.name));
    EXPECT_EQ(type.typeCode, c.code) << c.name;
    EXPECT_EQ(type.size, c.size) << c.name;
    EXPECT_FALSE(type.scalingFactor.has_value()) << c.name;
  }
}

// Both label and help must start with untagged text (fr > 0), then carry |fr|, |de| and |kt| in
// that order, with no |en| tag anywhere.
TEST_F(Universal, MultilingualTextsHaveFrenchGermanAndJapaneseInThatOrder) {
  for (const char* name : {"manufacturer_id",
                           "device_type",
                           "request_preambles",
                           "universal_revision",
                           "transmitter_revision",
                           "software_revision",
                           "hardware_revision",
                           "physical_signaling_code",
                           "device_id",
                           "polling_address",
                           "tag",
                           "message",
                           "descriptor",
                           "date",
                           "write_protect",
                           "private_label_distributor",
                           "final_assembly_number",
                           "response_preambles",
                           "burst_command_number",
                           "burst_mode_select"}) {
    auto def = Build(name);
    for (const std::string& text : {*def->label, *def->help}) {
      const auto fr = text.find("|fr|"), de = text.find("|de|"), kt = text.find("|kt|");
      EXPECT_TRUE(fr != std::string::npos && fr < de && de < kt) << name << ": " << text;
      EXPECT_GT(fr, 0u) << name;
      EXPECT_EQ(text.find("|en|"), std::string::npos) << name;
    }
  }
  // These have no help at all, so the loop above could not dereference it.
  for (const char* name : {"output_transfer_function", "percent_range", "sensor_lower_limit"}) {
    EXPECT_FALSE(Build(name)->help.has_value()) << name;
  }
  // This label has no translations, unlike the texts checked in the loop.
  EXPECT_EQ(Build("sensor_serial_number")->label, "SERIAL-NO. SENS.");
}

}  // namespace
}  // namespace gnx::variables::testing
