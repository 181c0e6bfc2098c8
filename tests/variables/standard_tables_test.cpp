/*
 * Builds the standard enumeration tables through the reference host's data model and checks what
 * the host receives: class bits, type code and size, highest value, row codes in delivery order,
 * and the row texts with their language sections. Build creates a host variable, runs
 * ComputeVarAttrs on it and casts the result back, so that Built can read the rows. The call trace
 * checks the exact order of host calls, and a separate test checks that the validity computation
 * leaves the host's value untouched. The last tests reach a row through the kernel and check the
 * ddhost command-line JSON for the units table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/build_context.h"
#include "frontends/cli/ddhost_app.h"
#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"
#include "tests/support/trace_match.h"

namespace gnx::variables {
namespace {

using Codes = std::vector<std::int64_t>;

// "32-35; 1-14; 20, 21" as the codes it lists, in that order.
Codes Parse(const std::string& list) {
  Codes out;
  std::string item;
  std::istringstream in(list);
  // Commas and semicolons both separate groups, and order is kept without removing duplicates. For
  // example, "237-239; 20, 21" yields 237, 238, 239, 20, 21. A group without a dash gives a single
  // code, and stoll skips the leading space left after a comma.
  while (std::getline(in, item, ',')) {
    std::istringstream parts(item);
    std::string group;
    while (std::getline(parts, group, ';')) {
      const auto dash = group.find('-');
      const std::int64_t first = std::stoll(group.substr(0, dash));
      const std::int64_t last =
          dash == std::string::npos ? first : std::stoll(group.substr(dash + 1));
      for (auto c = first; c <= last; ++c) out.push_back(c);
    }
  }
  return out;
}

Codes Sorted(Codes codes) {
  std::sort(codes.begin(), codes.end());
  return codes;
}

// Built reads a built definition; type() assumes the type object is the reference host's
// RefVarType. codes() returns the row values in the order they are stored. row() searches them one
// by one and throws out_of_range for a code that is not present.
struct Built {
  std::shared_ptr<refhost::RefVariableDef> def;
  refhost::RefVarType& type() const { return static_cast<refhost::RefVarType&>(*def->type); }
  Codes codes() const {
    Codes out;
    for (const auto& [value, entry] : type().enumValues) out.push_back(value);
    return out;
  }
  const refhost::RefEnumValue& row(std::int64_t code) const {
    for (const auto& [value, entry] : type().enumValues) {
      if (value == code) return static_cast<const refhost::RefEnumValue&>(*entry);
    }
    throw std::out_of_range("no row " + std::to_string(code));
  }
};

class StandardTables : public ::testing::Test {
 protected:
  refhost::RefHost host;

  // The definition is passed to ComputeVarAttrs through the host pointer type and then cast back.
  // If it is not a RefVariableDef, the dynamic cast leaves Built with a null pointer.
  Built Build(const std::string& name) {
    auto def = host.NewVariable(name);
    host::Ptr<host::VariableDef> obj = def;
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, obj);
    return {std::dynamic_pointer_cast<refhost::RefVariableDef>(def)};
  }
};

struct TableCase {
  std::string name;
  std::size_t rows;
  std::string codes;  // in the order the host receives them
  std::int64_t highest;
  int helps;  // rows with a help text; -1 where the table's data decides
};

// Codes are listed in delivery order; units_code is the only table whose order is not ascending.
const std::vector<TableCase> kTables = {
    {"units_code", 165,
     "32-35; 1-14; 237-239; 15-19; 22-31; 121-123; 130-138; 235; 20, 21; 114-116; 120; 40-43; 46; "
     "110-113; 124; 166-168; 236; 44, 45; 47-53; 60-65; 125; 70-88; 90-100; 102-104; 54, 55; 36; "
     "58; 39; 37; 163; 69; 89; 126; 128; 164; 165; 162; 127; 129; 140-142; 117-119; 38; 56; 57; "
     "59; 66-68; 101; 105-109; 139; 143; 144; 150-153; 160; 250-253",
     253, -1},
    {"transfer_function_code", 13, "0-5, 231-233, 250-253", 253, 9},
    {"material_code", 46, "0-28, 30-37, 234-237, 239, 250-253", 253, -1},
    {"alarm_selection_code", 7, "0, 1, 239, 250-253", 253, 3},
    {"write_protect_code", 6, "0, 1, 250-253", 253, 2},
    {"company_identification_code", 117, "1-113, 250-253", 253, 0},
    {"burst_mode_control_code", 6, "0, 1, 250-253", 253, 0},
    {"physical_signaling_codes", 5, "0-3, 6", 6, 0},
    {"flag_assignment", 3, "1, 2, 4", 4, 1},
    {"operating_mode_code", 5, "0, 250-253", 253, 0},
    {"analog_output_numbers_code", 4, "1-4", 4, 4},
    {"unique_device_type_code", 3, "0, 253, 254", 254, 0},
    {"rosemount_model_code", 35, "1-6, 11-39", 39, 0},
    {"rosemount_analytical_model_code", 8, "6, 7, 10, 11, 20, 21, 80, 81", 81, 0},
    {"kayray_model_code", 3, "8, 9, 15", 15, 0},
    {"micro_motion_model_code", 4, "7, 20, 21, 30", 30, 0},
};

TEST_F(StandardTables, EveryTableIsALocalOneByteEnumerationOfItsRowsInOrder) {
  for (const auto& c : kTables) {
    SCOPED_TRACE(c.name);
    // A host object that comes with class bits of an earlier request keeps none of them.
    auto def = host.NewVariable(c.name);
    auto& classes = static_cast<refhost::RefFlagSet&>(*def->Class());
    classes.SetFlag(7, true);
    classes.SetFlag(9, true);
    host::Ptr<host::VariableDef> obj = def;
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, c.name, obj);
    const Built t{std::dynamic_pointer_cast<refhost::RefVariableDef>(def)};

    EXPECT_EQ(classes.on, std::set<std::int32_t>{host::class_bit::kLocal});
    EXPECT_EQ(t.type().typeCode, host::type_code::kEnumerated);
    EXPECT_EQ(t.type().size, 1);
    EXPECT_FALSE(t.def->typeReplaced);  // the host's own type object
    EXPECT_EQ(t.type().highestEnumValue, c.highest);
    const auto codes = t.codes();
    EXPECT_EQ(codes.size(), c.rows);
    EXPECT_EQ(codes, Parse(c.codes));
    // units_code is excluded because its rows arrive out of numeric order, for example 32-35
    // before 1-14.
    if (c.name != "units_code") {
      EXPECT_EQ(codes, Sorted(codes));
    }
    // The declared highest value must equal the largest row code, whatever position that row has.
    EXPECT_EQ(*std::max_element(codes.begin(), codes.end()), c.highest);
    // No label, help or handling of its own; validity is not written.
    EXPECT_FALSE(t.def->label.has_value());
    EXPECT_FALSE(t.def->help.has_value());
    EXPECT_TRUE(t.def->handling.empty());
    EXPECT_FALSE(t.def->validityWritten.has_value());

    int helps = 0;
    for (const auto& [value, entry] : t.type().enumValues) {
      const auto& row = static_cast<const refhost::RefEnumValue&>(*entry);
      EXPECT_EQ(row.value, value);
      // ASSERT stops the test at the first row missing a text, since the following lines
      // dereference both optionals.
      ASSERT_TRUE(row.description.has_value() && row.help.has_value()) << value;
      EXPECT_FALSE(row.description->empty()) << value;
      if (!row.help->empty()) ++helps;
    }
    // A value of -1 skips the count, leaving tables whose help texts vary row by row unchecked
    // here.
    if (c.helps >= 0) {
      EXPECT_EQ(helps, c.helps);
    }
  }
}

// Every row below 250 must have a non-empty help text, and every reserved row from 250 up must
// have an empty one.
TEST_F(StandardTables, UnitsGiveEveryUnitAHelpButNoReservedCode) {
  const auto t = Build("units_code");
  for (const auto& [value, entry] : t.type().enumValues) {
    const bool reserved = value >= 250;
    EXPECT_EQ(entry->Help().empty(), reserved) << value;
  }
  EXPECT_EQ(t.row(32).Description(), "degC");
  EXPECT_EQ(t.row(45).Description(), "m");
  EXPECT_EQ(t.row(44).Description(), "ft");
  EXPECT_EQ(t.row(49).Description(), "mm");
  EXPECT_EQ(t.row(47).Description(), "in");
  EXPECT_EQ(t.row(45).Help(), "Meters|fr|Mètres|de|Meter");
}

// Rows that other variables show, with their exact texts.
struct QuotedRow {
  std::string table;
  std::int64_t code;
  std::string description;
  std::string help;
};

const std::vector<QuotedRow> kQuotedRows = {
    {"write_protect_code", 0, "No|fr|Non|de|Nein|kt|.b.No.e.",
     "Not Write Protected|fr|Non protégé en écriture|de|Nicht schreibgesch.|kt|kakikomikinnsini "
     "naltuteimasenn"},
    {"write_protect_code", 1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
     "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomikinnsi desu"},
    {"physical_signaling_codes", 0,
     "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu", ""},
    {"physical_signaling_codes", 1,
     "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu", ""},
    {"physical_signaling_codes", 2, "RS-485|fr|RS 485|kt|.b.RS-485.e.", ""},
    {"physical_signaling_codes", 6, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", ""},
    {"transfer_function_code", 0, "Linear|fr|Linéaire|de|Linear|kt|rinia",
     "Linear|fr|Linéaire|kt|rinia"},
    {"flag_assignment", 1,
     "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
     "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor Feldgerät|kt|"
     "marutisennsa- fwi-rudodebaisu"},
    {"flag_assignment", 2,
     "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung "
     "benöt.|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto",
     ""},
    {"flag_assignment", 4,
     "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu",
     ""},
    {"unique_device_type_code", 253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", ""},
    {"company_identification_code", 93, "Orvanta|kt|.b.Orvanta.e.", ""},
};

// The four reserved rows 250 to 253 are added with the same texts for each of the eight tables
// that contain them. Tables without those codes are left out because row() would throw for them.
TEST_F(StandardTables, QuotedRowsAndReservedCodesReadExactly) {
  std::vector<QuotedRow> rows = kQuotedRows;
  for (const char* table :
       {"units_code", "transfer_function_code", "material_code", "alarm_selection_code",
        "write_protect_code", "company_identification_code", "burst_mode_control_code",
        "operating_mode_code"}) {
    rows.push_back({table, 250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", ""});
    rows.push_back({table, 251, "None|fr|Néant|de|Kein|kt|nasi", ""});
    rows.push_back({table, 252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", ""});
    rows.push_back({table, 253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", ""});
  }
  for (const auto& r : rows) {
    SCOPED_TRACE(r.table + " " + std::to_string(r.code));
    const auto t = Build(r.table);
    const auto& row = t.row(r.code);
    EXPECT_EQ(row.Description(), r.description);
    EXPECT_EQ(row.Help(), r.help);
  }
}

// Every text is English first, then the language sections in the library's
// order fr, de, kt, each at most once and none empty.
TEST_F(StandardTables, EveryTextHasWellFormedLanguageSections) {
  // The pattern matches a two-letter lowercase tag between bars, such as "|fr|", and captures the
  // letters.
  const std::regex tag(R"(\|([a-z]{2})\|)");
  const std::vector<std::string> order = {"fr", "de", "kt"};
  for (const auto& c : kTables) {
    const auto t = Build(c.name);
    for (const auto& [value, entry] : t.type().enumValues) {
      for (const std::string& text : {entry->Description(), entry->Help()}) {
        SCOPED_TRACE(c.name + " " + std::to_string(value) + ": " + text);
        if (text.empty()) continue;
        std::size_t next = 0;
        std::size_t end_of_previous = 0;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), tag);
             m != std::sregex_iterator(); ++m) {
          // The search starts after the last tag found, so a repeated or backward tag fails. For
          // example, "|de|...|fr|" fails because fr is not found after de. Skipping a language is
          // allowed, as in "Orvanta|kt|...".
          const auto at = std::find(order.begin() + next, order.end(), (*m)[1].str());
          ASSERT_NE(at, order.end()) << "tag out of order or unknown";
          next = static_cast<std::size_t>(at - order.begin()) + 1;
          // A tag at position 0 would mean an empty English text, and two adjacent tags would mean
          // an empty section between them.
          EXPECT_GT(static_cast<std::size_t>(m->position()), end_of_previous) << "empty section";
          end_of_previous = static_cast<std::size_t>(m->position() + m->length());
        }
        EXPECT_LT(end_of_previous, text.size()) << "empty last section";
        const auto stripped = std::regex_replace(text, tag, "");
        // Once the tags are removed, any remaining bar is a malformed tag.
        EXPECT_EQ(stripped.find('|'), std::string::npos) << "stray bar";
      }
    }
  }
}

// The builder first clears bits 0 to 12 one by one, then sets bit 12, which the ddhost JSON below
// shows as the only class. Next it sets the type, then creates and adds rows 1, 2 and 4 in code
// order.
TEST_F(StandardTables, CallOrderClearsClassesThenTypeThenRowsInOrder) {
  Build("flag_assignment");
  std::vector<std::string> expected = {"VariableDef.Class()"};
  for (int bit = 0; bit <= 12; ++bit) {
    expected.push_back("FlagSet.SetFlag(" + std::to_string(bit) + ", false)");
  }
  expected.insert(expected.end(), {"VariableDef.Class()", "FlagSet.SetFlag(12, true)",
                                   "VariableDef.Type()", "VarType.SetTypeCode(4)",
                                   "VarType.SetSize(1)", "VarType.SetHighestEnumValue(4)"});
  for (const std::string code : {"1", "2", "4"}) {
    expected.insert(expected.end(),
                    {"Factory.CreateEnumValue() -> EnumValue", "EnumValue.SetValue(" + code + ")",
                     "EnumValue.SetDescription", "EnumValue.SetHelp",
                     "VarType.AddEnumValue(" + code + ", EnumValue)"});
  }
  std::vector<std::string> actual;
  for (const auto& line : testing::TraceLines(*host.trace)) {
    auto plain = testing::WithoutIds(line);
    // Texts are checked elsewhere: keep only the member for them.
    for (const char* member : {"SetDescription", "SetHelp"}) {
      const auto at = plain.find(std::string(".") + member + "(");
      if (at != std::string::npos) plain = plain.substr(0, at + 1 + std::string(member).size());
    }
    actual.push_back(plain);
  }
  EXPECT_EQ(actual, expected);
}

TEST(StandardTablesValidity, ValidityIsLeftAtTheHostsValue) {
  for (bool initial : {true, false}) {
    refhost::RefHost host({.initialValidity = initial});
    for (const auto& c : kTables) {
      SCOPED_TRACE(c.name);
      auto def = host.NewVariable(c.name);
      host::Ptr<host::VariableDef> obj = def;
      // The trace is cleared after NewVariable so it records only the calls made while computing
      // validity.
      host.trace->Clear();
      EXPECT_EQ(host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, c.name, obj),
                initial);
      // Only the host's own read of the result.
      EXPECT_EQ(testing::TraceMembers(*host.trace),
                std::vector<std::string>{"VariableDef.Validity"});
    }
  }
}

// write_protect_code holds 0, 1 and 250 to 253, so asking for code 2 returns null rather than
// throwing.
TEST_F(StandardTables, OtherBuildersReachTheRowsThroughTheKernel) {
  auto table = host.kernel->GetVariable(common::MakeRef(*host.factory, "write_protect_code", 0));
  auto row = table->Item()->AsVariable()->Type()->EnumValue(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Description(), "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.");
  auto absent = table->Item()->AsVariable()->Type()->EnumValue(2);
  EXPECT_EQ(absent, nullptr);
}

// Runs the command-line tool in-process with captured streams; a non-zero exit code is reported
// together with the error output. parse throws if the output is not JSON.
nlohmann::ordered_json Ddhost(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = tools::RunDdhost(args, out, err, "/opt/dd/bin/ddhost");
  EXPECT_EQ(code, 0) << err.str();
  return nlohmann::ordered_json::parse(out.str());
}

// The JSON entries follow the host's delivery order, so entry 0 is code 32 and entry 164 is the
// reserved 253. Validity shows true because nothing overwrites it.
TEST(StandardTablesDdhost, VarShowsTheUnitsTableAsTheHostSeesIt) {
  const auto j = Ddhost({"--json", "var", "units_code"});
  EXPECT_EQ(j["class"], nlohmann::ordered_json::parse("[12]"));
  EXPECT_FALSE(j.contains("label"));
  EXPECT_FALSE(j.contains("help"));
  EXPECT_FALSE(j.contains("handling"));
  EXPECT_FALSE(j.contains("validityFromAttrs"));
  EXPECT_EQ(j["validity"], true);
  const auto& type = j["type"];
  EXPECT_EQ(type["code"], 4);
  EXPECT_EQ(type["size"], 1);
  EXPECT_EQ(type["highestEnumValue"], 253);
  ASSERT_EQ(type["entries"].size(), 165u);
  EXPECT_EQ(type["entries"][0]["value"], 32);
  EXPECT_EQ(type["entries"][0]["description"], "degC");
  EXPECT_EQ(type["entries"][164]["value"], 253);
  EXPECT_EQ(type["entries"][164]["description"], "Spcl|fr|Spécial|de|Sonder|kt|supesyaru");
  EXPECT_EQ(type["entries"][164]["help"], "");

  const auto unbuilt = Ddhost({"--json", "registry", "--unbuilt"});
  // No table from kTables may appear in the registry's unbuilt list, under any of its kinds.
  for (const auto& [kind, items] : unbuilt.items()) {
    for (const auto& item : items) {
      const auto name = item["name"].get<std::string>();
      EXPECT_TRUE(std::none_of(kTables.begin(), kTables.end(), [&](const TableCase& c) {
        return c.name == name;
      })) << name;
    }
  }
}

}  // namespace
}  // namespace gnx::variables
