// Registration, types and multilingual texts of the setup parameters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/multilingual.h"
#include "server/routing.h"
#include "tests/variables/param_host.h"

namespace gnx::testing {
namespace {

// Name, English label, English help, English entry texts.
struct Texts {
  // An empty help means the parameter must have no help at all; entries are checked by position
  // and only as many as listed, so a parameter may have more.
  std::string name, label, help;
  std::vector<std::string> entries;
};

// Only the English texts are listed; the other five sections are checked for presence and line
// breaks, not for wording.
const std::vector<Texts> kTexts = {
    {"parMeasuredValue", "measured value", "", {}},
    {"parProtSoftVersionString", "protocol+sw-no.", "", {}},
    {"parTagNumber", "tag no.", "", {}},
    {"parDeviceName", "device name", "", {}},
    {"parOrderCode", "order code", "", {}},
    {"parTankShape",
     "tank shape",
     "",
     {"dome ceiling", "horizontal cyl", "bypass", "stilling well", "flat ceiling", "sphere"}},
    {"parMediaType", "media type", "", {"liquid", "solid"}},
    {"parVesselSilo",
     "vessel / silo",
     "",
     {"unknown", "metal silo", "concrete silo", "bin / bunker", "dome", "stockpile",
      "conveyor belt"}},
    {"parDielectricConstant",
     "medium property",
     "",
     {"unknown", "DC: < 1.9", "DC: 1.9 ... 4", "DC: 4 ... 10", "DC: > 10"}},
    {"parProcessCondition",
     "process cond.",
     "",
     {"standard", "calm surface", "turb. surface", "add. agitator", "fast change",
      "test:no filter"}},
    {"parDielectricConstantSolid",
     "medium property",
     "",
     {"unknown", "DC:1.6 ... 1.9", "DC:1.9 ... 2.5", "DC:2.5 ... 4", "DC:4 ... 7", "DC: > 7"}},
    {"parProcessConditionSolid",
     "process cond.",
     "",
     {"standard", "fast change", "slow change", "test:no filter"}},
    {"parEmptyCalibration", "empty calibr.", "distance process\r\nconn. to min. level", {}},
    {"parFullCalibration", "full calibr.", "span", {}},
    {"parTubeDiameter", "pipe diameter", "inner diameter of\r\nbypass/stilling well", {}},
    {"parCheckDistance",
     "check distance",
     "",
     {"distance = ok", "dist.too small", "dist. too big", "dist. unknown", "manual"}},
    {"parSuppressionDistance", "range of mapping", "input of\r\nmapping range", {}},
    {"parStartMappingRecord", "start mapping", "", {"no", "yes"}},
    {"parOutputOnAlarm",
     "output on alarm",
     "",
     {"MIN (<=3.6mA)", "MAX (22mA)", "hold", "user specific"}},
    {"parOutputAtError", "output on alarm", "", {}},
    {"parReactionLostEcho", "outp. echo loss", "", {"alarm", "hold", "ramp %/min"}},
    {"parRampInPercentPerMin", "ramp %span/min", "", {}},
    {"parDelayTimeOnLostEcho", "delay time", "in case of echo loss\r\nmax. 4000 sec.", {}},
    {"parInSafetyDistance", "in safety dist.", "", {"alarm", "warning", "self holding"}},
    {"parLevelWithinSafetyDist", "safety distance", "from antenna tip/\r\nlower edge of horn", {}},
    {"parAcknowledgeAlarm", "ackn. alarm", "", {"no", "yes"}},
    {"parOperationMode", "overspill prot.", "", {"standard", "german WHG"}},
    {"parLevelUllageMode", "level/ullage", "", {"level CU", "level DU", "ullage CU", "ullage DU"}},
    {"parLinearisation",
     "linearisation",
     "",
     {"linear", "horizontal cyl", "manual", "semi-automatic", "table on"}},
    {"parCustomerUnit", "customer unit", "", {}},
    {"parTableNumber", "table no.", "", {}},
    {"parInputLevelManual", "input level", "", {}},
    {"parInputLevelHalfAuto", "input level", "", {}},
    {"parInputVolume", "input volume", "", {}},
    {"parMaxVolume", "max. scale", "", {}},
    {"parCylinderVessel", "diameter vessel", "", {}},
    {"parPresMapRange", "pres. map dist.", "", {}},
    {"parCustTankMap", "cust. tank map", "", {"inactive", "active", "delete"}},
    {"parEchoQuality", "echo quality", "", {}},
    {"parOffsetOfMeasuredDist", "offset", "will be added to the\r\nmeasured level", {}},
    {"parMeasuredDistance", "measured dist.", "", {}},
    {"parOutputDamping", "output damping", "", {}},
    {"parBlockingDistance", "blocking dist.", "", {}},
    {"parAntennaExtensionLength", "antenna extens.", "length KXA40 -\r\nfor KRT630 only", {}},
    {"parSerialNumber", "serial no.", "", {}},
    {"parDistanceUnit", "distance unit", "unit for calculation\r\nof distance", {}},
    {"parDistanceUnit_cache", "distance unit", "unit for calculation\r\nof distance", {}},
};

// The section order every text must have, English first.
const std::vector<std::string> kLanguages = {"en", "de", "fr", "es", "it", "nl"};

// Checks that `text` has one section per language in the usual order, that
// its English section is `english`, and that every section breaks its line
// exactly where the English one does.
void ExpectSixLanguages(const std::string& text, const std::string& english,
                        const std::string& what) {
  // A failed ASSERT stops only this helper, so a text without a leading English section fails once
  // and the caller moves on to the next text.
  ASSERT_TRUE(text.starts_with("|en|")) << what;
  const auto segments = common::SplitSegments(text);
  std::vector<std::string> languages;
  for (const auto& s : segments) languages.push_back(s.language);
  EXPECT_EQ(languages, kLanguages) << what;
  // Guards the index below, because the language comparison above is non-fatal and would not stop
  // on an empty split.
  ASSERT_FALSE(segments.empty()) << what;
  EXPECT_EQ(segments[0].text, english) << what;
  // Whether the English text breaks its line; for example it is true for inner diameter of, CRLF,
  // bypass/stilling well. Every other section must then break exactly once as well.
  const bool broken = english.find("\r\n") != std::string::npos;
  for (const auto& s : segments) {
    EXPECT_FALSE(s.text.empty()) << what << " " << s.language;
    const auto at = s.text.find("\r\n");
    EXPECT_EQ(at != std::string::npos, broken) << what << " " << s.language;
    if (broken) {
      // No second CRLF may follow the first, and find_first_of landing on the CRLF means no lone
      // CR or LF comes before it.
      EXPECT_EQ(s.text.find("\r\n", at + 2), std::string::npos) << what << " " << s.language;
      EXPECT_EQ(s.text.find_first_of("\r\n"), at) << what << " " << s.language;
    } else {
      // Single-line texts may contain neither CR nor LF anywhere.
      EXPECT_EQ(s.text.find_first_of("\r\n"), std::string::npos) << what << " " << s.language;
    }
  }
}

TEST(SetupTexts, LabelsHelpsAndEntriesCarrySixLanguages) {
  ParamHost p;
  p.Set("IsOnline", 1);
  for (const auto& t : kTexts) {
    auto def = p.Attrs(t.name);
    // A missing label becomes an empty text, which fails the leading |en| assertion rather than
    // throwing.
    ExpectSixLanguages(def->label.value_or(""), t.label, t.name + " label");
    if (t.help.empty()) {
      EXPECT_FALSE(def->help.has_value()) << t.name;
    } else {
      ExpectSixLanguages(def->help.value_or(""), t.help, t.name + " help");
    }
    if (t.entries.empty()) continue;
    // Each enum value pairs its number with an object whose Description holds the multilingual
    // entry text and whose Help must be empty.
    const auto& entries = TypeOf(*def).enumValues;
    ASSERT_GE(entries.size(), t.entries.size()) << t.name;
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
      ExpectSixLanguages(entries[i].second->Description(), t.entries[i],
                         t.name + " entry " + std::to_string(i));
      EXPECT_EQ(entries[i].second->Help(), "") << t.name;
    }
  }
}

// Compares whole strings, so accents and the exact text of every language section are fixed; an
// entry line is the value 0, a space, then the description.
TEST(SetupTexts, QuotedFullTextsAreKeptExactly) {
  ParamHost p;
  EXPECT_EQ(p.Attrs("parMediaType")->label,
            "|en|media type|de|Mediumtyp|fr|Type de produit|es|Mediumtyp|it|tipo di "
            "prodotto|nl|Medium type");
  EXPECT_EQ(EntryLines(*p.Attrs("parLinearisation"))[0],
            "0 |en|linear|de|linear|fr|Linéaire|es|lineal|it|Lineare|nl|lineair");
}

// Setup-step flags, the buffer and the cache: local, without access bits.
TEST(SetupTexts, LocalHelpersHaveNoLabelAndNoAccess) {
  ParamHost p;
  struct Case {
    const char* name;
    std::int32_t code, size;
    bool labelled;
  };
  // Type codes 2 and 3 come with sizes 2 or 1 and the %G formats; the code-4 cache is exempt from
  // the format check and is the only one with a label.
  const Case cases[] = {{"parDVPBasicSetup3_2_DomeS", 2, 2, false},
                        {"parDVPLinearisation3", 2, 2, false},
                        {"parCustomerUnit_BUFFER", 3, 1, false},
                        {"parDistanceUnit_cache", 4, 1, true}};
  for (const auto& c : cases) {
    auto def = p.Attrs(c.name);
    // All four belong to class 12 alone, the same class ddhost shows for the setup-step flag.
    EXPECT_EQ(def->classes->on, std::set<std::int32_t>{12}) << c.name;
    EXPECT_FALSE(Readable(*def)) << c.name;
    EXPECT_FALSE(Writable(*def)) << c.name;
    EXPECT_EQ(def->label.has_value(), c.labelled) << c.name;
    EXPECT_EQ(TypeOf(*def).typeCode, c.code) << c.name;
    EXPECT_EQ(TypeOf(*def).size, c.size) << c.name;
    if (c.code != 4) {
      EXPECT_EQ(TypeOf(*def).displayFormat, "%G") << c.name;
      EXPECT_EQ(TypeOf(*def).editFormat, "%G") << c.name;
    }
  }
}

}  // namespace
}  // namespace gnx::testing
