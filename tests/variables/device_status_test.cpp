/*
 * Tests how device status variables are built: the error-code enumerations with four-language,
 * multi-line display texts, the six device-specific status bytes, device_status, comm_status,
 * response_code and device_flags. Helpers unpack a bit's status class list, either into the set of
 * flags that are true or into its single output status, and they split description texts into
 * language sections and display lines. Two tests compare the host's call trace, with object ids
 * removed, against an exact sequence, which pins the order in which one bit entry is assembled.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/support/trace_match.h"
#include "tests/variables/variables_fixture.h"

namespace gnx::variables::testing {
namespace {

using gnx::testing::TraceLines;
using gnx::testing::WithoutIds;

using Status = VariablesTest;

// Flag numbers in a status class list, as the expectations compare them against the keys of the
// list's flags map.
constexpr std::int32_t kHardware = 0, kProcess = 2, kMisc = 5, kState = 7, kSelfCorrecting = 8,
                       kCorrectable = 9, kUncorrectable = 10, kMore = 13, kIgnore = 15;

// Requires statusClasses to be set and to hold a RefStatusClassList; flags stored as false are
// left out of the result.
std::set<std::int32_t> StatusFlags(const refhost::RefEnumValue& bit) {
  std::set<std::int32_t> on;
  auto list = std::dynamic_pointer_cast<refhost::RefStatusClassList>(bit.statusClasses.value());
  for (const auto& [n, value] : list->flags) {
    if (value) on.insert(n);
  }
  return on;
}

// Returns the output status only when the list has exactly one item and that class carries one;
// zero or several items, or a class without an output status, give nullptr.
const refhost::RefOutputStatus* OutputOf(const refhost::RefEnumValue& bit) {
  auto list = std::dynamic_pointer_cast<refhost::RefStatusClassList>(bit.statusClasses.value());
  if (list->items.size() != 1) return nullptr;
  auto sc = std::dynamic_pointer_cast<refhost::RefStatusClass>(list->items.front());
  if (!sc->outputStatus) return nullptr;
  return dynamic_cast<const refhost::RefOutputStatus*>(sc->outputStatus->get());
}

// The sections of a text "|en|...|de|...|fr|...|it|...", in order.
std::vector<std::pair<std::string, std::string>> Sections(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t pos = 0;
  // Each section is '|', a two-letter tag, '|', then the text up to the next '|'. For example,
  // "|en|ab|de|c" gives ("en","ab") and then ("de","c"). The search for the end starts four
  // characters on, just past the tag's closing bar.
  while (pos < text.size()) {
    EXPECT_EQ(text[pos], '|');
    const std::string tag = text.substr(pos + 1, 2);
    const auto next = text.find('|', pos + 4);
    out.emplace_back(tag, text.substr(pos + 4, next == std::string::npos ? next : next - pos - 4));
    pos = next == std::string::npos ? text.size() : next;
  }
  return out;
}

std::vector<std::string> Lines(const std::string& section) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  // Splits on blank, CR, LF and keeps whatever follows the last break as one more line, so a text
  // ending in a break gives a trailing empty line: "W511 \r\nx \r\n" becomes {"W511", "x", ""},
  // and an empty text gives one empty line.
  for (auto br = section.find(" \r\n"); br != std::string::npos; br = section.find(" \r\n", pos)) {
    out.push_back(section.substr(pos, br - pos));
    pos = br + 3;
  }
  out.push_back(section.substr(pos));
  return out;
}

TEST_F(Status, ErrorTextsAreFourLanguagesOfDisplayLinesEndingInTwoBlanks) {
  auto actual = Build("parActualError");
  auto last = Build("parLastError");
  auto& type = TypeOf(*actual);
  EXPECT_EQ(type.typeCode, host::type_code::kEnumerated);
  EXPECT_EQ(type.size, 2);
  EXPECT_EQ(type.highestEnumValue, 681);
  const std::vector<std::int64_t> codes = {
      0,   101, 102, 103, 106, 110, 111, 113, 114, 115, 116, 121, 152, 153, 155, 160, 164, 171,
      231, 270, 271, 272, 273, 274, 275, 511, 512, 601, 611, 621, 641, 643, 651, 671, 681};
  ASSERT_EQ(Values(type), codes);
  auto& last_type = TypeOf(*last);
  ASSERT_EQ(Values(last_type), codes);
  // parActualError and parLastError must carry the same description for each code, compared in
  // order.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const auto& entry = EntryAt(type, i);
    EXPECT_EQ(entry.description, EntryAt(last_type, i).description);
    EXPECT_EQ(entry.help, "");
    const std::string& text = *entry.description;
    // Every description ends in exactly two blanks, with no blank before them; both are cut off
    // before the text is split into sections.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "  ") << codes[i];
    EXPECT_NE(text[text.size() - 3], ' ') << codes[i];
    auto sections = Sections(text.substr(0, text.size() - 2));
    ASSERT_EQ(sections.size(), 4u) << codes[i];
    const char* tags[] = {"en", "de", "fr", "it"};
    for (std::size_t s = 0; s < 4; ++s) {
      EXPECT_EQ(sections[s].first, tags[s]) << codes[i];
      auto lines = Lines(sections[s].second);
      // English texts for 511 and 611 give three lines; every other section gives four, counting
      // an empty one after a trailing break. For example, W611 in English ends "for channel 1"
      // without a break, which makes three.
      const bool short_english = s == 0 && (codes[i] == 511 || codes[i] == 611);
      EXPECT_EQ(lines.size(), short_english ? 3u : 4u) << codes[i] << " " << tags[s];
      for (const auto& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
      // The first line is the code itself, for example "W511": one of A, W or E followed by the
      // value. For 0 it is empty, because that text is only blank breaks.
      if (codes[i] == 0) {
        EXPECT_EQ(lines[0], "");
      } else {
        ASSERT_EQ(lines[0].size(), 4u);
        EXPECT_NE(std::string("AWE").find(lines[0][0]), std::string::npos);
        EXPECT_EQ(std::stoi(lines[0].substr(1)), codes[i]);
      }
    }
  }
  // Indices 0, 25, 28 and 23 of the codes list are the values 0, 511, 611 and 274.
  EXPECT_EQ(EntryAt(type, 0).description,
            "|en| \r\n \r\n \r\n|de| \r\n \r\n \r\n|fr| \r\n \r\n \r\n|it| \r\n \r\n \r\n  ");
  EXPECT_EQ(EntryAt(type, 25).description,
            "|en|W511 \r\nno factory calibration ch1 \r\n"
            "|de|W511 \r\nkein Werksabgl. \r\nvorhanden K1 \r\n"
            "|fr|W511 \r\npas de réglage usine \r\ndisponible voie 1 \r\n"
            "|it|W511 \r\nassenza calibr. di \r\nfabbrica C1 \r\n  ");
  EXPECT_EQ(EntryAt(type, 28).description,
            "|en|W611 \r\nless than 2 linearisation points \r\nfor channel 1"
            "|de|W611 \r\nLinearisierungspkt. \r\nAnzahl <2 (K1) \r\n"
            "|fr|W611 \r\nlinéarisation voie 1 \r\nmoins de 2 points \r\n"
            "|it|W611 \r\nN° punti linearizz. \r\nminori di 2 (C1) \r\n  ");
  EXPECT_EQ(EntryAt(type, 23).description,
            "|en|W274 \r\nreduced accuracy \r\ncheck pipe diameter \r\n"
            "|de|W274 \r\nreduz. Genauigkeit \r\nPrüfe Rohr- \r\ndurchmesser"
            "|fr|W274 \r\nprécision réduit \r\nvér. diamètre \r\ndu tube"
            "|it|W274 \r\nprecis. ridotto \r\ncontroll. diametro \r\ndel tubo guida  ");
  // parActualError is readable but not writable and has no help written.
  EXPECT_EQ(actual->classes->on, (std::set<std::int32_t>{1, 9}));
  EXPECT_TRUE(actual->handling.at(host::handling::kRead));
  EXPECT_FALSE(actual->handling.at(host::handling::kWrite));
  EXPECT_FALSE(actual->help.has_value());
  EXPECT_EQ(last->label,
            "|en|previous error|de|letzter Fehler|fr|Dernier défaut|es|letzter Fehler|it|ultimo "
            "errore|nl|vorige fout");
}

TEST_F(Status, DeviceSpecificBytesHaveEveryBitIncludingTheEmptyOnes) {
  for (int n = 0; n < 6; ++n) {
    const std::string name = "xmtr_specific_status_" + std::to_string(n);
    auto def = Build(name);
    auto& type = TypeOf(*def);
    EXPECT_EQ(type.typeCode, host::type_code::kBitEnumerated) << name;
    EXPECT_EQ(type.size, 1) << name;
    EXPECT_EQ(type.highestBitMask, 0x80) << name;
    EXPECT_EQ(Values(type), (std::vector<std::int64_t>{1, 2, 4, 8, 16, 32, 64, 128})) << name;
    EXPECT_EQ(def->classes->on, (std::set<std::int32_t>{8, 9, 10})) << name;
    const std::string digit = std::to_string(n + 1);
    // The first section has no tag, then come fr, de and kt, with N being n + 1.
    EXPECT_EQ(def->label, "Status group " + digit + "|fr|Groupe états " + digit +
                              "|de|Zustandsgruppe " + digit + "|kt|sute-tasu guru-pu" + digit);
    // rfind with position 0 tests whether help starts with the given text.
    EXPECT_EQ(def->help->rfind("Field Device Specific Status Byte " + digit + "- ", 0), 0u);
    for (std::size_t i = 0; i < 8; ++i) {
      const auto& bit = EntryAt(type, i);
      // Empty bits are all of byte 5, bits at index 2 and higher in byte 4, and bit 0 of byte 0;
      // each of them has an empty description and only the kIgnore flag.
      const bool empty = n == 5 || (n == 4 && i >= 2) || (n == 0 && i == 0);
      EXPECT_EQ(bit.description->empty(), empty) << name << " bit " << i;
      EXPECT_EQ(bit.help, "");
      if (empty) {
        EXPECT_EQ(StatusFlags(bit), (std::set<std::int32_t>{kIgnore})) << name;
      } else {
        // Every section starts with the code and four blanks.
        auto sections = Sections(*bit.description);
        ASSERT_EQ(sections.size(), 4u);
        // The first 8 characters of the English text, a code and four blanks such as "A111    ",
        // are repeated at the start of every language.
        const std::string code = sections[0].second.substr(0, 8);
        EXPECT_EQ(code.substr(4), "    ") << name << " bit " << i;
        for (const auto& [tag, text] : sections) EXPECT_EQ(text.substr(0, 8), code);
      }
    }
  }
  // Bit 0x02 of byte 0 is the second entry, the first one that is not empty.
  auto& byte0 = TypeOf(*Build("xmtr_specific_status_0"));
  EXPECT_EQ(Bit(byte0, 0x02).description,
            "|en|A111    electronics defect|de|A111    Elektronik defekt|fr|A111    defaut "
            "electronique|it|A111    Guasto elettron.");
  EXPECT_EQ(StatusFlags(Bit(byte0, 0x02)), (std::set<std::int32_t>{kHardware, kUncorrectable}));
}

TEST_F(Status, RepeatedCodesDifferInTheirStatusClasses) {
  auto& byte2 = TypeOf(*Build("xmtr_specific_status_2"));
  // The same text appears on two bits: the lower one (0x01, 0x04) is uncorrectable and the higher
  // one (0x10, 0x20) correctable.
  EXPECT_EQ(Bit(byte2, 0x01).description, Bit(byte2, 0x10).description);
  EXPECT_EQ(Bit(byte2, 0x04).description, Bit(byte2, 0x20).description);
  EXPECT_EQ(Bit(byte2, 0x01).description->substr(0, 8), "|en|E641");
  EXPECT_EQ(Bit(byte2, 0x04).description->substr(0, 8), "|en|E651");
  for (std::int64_t mask : {0x01, 0x04}) {
    EXPECT_EQ(StatusFlags(Bit(byte2, mask)), (std::set<std::int32_t>{kProcess, kUncorrectable}));
  }
  for (std::int64_t mask : {0x10, 0x20}) {
    EXPECT_EQ(StatusFlags(Bit(byte2, mask)), (std::set<std::int32_t>{kProcess, kCorrectable}));
  }
  EXPECT_EQ(StatusFlags(Bit(byte2, 0x40)), (std::set<std::int32_t>{kState, kSelfCorrecting}));
}

TEST_F(Status, DeviceStatusBitsCarryClassesOrOutputConditions) {
  auto def = Build("device_status");
  auto& type = TypeOf(*def);
  EXPECT_EQ(type.highestBitMask, 0x80);
  EXPECT_EQ(Values(type), (std::vector<std::int64_t>{1, 2, 4, 8, 16, 32, 64, 128}));
  struct Case {
    std::int64_t mask;
    std::set<std::int32_t> flags;
    int kind;  // -1: no output status
    bool fixed, saturated;
  };
  // The low four bits carry an output status with kind 0 or 2 and no class flags; the high four
  // carry class flags only.
  const Case cases[] = {{0x01, {}, 0, false, true},
                        {0x02, {}, 0, false, true},
                        {0x04, {}, 2, false, true},
                        {0x08, {}, 2, true, false},
                        {0x10, {kMore}, -1, false, false},
                        {0x20, {kMisc}, -1, false, false},
                        {0x40, {kMisc, kIgnore}, -1, false, false},
                        {0x80, {kMore}, -1, false, false}};
  for (const auto& c : cases) {
    const auto& bit = Bit(type, c.mask);
    EXPECT_EQ(StatusFlags(bit), c.flags) << c.mask;
    // Action and functional class are written, but as null pointers.
    EXPECT_FALSE(bit.action->get());
    EXPECT_FALSE(bit.functionalClass->get());
    const auto* out = OutputOf(bit);
    if (c.kind < 0) {
      EXPECT_EQ(out, nullptr) << c.mask;
      continue;
    }
    ASSERT_NE(out, nullptr) << c.mask;
    EXPECT_EQ(out->kind, c.kind);
    // Both flags are written: the one that does not apply is cleared.
    EXPECT_EQ(out->flags, (std::map<std::int32_t, bool>{{0, c.fixed}, {1, c.saturated}}));
  }
  // Japanese on every bit but 0x40.
  for (const auto& [mask, entry] : type.bitEnumValues) {
    const auto& text = *dynamic_cast<const refhost::RefEnumValue&>(*entry).description;
    EXPECT_EQ(text.find("|kt|") != std::string::npos, mask != 0x40) << mask;
    EXPECT_LT(text.find("|fr|"), text.find("|de|"));
  }
  EXPECT_EQ(def->label, "Device status|de|Gerätestatus");
  EXPECT_EQ(def->classes->on, (std::set<std::int32_t>{7, 9, 10}));
  EXPECT_TRUE(def->handling.at(host::handling::kRead));
  EXPECT_FALSE(def->handling.at(host::handling::kWrite));
  ASSERT_TRUE(def->postRead);
  // The post-read list holds one action; Item is indexed from 1.
  ASSERT_EQ((*def->postRead)->Count(), 1);
  EXPECT_EQ((*def->postRead)->Item(1)->Name(), "setIsOnline");
}

// Pins the order in which one entry is built, from bit 8 up to the start of bit 16: value, texts,
// null action and class, then status class list creation and attachment, status class added,
// output status created with kind and both flags, the class fetched back with Item(1) and given
// the output status, and finally the entry added to the type.
TEST_F(Status, OutputBitIsBuiltInTheFixedOrder) {
  host.trace->Clear();
  Build("device_status");
  std::vector<std::string> lines;
  for (const auto& l : TraceLines(*host.trace)) lines.push_back(WithoutIds(l));
  auto start = std::find(lines.begin(), lines.end(), "BitEnumValue.SetValue(8)");
  ASSERT_NE(start, lines.end());
  const std::vector<std::string> expected = {
      "BitEnumValue.SetValue(8)",
      "BitEnumValue.SetDescription(\"Analog output 1 and its digital representation are in "
      "fixed mode, and not responsive to input changes|fr|Var prim & sortie analog 1 "
      "const|de|Analogausgang 1 und der digitale Wert sind auf Festwert, keine "
      "Uebereinstimmung mit Eingangswert|kt|anarogu syuturyoku 1 kotei\")",
      "BitEnumValue.SetHelp(\"\")",
      "BitEnumValue.SetAction(Nothing)",
      "BitEnumValue.SetFunctionalClass(Nothing)",
      "Factory.CreateStatusClassList() -> StatusClassList",
      "BitEnumValue.SetStatusClasses(StatusClassList)",
      "Factory.CreateStatusClass() -> StatusClass",
      "StatusClassList.Add(StatusClass, 0, 0)",
      "Factory.CreateOutputStatus() -> OutputStatus",
      "OutputStatus.SetKind(2)",
      "OutputStatus.SetFlag(0, true)",
      "OutputStatus.SetFlag(1, false)",
      "StatusClassList.Item(1)",
      "StatusClass.SetOutputStatus(OutputStatus)",
      "VarType.AddBitEnumValue(8, BitEnumValue)",
      "Factory.CreateBitEnumValue() -> BitEnumValue",
      "BitEnumValue.SetValue(16)",
  };
  // Checks the length first, so that taking the slice cannot run past the end of the trace.
  ASSERT_GE(lines.end() - start, static_cast<std::ptrdiff_t>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);
  // The highest mask comes before the first entry; the action list after the last.
  auto highest = std::find(lines.begin(), lines.end(), "VarType.SetHighestBitMask(128)");
  auto first = std::find(lines.begin(), lines.end(), "BitEnumValue.SetValue(1)");
  auto action = std::find(lines.begin(), lines.end(), "VariableDef.SetPostReadActions(ActionList)");
  // A line that is not found gives end(), which compares after every line that was found, so these
  // checks fail when a line is missing.
  EXPECT_LT(highest, first);
  EXPECT_LT(std::find(lines.begin(), lines.end(), "VarType.AddBitEnumValue(128, BitEnumValue)"),
            action);
}

TEST_F(Status, CommStatusAndResponseCodeKeepTheHostsLabelAndHandling) {
  auto comm = Build("comm_status");
  auto& bits = TypeOf(*comm);
  // The bits are 0x02 to 0x40 without 0x04, and all carry hardware and correctable.
  EXPECT_EQ(Values(bits), (std::vector<std::int64_t>{0x02, 0x08, 0x10, 0x20, 0x40}));
  EXPECT_EQ(bits.highestBitMask, 0x40);
  for (const auto& [mask, entry] : bits.bitEnumValues) {
    EXPECT_EQ(StatusFlags(dynamic_cast<const refhost::RefEnumValue&>(*entry)),
              (std::set<std::int32_t>{kHardware, kCorrectable}));
  }
  EXPECT_EQ(Bit(bits, 0x08).description,
            "Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler");
  EXPECT_EQ(comm->classes->on, (std::set<std::int32_t>{7, 9, 10}));
  // For comm_status and response_code no label or handling is written, so the host's own values
  // stay.
  EXPECT_FALSE(comm->label.has_value());
  EXPECT_TRUE(comm->handling.empty());
  EXPECT_EQ(comm->help->rfind("Communications Error Summary- ", 0), 0u);

  auto response = Build("response_code");
  auto& type = TypeOf(*response);
  EXPECT_EQ(type.typeCode, host::type_code::kEnumerated);
  EXPECT_EQ(type.highestEnumValue, 0);
  ASSERT_EQ(Values(type), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(EntryAt(type, 0).description, "Success|fr|Succès|de|Erfolg|kt|seikou");
  EXPECT_EQ(response->classes->on, (std::set<std::int32_t>{10, 12}));
  EXPECT_FALSE(response->label.has_value());
  EXPECT_TRUE(response->handling.empty());
  // The response code help has a German section but no kt one.
  EXPECT_EQ(response->help->find("|kt|"), std::string::npos);
  EXPECT_NE(response->help->find("|de|"), std::string::npos);
}

TEST_F(Status, DeviceFlagsCopyTheirBitsFromTheTableWithoutStatusClasses) {
  host.trace->Clear();
  auto def = Build("device_flags");
  auto& type = TypeOf(*def);
  EXPECT_EQ(type.typeCode, host::type_code::kBitEnumerated);
  EXPECT_EQ(type.highestBitMask, 4);
  ASSERT_EQ(Values(type), (std::vector<std::int64_t>{1, 2, 4}));
  const char* texts[] = {"flag one", "flag two", "flag four"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& bit = EntryAt(type, i);
    EXPECT_EQ(bit.description, texts[i]);
    EXPECT_EQ(bit.help, "");
    // statusClasses is written, but as a null pointer, unlike the status variables, which carry a
    // class list.
    ASSERT_TRUE(bit.statusClasses.has_value());  // written, as Nothing
    EXPECT_EQ(*bit.statusClasses, nullptr);
  }
  EXPECT_EQ(def->classes->on, (std::set<std::int32_t>{7}));
  std::vector<std::string> lines;
  for (const auto& l : TraceLines(*host.trace)) lines.push_back(WithoutIds(l));
  // Each description is copied from the entry with the same value in the type of the variable
  // flag_assignment, fetched through an ItemRef on the kernel.
  auto start = std::find(lines.begin(), lines.end(), "BitEnumValue.SetValue(2)");
  ASSERT_NE(start, lines.end());
  const std::vector<std::string> expected = {
      "BitEnumValue.SetValue(2)",
      "Factory.CreateItemRef() -> ItemRef",
      "ItemRef.SetTarget(\"flag_assignment\", 0)",
      "Kernel.GetVariable(ItemRef{flag_assignment,0})",
      "VariableDef.Item()",
      "ItemHandle.AsVariable()",
      "VariableDef.Type()",
      "VarType.EnumValue(2)",
      "EnumValue.Description()",
      "BitEnumValue.SetDescription(\"flag two\")",
      "BitEnumValue.SetHelp(\"\")",
      "BitEnumValue.SetAction(Nothing)",
      "BitEnumValue.SetFunctionalClass(Nothing)",
      "BitEnumValue.SetStatusClasses(Nothing)",
      "VarType.AddBitEnumValue(2, BitEnumValue)",
  };
  ASSERT_GE(lines.end() - start, static_cast<std::ptrdiff_t>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);
}

}  // namespace
}  // namespace gnx::variables::testing
