// Texts, types, enumerations, action lists and call order of the output,
// display, diagnostics and service parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>

#include "frontends/cli/ddhost_app.h"
#include "server/registry.h"
#include "tests/support/trace_match.h"
#include "tests/variables/service_probe.h"

namespace gnx::variables::testing {
namespace {

// The sections of a multilingual text: (tag, content) in order. Text before
// the first tag comes back with an empty tag.
std::vector<std::pair<std::string, std::string>> ServiceSections(const std::string& text) {
  // Sections come back in text order. A tag with empty content still yields an entry, so a missing
  // translation shows up as an empty string instead of vanishing. For example, "|en|A|de|B" gives
  // ("en","A") and ("de","B").
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t pos = 0;
  std::string tag;
  // The test uses <= so that a tag ending exactly at the end of the text, as in "|en|", gets one
  // more pass. That pass records ("en", "") before the loop stops.
  while (pos <= text.size()) {
    std::size_t next = pos;
    // Searches for the next '|' that opens a tag. Any other '|' is stepped over and stays inside
    // the current section's content.
    while ((next = text.find('|', next)) != std::string::npos) {
      // A tag is '|', two lowercase letters and a closing '|' that still lies inside the text, so
      // "|EN|" or "|e1|" is not a tag. The bound check keeps text[next + 3] in range.
      if (next + 3 < text.size() && text[next + 3] == '|' && std::islower(text[next + 1]) &&
          std::islower(text[next + 2]))
        break;
      ++next;
    }
    // When no further tag follows, the current section runs to the end of the text.
    const auto end = next == std::string::npos ? text.size() : next;
    // Only empty text with no tag is dropped, which happens when the text starts right at a tag.
    // For "|en|A", the first pass has end = pos = 0 and an empty tag, so nothing is added.
    if (end > pos || !tag.empty()) out.emplace_back(tag, text.substr(pos, end - pos));
    if (next == std::string::npos) break;
    // The two letters after the bar become the tag of the next section, whose content starts four
    // characters past the opening bar. For "|en|A|de|B", the second bar is at 5, so tag = "de" and
    // pos = 9.
    tag = text.substr(next + 1, 2);
    pos = next + 4;
  }
  // Empty text yields no sections at all.
  return out;
}

// Returns the content of the first "en" section. When there is none, it returns a marker string,
// so a comparison fails with a readable value instead of an empty one.
std::string English(const std::string& text) {
  for (const auto& [tag, content] : ServiceSections(text)) {
    if (tag == "en") return content;
  }
  return "<no English section>";
}

std::size_t LineBreaks(const std::string& s) {
  std::size_t n = 0;
  // Counts non-overlapping "\r\n" pairs; a lone "\n" or "\r" is not counted. The search resumes
  // two characters past each hit, so "\r\n\r\n" gives 2.
  for (auto p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++n;
  return n;
}

// Every device text has an English, German, French, Spanish, Italian and
// Dutch section in this order, none empty, with the same line breaks.
void ExpectSixLanguages(const std::string& text, const std::string& what) {
  const auto sections = ServiceSections(text);
  const std::vector<std::string> tags = {"en", "de", "fr", "es", "it", "nl"};
  // An ASSERT inside this helper returns only from the helper, and the caller goes on. The size
  // check must come first because the loop indexes sections by the position of each tag.
  ASSERT_EQ(sections.size(), tags.size()) << what << ": " << text;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    EXPECT_EQ(sections[i].first, tags[i]) << what << ": " << text;
    EXPECT_FALSE(sections[i].second.empty()) << what << " " << tags[i];
    // Every section must have as many line breaks as the English one, which is section 0. For i =
    // 0 the check compares English with itself.
    EXPECT_EQ(LineBreaks(sections[i].second), LineBreaks(sections[0].second))
        << what << " " << tags[i];
    // A '|' left inside a section's content is a tag the parser did not recognise, such as an
    // uppercase one.
    EXPECT_EQ(sections[i].second.find('|'), std::string::npos) << what << " " << tags[i];
  }
}

// Walks every grouped parameter. A label is required for all but two names. Help texts and
// enumeration entries are checked only where they exist, and each entry's help must be present as
// an empty string.
TEST(ServiceRows, EveryTextCarriesSixLanguages) {
  Probe p;
  for (const auto& name : AllParams()) {
    auto j = p.Var(name);
    if (name == "parAbsMaxMessDist_special" || name == "parOperationMode_DIAGNOSTIC") {
      EXPECT_FALSE(j.contains("label")) << name;
    } else {
      ASSERT_TRUE(j.contains("label")) << name;
      ExpectSixLanguages(j["label"], name + " label");
    }
    if (j.contains("help")) ExpectSixLanguages(j["help"], name + " help");
    if (j["type"].contains("entries")) {
      for (const auto& e : j["type"]["entries"]) {
        ExpectSixLanguages(e["description"], name + " entry " + e["value"].dump());
        // The help must be an empty string, not just absent. A missing key would compare as null
        // and fail here.
        EXPECT_EQ(e["help"], "") << name;
      }
    }
  }
}

// Labels are compared with the English section exactly, so abbreviations, capitals and spacing
// must match the device character for character. Two names may share a label, as parFactoryTdt and
// parFactoryMappingValid do.
TEST(ServiceRows, TextsAsTheDeviceShowsThem) {
  Probe p;
  const std::pair<const char*, const char*> labels[] = {
      {"parPreambles", "no. of preambels"},
      {"parDishBottomDetection", "Tank Bottom Det."},
      {"parSawitzkiGolay", "Savitzky Golay"},
      {"parFactoryTdt", "fact. map. valid"},
      {"parFactoryMappingValid", "fact. map. valid"},
      {"parOperationCodeOffP", "unlock parameter"},
      {"parOperationCode_BACKUP", "unlock parameter"},
      {"parDisplayHidden", "LOCAL"},
      {"parMaxEchoSN", "max.ampl.o.FAC"},
      {"parNoJumpWindowWith", "echo window"},
  };
  for (const auto& [name, label] : labels) EXPECT_EQ(English(p.Var(name)["label"]), label) << name;

  auto reset = p.Var("parReset");
  // The help text breaks its line with "\r\n", the same separator that LineBreaks counts.
  EXPECT_EQ(English(reset["help"]), "for reset code\r\nsee manual");
  // Only parReset has a help text among these parameters.
  for (const auto& name : AllParams()) {
    if (name != "parReset") {
      EXPECT_FALSE(p.Var(name).contains("help")) << name;
    }
  }
  // Language names are the same in every section.
  auto language = p.Var("parLanguage");
  // This compares the raw entry text, not just its English section. Entry 2 must repeat one
  // spelling in all six sections.
  EXPECT_EQ(language["type"]["entries"][2]["description"],
            "|en|Français|de|Français|fr|Français|es|Français|it|Français|nl|Français");
}

TEST(ServiceRows, EnumerationsInTheirOrder) {
  using Entries = std::vector<std::pair<std::int64_t, std::string>>;
  const std::vector<std::pair<std::string, Entries>> cases = {
      {"parThresholdMainValue", {{0, "off"}, {1, "on"}}},
      {"parCurrentOutputMode", {{0, "standard"}, {1, "curr.turn down"}, {2, "fixed current"}}},
      {"parSimulation",
       {{0, "sim. off"}, {1, "sim. level"}, {2, "sim. volume"}, {3, "sim. current"}}},
      {"parLanguage",
       {{0, "English"},
        {1, "Deutsch"},
        {2, "Français"},
        {3, "Español"},
        {4, "Italiano"},
        {5, "Nederlands"},
        {6, "Japanese"}}},
      {"parFormatDisplay_ft", {{0, "decimal"}, {1, "ft-in-1/16''"}}},
      {"parNoOfDecimals", {{0, "x"}, {1, "x.x"}, {2, "x.xx"}, {3, "x.xxx"}}},
      {"parSeparationCharacter", {{0, "."}, {1, ","}}},
      {"parClearLastError", {{0, "keep"}, {1, "erase"}}},
      {"parDetectionWindow", {{0, "off"}, {1, "on"}, {2, "reset"}}},
      {"parApplicationParameter", {{0, "not modified"}, {1, "modified"}}},
      {"parDownloadMode", {{0, "parameter only"}, {1, "param+cust.map"}, {2, "mapping only"}}},
      {"parOperationMode_DIAGNOSTIC", {{0, "standard"}, {1, "german WHG"}}},
      {"parMergingEchoes",
       {{0, "parablefit"}, {1, "merg. gravity"}, {2, "merging ratio"}, {3, "gravity center"}}},
      {"parFactoryTdt", {{0, "off"}, {1, "on"}, {2, "reset"}}},
      {"parFactoryMappingValid", {{0, "not active"}, {1, "active"}}},
      {"parCustomerMappingValid", {{0, "not active"}, {1, "active"}}},
      {"parEdgeDetectionMode", {{0, "front of echo"}, {1, "behind echo"}, {2, "middle of echo"}}},
      {"parDishBottomDetection", {{0, "off"}, {1, "on"}}},
      {"parClipDistanceToEmpty", {{0, "off"}, {1, "on"}}},
      {"parPlausibilityFunction", {{0, "off"}, {1, "on"}}},
      {"parHfModul", {{0, "Sd III.3"}, {1, "Sd III.5"}}},
      {"parAntennaType",
       {{0, "rod aerial"}, {1, "horn aerial"}, {2, "dish antenna"}, {3, "planar antenna"}}},
      {"parWeightMode", {{0, "FMC"}, {1, "FMC rising"}, {2, "FAC"}, {3, "FAC rising"}}},
      {"parWireType", {{0, "2 wire"}, {1, "4 wire"}}},
  };
  Probe p;
  std::size_t enumerated = 0;
  for (const auto& name : AllParams()) {
    // value("code", -1) gives -1 for a type with no code, so such a parameter is not counted. Each
    // comparison adds 0 or 1.
    enumerated += p.Var(name)["type"].value("code", -1) == host::type_code::kEnumerated;
  }
  // Matching counts tie this table to the groups. An enumerated parameter added to a group without
  // a case here makes the counted side larger.
  EXPECT_EQ(enumerated, cases.size());
  for (const auto& [name, entries] : cases) {
    auto type = p.Var(name)["type"];
    EXPECT_EQ(type["code"], host::type_code::kEnumerated) << name;
    EXPECT_EQ(type["size"], 1) << name;
    // highestEnumValue must equal the value of the last listed entry, so each case lists its
    // entries in ascending value order.
    EXPECT_EQ(type["highestEnumValue"], entries.back().first) << name;
    ASSERT_EQ(type["entries"].size(), entries.size()) << name;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(type["entries"][i]["value"], entries[i].first) << name;
      EXPECT_EQ(English(type["entries"][i]["description"]), entries[i].second) << name;
    }
  }
}

TEST(ServiceRows, TypesAndClasses) {
  struct Case {
    const char* name;
    int code;
    std::optional<int> size;
    std::optional<std::string> display;
    std::vector<int> classes;
  };
  const Case cases[] = {
      {"parCommAddress", host::type_code::kInteger, 1, "2i", {8}},
      {"parBackToHome", host::type_code::kInteger, 2, "4i", {8}},
      {"parCurrentOutput", host::type_code::kFloat, std::nullopt, "5.2f", {1, 9}},
      {"parOperationCode", host::type_code::kUnsigned, 2, "5u", {8}},
      {"parOperationCodeOffP", host::type_code::kUnsigned, 2, "5u", {12}},
      {"parOperationCode_DIAGNOSTIC", host::type_code::kUnsigned, 2, "%G", {2}},
      {"parOperationMode_DIAGNOSTIC", host::type_code::kEnumerated, 1, std::nullopt, {2}},
      {"parOperationCode_BACKUP", host::type_code::kUnsigned, 2, "%G", {12}},
      {"parDisplayHidden", host::type_code::kInteger, 1, "%G", {12}},
      {"parAbsMaxMessDist_special", host::type_code::kFloat, std::nullopt, "%G", {12}},
      {"parDisplayVersion", host::type_code::kPackedAscii, 32, std::nullopt, {1, 9}},
      {"parDeviceIDNumber", host::type_code::kUnsigned, 4, "9u", {8}},
      {"parStateOfAlgorithm", host::type_code::kUnsigned, 4, "%G", {1, 9}},
      {"parJumpDelaySlope", host::type_code::kFloat, std::nullopt, "2.3f", {1, 9}},
      {"parDaaRdWrValue", host::type_code::kFloat, std::nullopt, "10.3f", {1, 9}},
      {"parAmplOfReferencePulse", host::type_code::kInteger, 1, "4i", {1, 9}},
  };
  Probe p;
  for (const auto& c : cases) {
    auto j = p.Var(c.name);
    const auto& type = j["type"];
    EXPECT_EQ(type["code"], c.code) << c.name;
    // Rows with std::nullopt, which are the float types here, must have no size key at all.
    if (c.size) {
      EXPECT_EQ(type["size"], *c.size) << c.name;
    } else {
      EXPECT_FALSE(type.contains("size")) << c.name;
    }
    if (c.display) {
      // When a display format is expected, the edit format must be the same string and the scaling
      // factor must be exactly 1.0. When it is not, as for the enumerated and packed-ASCII rows,
      // the key must be missing entirely.
      EXPECT_EQ(type["displayFormat"], *c.display) << c.name;
      // One format for both: the edit format is the display format.
      EXPECT_EQ(type["editFormat"], *c.display) << c.name;
      EXPECT_EQ(type["scalingFactor"], 1.0) << c.name;
    } else {
      EXPECT_FALSE(type.contains("displayFormat")) << c.name;
    }
    // Classes compare as an ordered JSON array, so {1, 9} and {9, 1} would differ.
    EXPECT_EQ(j["class"], tools::Json(c.classes)) << c.name;
  }
}

TEST(ServiceRows, ActionLists) {
  using Actions = std::map<std::string, std::vector<std::string>>;
  const std::vector<std::pair<std::string, Actions>> cases = {
      {"parClearLastError", {{"postWrite", {"method_reread_ClearLastError"}}}},
      {"parReset", {{"postWrite", {"method_reread_Reset"}}}},
      {"parDetectionWindow", {{"preEdit", {"method_reread_DetectionWindow"}}}},
      {"parOperationCodeOffP", {{"postEdit", {"post_edit_parOperationCodeOffP"}}}},
      {"parFefDistanceNear", {{"preRead", {"read_MaxDist"}}}},
      {"parFefDistanceFar", {{"preRead", {"read_MaxDist"}}}},
      {"parMinLevelBottomDetection", {{"preRead", {"read_MaxDist"}}}},
      {"parAbsMaxMessDist", {{"postRead", {"parAbsMaxMessDist_special_recalc"}}}},
  };
  Probe p;
  for (const auto& name : AllParams()) {
    auto j = p.Var(name);
    auto it =
        std::find_if(cases.begin(), cases.end(), [&](const auto& c) { return c.first == name; });
    // Any grouped parameter missing from the cases must have no actions key at all; an empty list
    // would fail.
    if (it == cases.end()) {
      EXPECT_FALSE(j.contains("actions")) << name;
      continue;
    }
    ASSERT_TRUE(j.contains("actions")) << name;
    // The std::map becomes a JSON object keyed by action kind. Each listed parameter must have
    // exactly these kinds and names, with nothing extra.
    EXPECT_EQ(j["actions"], tools::Json(it->second)) << name;
  }
}

// The host calls of one service parameter with a unit, a limit read from
// another variable, a pre-read action and the service rule.
TEST(ServiceRows, CallOrderOfAServiceParameter) {
  Probe p;
  p.Set("parDistanceUnit", 47).Set("parOperationCode", 586).Set("parAbsMaxMessDist_special", 1181);
  auto& h = p.host;
  auto def = h.NewVariable("parMinLevelBottomDetection");
  // Clearing after NewVariable means only the calls made by ComputeVarAttrs stay in the trace.
  h.trace->Clear();
  h.dataModel->ComputeVarAttrs(h.kernel, h.componentModel, "parMinLevelBottomDetection", def);

  std::vector<std::string> reads, writes;
  for (const auto& e : h.trace->Entries()) {
    if (e.object == "Kernel" && e.member == "GetVariable") {
      const auto open = e.args.find('{');
      // A kernel read's variable name is the text between the '{' in its arguments and the next
      // ','.
      reads.push_back(e.args.substr(open + 1, e.args.find(',', open) - open - 1));
      continue;
    }
    // Three kinds of call count only as read plumbing and are left out: CreateItemRef, SetTarget
    // with 0 as its last argument, and Value. A SetTarget ending in another number, such as
    // ("read_MaxDist", 4), is kept among the writes.
    const bool read_step = (e.member == "CreateItemRef") ||
                           (e.member == "SetTarget" && e.args.ends_with(", 0")) ||
                           (e.member == "Value");
    // WithoutIds strips object ids so each line can match the fixed text below.
    if (!read_step) writes.push_back(gnx::testing::WithoutIds(e.ToString()));
  }
  // Reads must occur in exactly this order and number, repeats included.
  EXPECT_EQ(reads, (std::vector<std::string>{
                       "parOperationCode",                                       // access
                       "parAbsMaxMessDist_special",                              // maximum
                       "parDistanceUnit", "parDistanceUnit", "parDistanceUnit",  // 44, 45, 47
                       "parOperationCode", "PrintActivate", "parOperationCode", "parOperationCode",
                       "parOperationCode", "parOperationCode"}));
  std::vector<std::string> expected = {
      "VariableDef.SetLabel(\"|en|max. level TBD|de|max. Füllstand TBD|fr|niveau max. TBD"
      "|es|nivel máx. TBD|it|livello max. TBD|nl|max. niveau TBD\")",
      "VariableDef.Class()"};
  // Flag bits 0 through 12 are cleared one by one, which is thirteen calls.
  for (int bit = 0; bit <= 12; ++bit) {
    expected.push_back("FlagSet.SetFlag(" + std::to_string(bit) + ", false)");
  }
  // The display and edit formats are each set twice, first "%G" and then "9.3f", and the expected
  // list keeps both steps. The maximum of 1181 is the parAbsMaxMessDist_special value seeded
  // above, and "inch" is the unit expected with parDistanceUnit at 47.
  for (const char* line : {
           "VariableDef.Class()",
           "FlagSet.SetFlag(8, true)",
           "VariableDef.SetHandling(0, false)",
           "VariableDef.SetHandling(1, false)",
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
           "VarType.SetEditFormat(\"9.3f\")",
           "VarType.SetMinValue(0, 0)",
           "VarType.SetMaxValue(0, 1181)",
           "VariableDef.SetConstantUnit(\"inch\")",
           "Factory.CreateActionList() -> ActionList",
           "ItemRef.SetTarget(\"read_MaxDist\", 4)",
           "ActionList.Add(ItemRef{read_MaxDist,4}, 1, 0)",
           "VariableDef.SetPreReadActions(ActionList)",
           "VariableDef.SetValidity(true)",
           "VariableDef.SetValidity(true)",
       }) {
    expected.push_back(line);
  }
  // The whole list must match, so any added, removed or reordered call fails the test.
  EXPECT_EQ(writes, expected);
}

TEST(ServiceRows, DdhostShowsTheJumpDelayInInchesPerSecond) {
  std::ostringstream out, err;
  // Runs ddhost through tools::RunDdhost with JSON output, describing parJumpDelaySlope after
  // setting parDistanceUnit to 47. Standard output and errors go to the two streams.
  const int code =
      tools::RunDdhost({"--json", "var", "parJumpDelaySlope", "--set", "parDistanceUnit=47"}, out,
                       err, "/opt/dd/bin/ddhost");
  // A nonzero exit code prints the error stream, so a failed run shows why before any JSON is
  // parsed.
  ASSERT_EQ(code, 0) << err.str();
  auto j = tools::Json::parse(out.str());
  const auto expected = tools::Json::parse(R"({
    "name": "parJumpDelaySlope",
    "label": "|en|jump delay|de|Sprungverzögerung|fr|délai de saut|es|retardo de salto|it|ritardo di salto|nl|sprongvertraging",
    "class": [1, 9],
    "handling": {"read": true, "write": false},
    "type": {"code": 0, "scalingFactor": 1.0, "displayFormat": "2.3f", "editFormat": "2.3f",
             "min": {"0": 0.0}, "max": {"0": 2.5801181102362203}},
    "constantUnit": "in/s",
    "validityFromAttrs": false,
    "validity": false,
    "errorLog": []
  })");
  // The whole objects are compared, so any extra or missing key fails. With unit 47 the constant
  // unit is "in/s", and both validity values are expected to be false.
  EXPECT_EQ(j, expected) << j.dump(2);
}

}  // namespace
}  // namespace gnx::variables::testing
