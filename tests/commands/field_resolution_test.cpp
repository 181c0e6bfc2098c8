/*
 * Tests how the data model resolves command fields that reach variables through arrays,
 * collections and index variables, and what it logs when one does not resolve. The fixture builds
 * replacement dynamic_variables arrays and var_collection_level_1 collections through the host
 * factory and swaps them into the kernel. Compute then renders each transaction and collects only
 * the error-log lines added by that build. A log line is a source path, a right-aligned line and
 * column, and a message. An unresolved field renders as "?".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/build_context.h"
#include "tests/commands/command_host.h"

namespace gnx::testing {
namespace {

namespace k = host::kind;

const std::string kUniv = "00\\\\02\\\\0501\\\\UNIV5.DDL";
const std::string kCommon = "00\\\\03\\\\0701\\\\COMMON7.DDL";
const std::string kDevice = "5D\\\\4A\\\\0401\\\\Krt60x010400.ddl";
const std::string kSdk = "5D\\\\4a\\\\0401\\\\Krt60x010400.SDK";
// Appended after the path and position to make a whole log line.
const std::string kNothing = ": reference evaluates to Nothing";

class FieldResolution : public ::testing::Test, public CommandHost {
 protected:
  // ElementFieldsFollowTheIndexVariablesCurrentValue also calls SetUp for each case, to reset all
  // three indices.
  void SetUp() override {
    // Valid selections, so that only the case under test logs.
    host.kernel->SetValue("variable_array_index", 0);
    host.kernel->SetValue("Lin2index", 212);
    host.kernel->SetValue("format_table_index", 0);
  }
  // A reference to name with the given kind, built through the host factory.
  host::Ptr<host::ItemRef> Ref(const std::string& name, int kind) {
    return common::MakeRef(*host.factory, name, kind);
  }
  // dynamic_variables with element 1 naming `target` (kind `kind`).
  void PrimaryVariableIs(const std::string& target, int kind) {
    auto array = host.factory->CreateArrayDef();
    array->SetRef(Ref("dynamic_variables", k::kArray));
    auto element = host.factory->CreateArrayElement();
    element->SetIndex(1);
    element->SetRef(Ref(target, kind));
    // The kernel's dynamic_variables is replaced as a whole by this one-element array.
    array->Elements()->Add(element, 0, 0);
    host.kernel->ReplaceArray("dynamic_variables", array);
  }
  // var_collection_level_1 with one member DIGITAL_VALUE naming `target`.
  void DigitalValueIs(const std::string& target, int kind) {
    auto collection = host.factory->CreateCollectionDef();
    collection->SetRef(Ref("var_collection_level_1", k::kCollection));
    auto member = host.factory->CreateCollectionMember();
    member->SetName("DIGITAL_VALUE");
    member->SetRef(Ref(target, kind));
    collection->Members()->Add(member, 0, 0);
    // Like PrimaryVariableIs, the collection replaces the kernel's one rather than editing it.
    host.kernel->ReplaceCollection("var_collection_level_1", collection);
  }
};

TEST_F(FieldResolution, AMissingPrimaryVariableLogsEachFieldTwiceInTheOrderFieldsAreAdded) {
  // An array with no elements, so element 1 resolves to nothing for every command below.
  host.kernel->ReplaceArray("dynamic_variables", host.factory->CreateArrayDef());
  // Each failing field logs its line twice. For read_pv the field at column 132 logs before the
  // one at column 94, in line with fields being added last to first.
  const struct {
    const char* command;
    std::vector<std::string> reply, request;
    std::vector<std::string> errors;
  } cases[] = {
      {"read_pv",
       {"response_code", "device_status", "?", "?"},
       {},
       {kUniv + ": 668,132" + kNothing, kUniv + ": 668,132" + kNothing,
        kUniv + ": 668, 94" + kNothing, kUniv + ": 668, 94" + kNothing}},
      {"read_dynamic_variables_and_pv_current",
       {"response_code", "device_status", "?", "?", "?"},
       {},
       {kDevice + ": 607, 44" + kNothing, kDevice + ": 607, 44" + kNothing,
        kDevice + ": 606, 44" + kNothing, kDevice + ": 606, 44" + kNothing,
        kDevice + ": 605, 44" + kNothing, kDevice + ": 605, 44" + kNothing}},
      {"write_pv_damping_value",
       {"response_code", "device_status", "?"},
       {"?"},
       {kCommon + ": 130, 48" + kNothing, kCommon + ": 130, 48" + kNothing,
        kCommon + ": 135, 78" + kNothing, kCommon + ": 135, 78" + kNothing}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const auto computed = Compute(c.command);
    // A failed ASSERT inside the loop ends the whole test, not just this case.
    ASSERT_EQ(computed.transactions.size(), 1u);
    EXPECT_EQ(computed.transactions[0].reply, c.reply);
    EXPECT_EQ(computed.transactions[0].request, c.request);
    EXPECT_EQ(computed.errors, c.errors);
  }
}

TEST_F(FieldResolution, AMissingMemberLogsOnceAndANonVariableMemberIsRefused) {
  // Element 1 names the collection, whose DIGITAL_VALUE member names a menu.
  PrimaryVariableIs("var_collection_level_1", k::kCollection);
  DigitalValueIs("root_menu", k::kMenu);
  auto c = Compute("read_pv");
  EXPECT_EQ(c.transactions[0].reply,
            (std::vector<std::string>{"response_code", "device_status", "?", "?"}));
  // Each field logs once here: column 132 is refused as not a variable and column 94 evaluates to
  // Nothing.
  EXPECT_EQ(c.errors,
            (std::vector<std::string>{kUniv + ": 668,132: reference must evaluate to variable",
                                      kUniv + ": 668, 94" + kNothing}));

  // An element that is a variable has no members.
  PrimaryVariableIs("parMeasuredValue", k::kVariable);
  // Asking a variable for members logs Nothing for both fields of this command.
  c = Compute("read_pv_current_and_percent_range");
  EXPECT_EQ(c.errors, (std::vector<std::string>{kUniv + ": 694,131" + kNothing,
                                                kUniv + ": 694, 94" + kNothing}));
}

TEST_F(FieldResolution, ElementFieldsFollowTheIndexVariablesCurrentValue) {
  // transaction selects which transaction of the command is inspected, such as 1 for the Lin2index
  // fields of read_index_parameter.
  struct Case {
    const char* command;
    const char* index;
    int value;
    std::size_t transaction;
    std::vector<std::string> request, reply, errors;
  };
  // The request always shows the index variable itself with "[index]". For variable_array_index,
  // 85, 371 and 2 resolve, while 1, 39 and 1000 give "?" and one logged line per unresolved field.
  // For Lin2index, 212 resolves to the first table point while 211 and 244 do not. For
  // format_table_index, 89 resolves while 1 does not.
  const Case cases[] = {
      {"read_index_parameter",
       "variable_array_index",
       85,
       0,
       {"variable_array_index[index]"},
       {"response_code", "device_status", "parAbsMaxMessDist"},
       {}},
      {"read_index_parameter",
       "variable_array_index",
       371,
       0,
       {"variable_array_index[index]"},
       {"response_code", "device_status", "parTagNumber"},
       {}},
      {"read_index_parameter",
       "variable_array_index",
       2,
       0,
       {"variable_array_index[index]"},
       {"response_code", "device_status", "parActualError"},
       {}},
      {"read_index_parameter",
       "variable_array_index",
       1,
       0,
       {"variable_array_index[index]"},
       {"response_code", "device_status", "?"},
       {kSdk + ": 135, 45" + kNothing}},
      {"read_index_parameter",
       "variable_array_index",
       39,
       0,
       {"variable_array_index[index]"},
       {"response_code", "device_status", "?"},
       {kSdk + ": 135, 45" + kNothing}},
      {"read_index_parameter",
       "variable_array_index",
       1000,
       0,
       {"variable_array_index[index]"},
       {"response_code", "device_status", "?"},
       {kSdk + ": 135, 45" + kNothing}},
      {"write_index_parameter",
       "variable_array_index",
       1000,
       0,
       {"variable_array_index[index]", "?"},
       {"response_code", "device_status", "?"},
       {kSdk + ": 197, 53" + kNothing, kSdk + ": 205, 53" + kNothing}},
      {"read_index_parameter",
       "Lin2index",
       212,
       1,
       {"Lin2index[index]"},
       {"response_code", "device_status", "LEInputLevelManual_1_0", "LE_InputVolume_1_0"},
       {}},
      {"read_index_parameter",
       "Lin2index",
       211,
       1,
       {"Lin2index[index]"},
       {"response_code", "device_status", "?", "?"},
       {kSdk + ": 148, 73" + kNothing, kSdk + ": 148, 44" + kNothing}},
      {"read_index_parameter",
       "Lin2index",
       244,
       1,
       {"Lin2index[index]"},
       {"response_code", "device_status", "?", "?"},
       {kSdk + ": 148, 73" + kNothing, kSdk + ": 148, 44" + kNothing}},
      {"write_index_parameter",
       "Lin2index",
       211,
       1,
       {"Lin2index[index]", "?", "?"},
       {"response_code", "device_status", "?", "?"},
       {kSdk + ": 213, 73" + kNothing, kSdk + ": 213, 44" + kNothing, kSdk + ": 219, 73" + kNothing,
        kSdk + ": 219, 44" + kNothing}},
      {"read_display_format",
       "format_table_index",
       89,
       0,
       {"format_table_index[index]"},
       {"response_code", "device_status", "format_table_index", "format"},
       {}},
      {"read_display_format",
       "format_table_index",
       1,
       0,
       {"format_table_index[index]"},
       {"response_code", "device_status", "format_table_index", "?"},
       {kDevice + ":6949, 39" + kNothing}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.index + "=" + std::to_string(c.value));
    // Resets all three indices so that a value set by the previous case cannot leak into this one.
    SetUp();
    host.kernel->SetValue(c.index, c.value);
    const auto computed = Compute(c.command);
    // Guards the index into transactions; failing it ends the whole test.
    ASSERT_GT(computed.transactions.size(), c.transaction);
    EXPECT_EQ(computed.transactions[c.transaction].request, c.request);
    EXPECT_EQ(computed.transactions[c.transaction].reply, c.reply);
    EXPECT_EQ(computed.errors, c.errors);
  }
}

TEST_F(FieldResolution, EachElementFieldReadsTheIndexAfresh) {
  host.kernel->SetValue("Lin2index", 230);
  // After clearing, only the GetVariable reads made by this Build are counted.
  host.trace->Clear();
  Build("read_index_parameter");
  std::vector<std::string> reads;
  for (const auto& e : host.trace->Entries()) {
    // Entries are filtered by member name alone, whatever variable they read.
    if (e.member == "GetVariable") reads.push_back(e.ToString());
  }
  // One read of each index per element field: one for transaction 1, two for
  // transaction 2.
  ASSERT_EQ(reads.size(), 3u);
  // The reads follow transaction order: variable_array_index first, then the two Lin2index fields.
  EXPECT_NE(reads[0].find("variable_array_index"), std::string::npos);
  EXPECT_NE(reads[1].find("Lin2index"), std::string::npos);
  EXPECT_NE(reads[2].find("Lin2index"), std::string::npos);
}

}  // namespace
}  // namespace gnx::testing
