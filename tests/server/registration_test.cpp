/*
 * Tests the DDDataModel Init* registrations through RefHost. By default RefHost registers every
 * item at construction; with registerItems set to false, tests call the Init methods themselves
 * and read the trace of host calls. Registered() lists each item handle's target as a (name, kind)
 * pair in the order the handles were added, and NamesOfKind filters that list by kind. The checks
 * cover counts and order, the call sequence for one command, the shared relation list, repeated
 * registration, and null host objects.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "server/registry.h"
#include "tests/support/trace_match.h"

namespace gnx::server {
namespace {

namespace k = host::kind;

// Follows the order of host.items->handles, which is the order in which items were added.
std::vector<std::pair<std::string, std::int32_t>> Registered(const refhost::RefHost& host) {
  std::vector<std::pair<std::string, std::int32_t>> out;
  for (const auto& h : host.items->handles) out.push_back(refhost::TargetOf(h->ref));
  return out;
}

std::vector<std::string> NamesOfKind(const refhost::RefHost& host, std::int32_t kind) {
  std::vector<std::string> out;
  for (const auto& [name, k] : Registered(host)) {
    if (k == kind) out.push_back(name);
  }
  return out;
}

// For each kind, checks the number of names, the first and last name, and that no name repeats
// within the kind.
TEST(Registration, CountsAndOrderOfEveryRegistry) {
  refhost::RefHost host;
  const struct {
    std::int32_t kind;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {k::kVariable, 327, "parDVPBasicSetup2S", "metaDeviceType_local"},
      {k::kCommand, 26, "read_unique_identifier", "write_index_parameter"},
      {k::kMenu, 63, "DTM_DIAGNOSIS_MENU", "LinMenu_00_00"},
      {k::kMethod, 33, "address_post_edit_action", "method_reread_DetectionWindow"},
      {k::kRefreshRelation, 24, "parDistanceUnit_online_refresh", "parMediaType_refresh"},
      {k::kUnitRelation, 2, "parCustomerUnit_relation", "parDistanceUnit_relation"},
      {k::kArray, 9, "hart_var", "YValue_00_00_com"},
      {k::kCollection, 14, "DTMData", "LinearisationVariables_00_00"},
  };
  for (const auto& c : cases) {
    auto names = NamesOfKind(host, c.kind);
    ASSERT_EQ(names.size(), c.count) << "kind " << c.kind;
    EXPECT_EQ(names.front(), c.first);
    EXPECT_EQ(names.back(), c.last);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "names repeat in kind " << c.kind;
  }
}

TEST(Registration, VariableRegistryKeepsItsGroups) {
  refhost::RefHost host;
  auto names = NamesOfKind(host, k::kVariable);
  // Fixed positions show that the variable registry keeps its own order rather than a sorted one.
  EXPECT_EQ(names[18], "__GNX__InterfaceVersion");
  EXPECT_EQ(names[19], "unique_device_type_code");
  // The linearisation points: two families of 32, each ascending and contiguous.
  auto first = std::find(names.begin(), names.end(), "LEInputLevelManual_1_0") - names.begin();
  // 64 consecutive entries: 32 LEInputLevelManual_1_n, then 32 LE_InputVolume_1_n, for n from 0 to
  // 31. Decimal numbering means _10 follows _9 here.
  for (int n = 0; n < 32; ++n) {
    EXPECT_EQ(names[static_cast<std::size_t>(first + n)],
              "LEInputLevelManual_1_" + std::to_string(n));
    EXPECT_EQ(names[static_cast<std::size_t>(first + 32 + n)],
              "LE_InputVolume_1_" + std::to_string(n));
  }
  auto menus = NamesOfKind(host, k::kMenu);
  EXPECT_EQ(menus[9], "service_lv_0");
  EXPECT_EQ(menus[19], "service_lv_12");
}

// 26 references, 24 refresh plus 2 unit relations, in one list, with the unit relations at indices
// 2 and 3. The command list matches the 26 commands.
TEST(Registration, RelationsShareOneListWithTheUnitRelationsThirdAndFourth) {
  refhost::RefHost host;
  ASSERT_EQ(host.relationList->items.size(), 26u);
  for (std::size_t i = 0; i < 26; ++i) {
    auto [name, kind] = refhost::TargetOf(host.relationList->items[i]);
    EXPECT_EQ(kind, (i == 2 || i == 3) ? k::kUnitRelation : k::kRefreshRelation) << name;
  }
  ASSERT_EQ(host.commandList->items.size(), 26u);
  for (const auto& ref : host.commandList->items)
    EXPECT_EQ(refhost::TargetOf(ref).second, k::kCommand);
}

// The first command takes eight host calls in a fixed order: create the definition, create the
// reference and set its target, add the reference to the command list, attach it to the
// definition, then fetch the item and add a handle to the component's item list.
TEST(Registration, OneNameTakesFreshObjectsInTheFixedCallOrder) {
  refhost::RefHost host({.registerItems = false});
  host.dataModel->InitCommands(host.componentModel, host.commandList, host.relationList);
  auto lines = testing::TraceLines(*host.trace);
  ASSERT_GE(lines.size(), 8u);
  std::vector<std::string> first_command;
  for (std::size_t i = 0; i < 8; ++i) first_command.push_back(testing::WithoutIds(lines[i]));
  EXPECT_EQ(first_command, (std::vector<std::string>{
                               "Factory.CreateCommandDef() -> CommandDef",
                               "Factory.CreateItemRef() -> ItemRef",
                               "ItemRef.SetTarget(\"read_unique_identifier\", 1)",
                               "CommandList.Add(ItemRef{read_unique_identifier,1}, 0, 0)",
                               "CommandDef.SetRef(ItemRef{read_unique_identifier,1})",
                               "CommandDef.Item()",
                               "ComponentModel.Items()",
                               "ItemList.Add(ItemHandle)",
                           }));
  // ... and the objects of one registration are the same from call to call.
  EXPECT_EQ(host.trace->Entries()[1].result + ".SetTarget",
            host.trace->Entries()[2].object + ".SetTarget");
  EXPECT_EQ(host.trace->Entries()[0].result, host.trace->Entries()[4].object);
  // Every name gets its own definition and reference: 26 of each.
  std::set<std::string> defs, refs;
  for (const auto& e : host.trace->Entries()) {
    if (e.member == "CreateCommandDef") defs.insert(e.result);
    if (e.member == "CreateItemRef") refs.insert(e.result);
  }
  EXPECT_EQ(defs.size(), 26u);
  EXPECT_EQ(refs.size(), 26u);
}

// Variables, menus, methods, arrays and collections add nothing to the command or relation lists.
// InitEditDisplays makes no host call and adds no handle, even with all-null arguments.
TEST(Registration, OnlyCommandsAndRelationsWriteTheirListsAndEditDisplaysRegisterNothing) {
  refhost::RefHost host({.registerItems = false});
  auto model = host.componentModel;
  host.dataModel->InitVariables(model, host.commandList, host.relationList);
  host.dataModel->InitMenus(model, host.commandList, host.relationList);
  host.dataModel->InitMethods(model, host.commandList, host.relationList);
  host.dataModel->InitArrays(model, host.commandList, host.relationList);
  host.dataModel->InitCollections(model, host.commandList, host.relationList);
  EXPECT_TRUE(host.commandList->items.empty());
  EXPECT_TRUE(host.relationList->items.empty());
  const auto before = host.items->handles.size();
  host.trace->Clear();
  host.dataModel->InitEditDisplays(model, host.commandList, host.relationList);
  host.dataModel->InitEditDisplays(nullptr, nullptr, nullptr);
  EXPECT_EQ(host.items->handles.size(), before);
  EXPECT_TRUE(host.trace->Entries().empty());
}

// The host has already registered once, so running InitArrays again adds 9 more handles, and
// hart_var appears twice with distinct definitions and references; nothing removes the earlier
// duplicates.
TEST(Registration, RunningAnInitAgainRegistersAgainWithNewObjects) {
  refhost::RefHost host;
  const auto before = host.items->handles.size();
  host.dataModel->InitArrays(host.componentModel, host.commandList, host.relationList);
  ASSERT_EQ(host.items->handles.size(), before + 9);
  std::vector<std::shared_ptr<refhost::RefItemHandle>> hart_var;
  for (const auto& h : host.items->handles) {
    if (refhost::TargetOf(h->ref).first == "hart_var") hart_var.push_back(h);
  }
  ASSERT_EQ(hart_var.size(), 2u);
  EXPECT_NE(hart_var[0]->Definition(), hart_var[1]->Definition());
  EXPECT_NE(hart_var[0]->ref, hart_var[1]->ref);
}

// A null component model, or a null list that the Init writes, throws HostError; InitMenus writes
// neither list, so null lists are accepted.
TEST(Registration, MissingHostObjectsEndTheOperationWithTheHostError) {
  refhost::RefHost host({.registerItems = false});
  EXPECT_THROW(host.dataModel->InitVariables(nullptr, host.commandList, host.relationList),
               host::HostError);
  EXPECT_THROW(host.dataModel->InitCommands(host.componentModel, nullptr, host.relationList),
               host::HostError);
  EXPECT_THROW(host.dataModel->InitRelations(host.componentModel, host.commandList, nullptr),
               host::HostError);
  // The lists an Init does not write may be missing.
  EXPECT_NO_THROW(host.dataModel->InitMenus(host.componentModel, nullptr, nullptr));
}

}  // namespace
}  // namespace gnx::server
