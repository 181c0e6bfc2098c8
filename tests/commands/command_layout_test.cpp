/*
 * Checks what the reference host's data model builds for commands. Every command the server names
 * is computed, and each response code's description is compared with a table keyed by value and
 * type; the code with value 8 and type 2 reads differently per command. A second test records the
 * host calls made while building write_polling_address and compares their exact order, including
 * the arguments that say where fields and the transaction are placed. The fixture seeds three
 * index variables in the kernel before each test.
 */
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

class Commands : public ::testing::Test, public CommandHost {
 protected:
  // Every command is computed with these index values in place, since commands with element fields
  // read the index variables while being built.
  void SetUp() override {
    host.kernel->SetValue("variable_array_index", 55);
    host.kernel->SetValue("Lin2index", 243);
    host.kernel->SetValue("format_table_index", 88);
  }
};

TEST_F(Commands, ResponseCodeTextsDependOnValueTypeAndCommand) {
  // Keyed by (value, type). texts.at throws for a pair that is not listed, so an unexpected code
  // fails the test.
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
  // Runs over every command the server names, so a command's codes must fit one of the two tables.
  for (const auto name_view : server::CommandNames()) {
    const std::string name(name_view);
    SCOPED_TRACE(name);
    for (const auto& code : Compute(name).codes) {
      if (code.value == 8 && code.type == 2) {
        const auto it = code8.find(name);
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
  // Clearing first leaves only the calls made by this one Build.
  host.trace->Clear();
  Build("write_polling_address");
  std::vector<std::string> calls;
  for (const auto& line : TraceMembers(*host.trace)) {
    // Factory and ItemRef calls are dropped; only calls on the built objects are compared.
    if (line.rfind("Factory.", 0) == 0 || line.rfind("ItemRef.", 0) == 0) continue;
    calls.push_back(line);
  }
  // The four calls that one field makes, in this order.
  const std::vector<std::string> item = {"DataItem.SetItemType", "DataItem.SetRef",
                                         "DataItem.SetMask", "DataItemList.Add"};
  std::vector<std::string> expected = {"CommandDef.SetNumber", "CommandDef.SetOperation",
                                       "CommandDef.Transactions", "TransactionDef.SetNumber",
                                       "TransactionDef.SetRequest"};
  // The request has one field. The reply, started by SetReply, has three, and the transaction is
  // added to its list only after all its fields.
  expected.insert(expected.end(), item.begin(), item.end());
  expected.push_back("TransactionDef.SetReply");
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), item.begin(), item.end());
  expected.push_back("TransactionList.Add");
  expected.push_back("CommandDef.SetResponseCodes");
  // Six response codes, each fully set before it is added to the list.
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
