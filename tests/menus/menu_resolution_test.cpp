// Menu items resolved through the kernel: element 1 of hart_var in
// device_data and the DTMData members of the connection menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/build_context.h"
#include "refhost/ref_structure.h"
#include "tests/menus/menu_host.h"

namespace gnx::testing {
namespace {

namespace k = host::kind;

using Lines = std::vector<std::string>;

// The folded trace from the fourth item's creation to its append.
Lines FourthItem(const Lines& folded) {
  // Counts folded "item " lines and stops on the third. The next loop then starts on the line
  // after it. The fourth item resolves through the kernel, so Folded() leaves its calls unfolded.
  auto it = folded.begin();
  int items = 0;
  for (; it != folded.end(); ++it) {
    if (it->starts_with("item ")) ++items;
    if (items == 3) break;
  }
  Lines out;
  // Copies every line after the third item up to and including the first append, which belongs to
  // the fourth item.
  for (++it; it != folded.end(); ++it) {
    out.push_back(*it);
    if (*it == "MenuItemList.Add(MenuItem, 0, 0)") break;
  }
  return out;
}

TEST(MenuResolution, DeviceDataResolvesHartVarElementOneThroughTheKernel) {
  MenuHost m;
  // WHG mode is on, so the resolved item is expected to carry the read-only qualifier.
  m.Set("parOperationMode", 1);
  const auto menu = m.Build("device_data");
  ASSERT_EQ(menu.items.size(), 9u);
  // Index 3 is reached through hart_var (kind 8) and element 1 of that array. The item stores the
  // reference the kernel resolved to, device_id, not hart_var.
  EXPECT_EQ(menu.items.at(3).target, "device_id");
  EXPECT_EQ(menu.items.at(3).kind, k::kVariable);
  EXPECT_TRUE(menu.items.at(3).readOnly);
  EXPECT_TRUE(menu.errors.empty());
  // No read appears before SetQualifier. device_data reads its condition once per build (see
  // MenusReadEachConditionOnceAndOnlyWhereNeeded), so this item reuses that value.
  const Lines expected = {
      "Factory.CreateMenuItem() -> MenuItem",
      "Factory.CreateItemRef() -> ItemRef",
      "ItemRef.SetTarget(\"hart_var\", 8)",
      "Kernel.GetArray(ItemRef{hart_var,8})",
      "ArrayDef.Item()",
      "ItemHandle.AsArray()",
      "Kernel.ResolveArrayElement(ArrayDef, 1)",
      "ItemHandle.Ref()",
      "MenuItem.SetRef(ItemRef{device_id,0})",
      "MenuItem.SetQualifier(1, true)",
      "MenuItemList.Add(MenuItem, 0, 0)",
  };
  EXPECT_EQ(FourthItem(m.Folded()), expected);
}

TEST(MenuResolution, AMissingHartVarElementLeavesTheItemWithoutReference) {
  // Each WHG mode setting gives its own text. The two texts differ only in their position field.
  const struct {
    double mode;
    const char* text;
  } cases[] = {
      {1, "5D/4A/0401/KrtMenu60x010400.dd: 727, 18: reference evaluates to Nothing"},
      {0, "5D/4A/0401/KrtMenu60x010400.dd: 741, 18: reference evaluates to Nothing"},
  };
  for (const auto& c : cases) {
    MenuHost m;
    // An empty ArrayDef takes the place of hart_var, so element 1 cannot be resolved.
    m.host.kernel->ReplaceArray("hart_var", m.host.factory->CreateArrayDef());
    m.Set("parOperationMode", c.mode);
    const auto menu = m.Build("device_data");
    ASSERT_EQ(menu.items.size(), 9u);
    EXPECT_EQ(menu.items.at(3).target, std::nullopt);
    // The item keeps the read-only mark that follows WHG mode, even without a reference.
    EXPECT_EQ(menu.items.at(3).readOnly, c.mode == 1);
    // The next item still resolves, so one failed reference does not stop the rest of the menu.
    EXPECT_EQ(menu.items.at(4).target, "write_protect");
    EXPECT_EQ(menu.errors, Lines{c.text});
    // No reference is attached at all, and WHG mode is not read again for the text.
    for (const auto& line : FourthItem(m.Folded())) {
      EXPECT_FALSE(line.starts_with("MenuItem.SetRef")) << line;
      EXPECT_FALSE(line.starts_with("read ")) << line;
    }
    // One text per request.
    EXPECT_EQ(m.Build("device_data").errors, Lines{c.text});
    EXPECT_EQ(m.host.componentModel->errorLog->texts.size(), 2u);
  }
}

TEST(MenuResolution, ConnectionMenuReachesTagAndAddressThroughDtmData) {
  MenuHost m;
  // Built in the default state, with no values set.
  const auto menu = m.Build("__GNX__connection_menu");
  ASSERT_EQ(menu.items.size(), 5u);
  EXPECT_EQ(menu.Targets(), (Lines{"tag", "polling_address", "__GNX__DynAvailTime",
                                   "__GNX__StaticAvailTime", "__GNX__RefreshOnConnect"}));
  EXPECT_FALSE(menu.items.at(0).readOnly);
  // Only the address item, polling_address, is marked read-only, which matches ReadOnlyCount() of
  // 1.
  EXPECT_TRUE(menu.items.at(1).readOnly);
  EXPECT_EQ(menu.ReadOnlyCount(), 1);
  EXPECT_TRUE(menu.errors.empty());
  const auto folded = m.Folded();
  const Lines first = {
      "Factory.CreateMenuItem() -> MenuItem",
      "Factory.CreateItemRef() -> ItemRef",
      "ItemRef.SetTarget(\"DTMData\", 9)",
      "Kernel.GetCollection(ItemRef{DTMData,9})",
      "CollectionDef.Item()",
      "ItemHandle.AsCollection()",
      "Kernel.ResolveMember(CollectionDef, \"TAG\")",
      "ItemHandle.Ref()",
      "MenuItem.SetRef(ItemRef{tag,0})",
      "MenuItemList.Add(MenuItem, 0, 0)",
  };
  // The three opening lines are the label, the item list creation and SetItems. The first item
  // follows at once, with no condition read before it.
  ASSERT_GE(folded.size(), 3 + first.size());
  // The size is cast to a signed type for the iterator arithmetic.
  EXPECT_EQ(Lines(folded.begin() + 3, folded.begin() + 3 + static_cast<long>(first.size())), first);
}

// A DTMData member the kernel cannot resolve leaves its item in place without
// a reference and one text in the error log; the request still succeeds.
TEST(MenuResolution, AMissingDtmDataMemberIsLoggedAndTheMenuStaysComplete) {
  {
    MenuHost m;
    // An empty CollectionDef leaves both TAG and ADDRESSNr unresolved. The three __GNX__ items
    // after them still resolve.
    m.host.kernel->ReplaceCollection("DTMData", m.host.factory->CreateCollectionDef());
    const auto menu = m.Build("__GNX__connection_menu");
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(menu.items.at(0).target, std::nullopt);
    EXPECT_FALSE(menu.items.at(0).readOnly);
    EXPECT_EQ(menu.items.at(1).target, std::nullopt);
    EXPECT_TRUE(menu.items.at(1).readOnly);
    EXPECT_EQ(menu.items.at(2).target, "__GNX__DynAvailTime");
    // One text per missing member, in item order.
    EXPECT_EQ(menu.errors, (Lines{"DTMData.TAG: reference evaluates to Nothing",
                                  "DTMData.ADDRESSNr: reference evaluates to Nothing"}));
  }
  {
    // Only the address is missing.
    MenuHost m;
    auto& f = *m.host.factory;
    // Builds a DTMData that holds only a TAG member pointing at the variable tag, so ADDRESSNr is
    // the one lookup that fails.
    auto def = f.CreateCollectionDef();
    auto members = f.CreateMemberList();
    auto tag = f.CreateCollectionMember();
    tag->SetName("TAG");
    tag->SetRef(common::MakeRef(f, "tag", k::kVariable));
    // The member has to be in the list before the list is attached, and the collection has to be
    // complete before it replaces DTMData.
    members->Add(tag, 0, 0);
    def->SetMembers(members);
    m.host.kernel->ReplaceCollection("DTMData", def);
    const auto menu = m.Build("__GNX__connection_menu");
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(menu.items.at(0).target, "tag");
    EXPECT_EQ(menu.items.at(1).target, std::nullopt);
    EXPECT_EQ(menu.errors, Lines{"DTMData.ADDRESSNr: reference evaluates to Nothing"});
  }
}

}  // namespace
}  // namespace gnx::testing
