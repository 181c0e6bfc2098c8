#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "server/registry.h"
#include "tests/commands/command_host.h"
#include "tests/support/trace_match.h"

namespace gnx::testing {
namespace {

using Fields = std::vector<std::string>;
using Codes = std::vector<std::pair<int, int>>;  // value, type

const Fields kIdentity = {"#254",
                          "manufacturer_id",
                          "device_type",
                          "request_preambles",
                          "universal_revision",
                          "transmitter_revision",
                          "software_revision",
                          "hardware_revision/F8",
                          "physical_signaling_code/07",
                          "device_flags",
                          "device_id"};

// Reply data behind the two status bytes.
Fields Reply(Fields data) {
  data.insert(data.begin(), {"response_code", "device_status"});
  return data;
}

struct Expected {
  const char* name;
  int number, operation;
  std::vector<ComputedTransaction> transactions;
  Codes codes;
};

// With variable_array_index 55, Lin2index 243 and format_table_index 88.
const std::vector<Expected>& AllCommands() {
  static const std::vector<Expected> all = {
      {"read_unique_identifier", 0, 0, {{0, {}, Reply(kIdentity)}}, {{0, 0}, {6, 6}, {16, 4}}},
      {"read_pv",
       1,
       0,
       {{0, {}, Reply({"parCustomerUnit", "parMeasuredValue"})}},
       {{0, 0}, {6, 6}, {8, 2}, {16, 4}}},
      {"read_pv_current_and_percent_range",
       2,
       0,
       {{0, {}, Reply({"parCurrentOutput", "percent_range"})}},
       {{0, 0}, {6, 6}, {8, 2}, {16, 4}}},
      {"read_dynamic_variables_and_pv_current",
       3,
       0,
       {{0, {}, Reply({"parCurrentOutput", "parCustomerUnit", "parMeasuredValue"})}},
       {{0, 0}, {6, 6}, {8, 2}, {16, 4}}},
      {"write_polling_address",
       6,
       1,
       {{0, {"polling_address"}, Reply({"polling_address"})}},
       {{0, 0}, {2, 3}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"read_unique_identifier_with_tag",
       11,
       2,
       {{0, {"tag"}, Reply(kIdentity)}},
       {{0, 0}, {5, 6}, {6, 6}, {16, 4}}},
      {"read_message", 12, 0, {{0, {}, Reply({"message"})}}, {{0, 0}, {6, 6}, {16, 4}}},
      {"read_tag_descriptor_date",
       13,
       0,
       {{0, {}, Reply({"tag", "descriptor", "date"})}},
       {{0, 0}, {6, 6}, {16, 4}}},
      {"read_pv_sensor_info",
       14,
       0,
       {{0,
         {},
         Reply({"sensor_serial_number", "parDistanceUnit", "sensor_upper_limit",
                "sensor_lower_limit", "sensor_minimum_span"})}},
       {{0, 0}, {6, 6}, {16, 4}}},
      {"read_pv_output_info",
       15,
       0,
       {{0,
         {},
         Reply({"parOutputOnAlarm", "output_transfer_function", "parCustomerUnit", "dummy_float",
                "dummy_float", "parOutputDamping", "write_protect", "private_label_distributor"})}},
       {{0, 0}, {6, 6}, {16, 4}}},
      {"read_final_assembly_number",
       16,
       0,
       {{0, {}, Reply({"final_assembly_number"})}},
       {{0, 0}, {6, 6}, {16, 4}}},
      {"write_message",
       17,
       1,
       {{0, {"message"}, Reply({"message"})}},
       {{0, 0}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"write_tag_descriptor_date",
       18,
       1,
       {{0, {"tag", "descriptor", "date"}, Reply({"tag", "descriptor", "date"})}},
       {{0, 0}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"write_final_assembly_number",
       19,
       1,
       {{0, {"final_assembly_number"}, Reply({"final_assembly_number"})}},
       {{0, 0}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"write_pv_damping_value",
       34,
       1,
       {{0, {"parOutputDamping"}, Reply({"parOutputDamping"})}},
       {{0, 0}, {3, 3}, {4, 3}, {5, 6}, {6, 6}, {7, 4}, {8, 1}, {16, 4}}},
      {"reset_configuration_change_flag",
       38,
       2,
       {{0, {}, Reply({})}},
       {{0, 0}, {6, 6}, {7, 4}, {16, 4}}},
      {"enter_exit_fixed_pv_current_mode",
       40,
       2,
       {{0, {"parCurrentOutput"}, Reply({"parCurrentOutput"})}},
       {{0, 0}, {3, 3}, {4, 3}, {5, 6}, {6, 6}, {7, 4}, {11, 4}, {16, 4}}},
      {"perform_master_reset", 42, 2, {{0, {}, Reply({})}}, {{0, 0}, {6, 6}, {16, 4}}},
      {"write_pv_units",
       44,
       1,
       {{0, {"parCustomerUnit"}, Reply({"parCustomerUnit"})}},
       {{0, 0}, {2, 3}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"read_additional_transmitter_status",
       48,
       0,
       {{0,
         {},
         Reply({"xmtr_specific_status_0", "xmtr_specific_status_1", "xmtr_specific_status_2",
                "xmtr_specific_status_3", "xmtr_specific_status_4", "xmtr_specific_status_5"})}},
       {{0, 0}, {6, 6}, {8, 2}, {16, 4}}},
      {"write_number_of_response_preambles",
       59,
       1,
       {{0, {"response_preambles"}, Reply({"response_preambles"})}},
       {{0, 0}, {3, 3}, {4, 3}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"write_burst_command_number",
       108,
       1,
       {{0, {"burst_command_number"}, Reply({"burst_command_number"})}},
       {{0, 0}, {2, 3}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"burst_mode_control",
       109,
       1,
       {{0, {"burst_mode_select"}, Reply({"burst_mode_select"})}},
       {{0, 0}, {2, 3}, {5, 6}, {6, 6}, {7, 4}, {16, 4}}},
      {"read_display_format",
       142,
       0,
       {{0, {"format_table_index[index]"}, Reply({"format_table_index", "format"})}},
       {{0, 0}, {2, 3}, {5, 6}}},
      {"read_index_parameter",
       174,
       0,
       {{1, {"variable_array_index[index]"}, Reply({"parLinearisation"})},
        {2, {"Lin2index[index]"}, Reply({"LEInputLevelManual_1_31", "LE_InputVolume_1_31"})},
        {3, {"#0", "#46"}, Reply({"parOperationMode_DIAGNOSTIC"})},
        {4, {"#0", "#0"}, Reply({"parOperationCode_DIAGNOSTIC"})}},
       {{0, 0}, {2, 3}, {5, 6}}},
      {"write_index_parameter",
       175,
       1,
       {{1, {"variable_array_index[index]", "parLinearisation"}, Reply({"parLinearisation"})},
        {2,
         {"Lin2index[index]", "LEInputLevelManual_1_31", "LE_InputVolume_1_31"},
         Reply({"LEInputLevelManual_1_31", "LE_InputVolume_1_31"})},
        {3, {"#0", "#46", "parOperationMode_DIAGNOSTIC"}, Reply({"parOperationMode_DIAGNOSTIC"})},
        {4, {"#0", "#0", "parOperationCode_DIAGNOSTIC"}, Reply({"parOperationCode_DIAGNOSTIC"})}},
       {{0, 0}, {2, 3}, {3, 3}, {4, 3}, {5, 6}, {7, 4}, {8, 2}, {9, 3}, {16, 4}}},
  };
  return all;
}

class Commands : public ::testing::Test, public CommandHost {
 protected:
  void SetUp() override {
    host.kernel->SetValue("variable_array_index", 55);
    host.kernel->SetValue("Lin2index", 243);
    host.kernel->SetValue("format_table_index", 88);
  }
};

TEST_F(Commands, EveryCommandHasItsNumberOperationFieldsAndResponseCodes) {
  ASSERT_EQ(AllCommands().size(), server::CommandNames().size());
  for (std::size_t n = 0; n < AllCommands().size(); ++n) {
    const auto& e = AllCommands()[n];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, server::CommandNames()[n]);
    const auto c = Compute(e.name);
    EXPECT_EQ(c.number, e.number);
    EXPECT_EQ(c.operation, e.operation);
    ASSERT_EQ(c.transactions.size(), e.transactions.size());
    for (std::size_t i = 0; i < e.transactions.size(); ++i) {
      EXPECT_EQ(c.transactions[i].number, e.transactions[i].number);
      EXPECT_EQ(c.transactions[i].request, e.transactions[i].request);
      EXPECT_EQ(c.transactions[i].reply, e.transactions[i].reply);
    }
    Codes codes;
    for (const auto& code : c.codes) {
      codes.emplace_back(code.value, code.type);
      EXPECT_EQ(code.help, "");
    }
    EXPECT_EQ(codes, e.codes);
    EXPECT_TRUE(c.errors.empty()) << c.errors.front();
  }
}

TEST_F(Commands, ResponseCodeTextsDependOnValueTypeAndCommand) {
  const std::map<std::pair<int, int>, std::string> texts = {
      {{0, 0},
       "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha "
       "arimasenn"},
      {{2, 3}, "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu"},
      {{3, 3}, "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu"},
      {{4, 3}, "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu"},
      {{5, 6},
       "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes "
       "empfang|kt|tadasiku tuusinnsaremasenndesita"},
      {{6, 6},
       "Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez.Fehler|kt|"
       "fwi-rudodebaisu era-"},
      {{7, 4},
       "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|"
       "kakikomikinnsi mo-do"},
      {{8, 1},
       "Set to nearest possible value|fr|Prend la plus proche val possible|de|Auf "
       "nächstmögl.Wert gesetzt|kt|tikai ataini seltutosimasu"},
      {{9, 3}, "Invalid value selection"},
      {{11, 4},
       "In multidrop mode|fr|En mode multipoint|de|Multikommunikat.|kt|marutidoroltupu mo-doni "
       "naltuteimasu"},
      {{16, 4},
       "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"},
  };
  // Response code 8 of type 2 reads differently per command.
  const std::map<std::string, std::string> code8 = {
      {"read_pv",
       "Update fail|fr|La mise à jour a échoué|de|Fehlerbehebung|kt|altupude-toni "
       "siltupaisimasita"},
      {"read_additional_transmitter_status",
       "Update In progress|fr|Mise à jour en cours|de|Aktualis.in Arbeit|kt|altupude-to "
       "ziltukoutyuudesu"},
      {"write_index_parameter", "Set to nearest possible value"},
  };
  for (const auto& e : AllCommands()) {
    SCOPED_TRACE(e.name);
    for (const auto& code : Compute(e.name).codes) {
      if (code.value == 8 && code.type == 2) {
        const auto it = code8.find(e.name);
        const std::string expected =
            it != code8.end() ? it->second : Compute("read_pv").codes[2].description;
        EXPECT_EQ(code.description, expected);
      } else {
        EXPECT_EQ(code.description, texts.at({code.value, code.type}));
      }
    }
  }
}

TEST_F(Commands, FieldsAreAddedLastFirstAndTheCommandInTheFixedOrder) {
  host.trace->Clear();
  Build("write_polling_address");
  std::vector<std::string> calls;
  for (const auto& line : TraceMembers(*host.trace)) {
    if (line.rfind("Factory.", 0) == 0 || line.rfind("ItemRef.", 0) == 0) continue;
    calls.push_back(line);
  }
  const std::vector<std::string> item = {"DataItem.SetItemType", "DataItem.SetRef",
                                         "DataItem.SetMask", "DataItemList.Add"};
  std::vector<std::string> expected = {"CommandDef.SetNumber", "CommandDef.SetOperation",
                                       "CommandDef.Transactions", "TransactionDef.SetNumber",
                                       "TransactionDef.SetRequest"};
  expected.insert(expected.end(), item.begin(), item.end());
  expected.push_back("TransactionDef.SetReply");
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), item.begin(), item.end());
  expected.push_back("TransactionList.Add");
  expected.push_back("CommandDef.SetResponseCodes");
  for (int i = 0; i < 6; ++i) {
    for (const char* m :
         {"ResponseCode.SetValue", "ResponseCode.SetType", "ResponseCode.SetDescription",
          "ResponseCode.SetHelp", "ResponseCodeList.Add"})
      expected.push_back(m);
  }
  EXPECT_EQ(calls, expected);
  // Every field goes in front; the transaction is appended.
  for (const auto& line : TraceLines(*host.trace, {"Add"})) {
    if (line.find("DataItemList") != std::string::npos) {
      EXPECT_NE(line.find(", 1, 0)"), std::string::npos) << line;
    }
    if (line.find("TransactionList") != std::string::npos) {
      EXPECT_NE(line.find(", 0, 0)"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace gnx::testing
