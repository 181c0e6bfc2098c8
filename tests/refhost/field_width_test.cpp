/*
 * Tests how refhost turns types and sizes into byte widths (ValueWidth) and how it lays out the
 * fields of one list of a command (FieldLayout). The Layout fixture builds a command definition
 * through CommandHost and picks one transaction's request or reply list. It hands that list to
 * FieldLayout together with the kernel and flattens the result into (offset, width) pairs. Layouts
 * depend on the kernel's current values, so tests set values before asking. An unknown layout
 * comes back as nullopt.
 */
#include "refhost/field_width.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/commands/command_host.h"

namespace gnx::testing {
namespace {

namespace tc = host::type_code;

// A float is 4 bytes whatever its size (0 or 8). Packed ASCII takes three bytes per four
// characters, so 8 gives 6 and 32 gives 24. A size of 0 for packed ASCII or enumerated, and an
// unknown code such as 99, give no width.
TEST(ValueWidth, FollowsTypeAndSize) {
  const struct {
    std::int32_t code, size;
    std::optional<std::size_t> width;
  } cases[] = {
      {tc::kFloat, 0, 4},         {tc::kFloat, 8, 4},         {tc::kDate, 3, 3},
      {tc::kPackedAscii, 8, 6},   {tc::kPackedAscii, 32, 24}, {tc::kPackedAscii, 0, std::nullopt},
      {tc::kInteger, 2, 2},       {tc::kUnsigned, 3, 3},      {tc::kEnumerated, 1, 1},
      {tc::kBitEnumerated, 1, 1}, {tc::kIndex, 1, 1},         {tc::kEnumerated, 0, std::nullopt},
      {99, 4, std::nullopt},
  };
  for (const auto& c : cases) {
    // Labels each failing case as "code/size" so a failure names its row.
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.size));
    EXPECT_EQ(refhost::ValueWidth(c.code, c.size), c.width);
  }
}

// (offset, width) of each field of one list of a computed command.
class Layout : public ::testing::Test, public CommandHost {
 protected:
  // Returns nullopt when FieldLayout cannot settle the layout, for example when the current values
  // select no parameter.
  std::optional<std::vector<std::pair<std::size_t, std::size_t>>> Of(const std::string& command,
                                                                     int transaction, bool reply) {
    auto def = Build(command);
    auto t = def->Transactions()->Item(transaction);
    // The kernel is passed because some widths depend on current values held there.
    auto slots = refhost::FieldLayout(*(reply ? t->Reply() : t->Request()), *host.kernel);
    if (!slots) return std::nullopt;
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (const auto& s : *slots) out.emplace_back(s.offset, s.width);
    return out;
  }
  using Slots = std::vector<std::pair<std::size_t, std::size_t>>;
};

// Offsets add up the widths of the fields before them. Two masked fields both sit at offset 9, and
// the field after them starts at 10.
TEST_F(Layout, FieldsTakeTheWidthOfTheirVariablesAndMaskedFieldsShareAByte) {
  // Status bytes, 254, six identity bytes, one byte of two masked fields,
  // flags and the three-byte device id.
  EXPECT_EQ(Of("read_unique_identifier", 1, true), (Slots{{0, 1},
                                                          {1, 1},
                                                          {2, 1},
                                                          {3, 1},
                                                          {4, 1},
                                                          {5, 1},
                                                          {6, 1},
                                                          {7, 1},
                                                          {8, 1},
                                                          {9, 1},
                                                          {9, 1},
                                                          {10, 1},
                                                          {11, 3}}));
  // Packed widths follow ValueWidth: 6 bytes for 8 characters and 12 for 16, so the offsets run 2,
  // 2+6=8, 8+12=20.
  EXPECT_EQ(Of("read_tag_descriptor_date", 1, true),
            (Slots{{0, 1}, {1, 1}, {2, 6}, {8, 12}, {20, 3}}));
  EXPECT_EQ(Of("read_message", 1, true), (Slots{{0, 1}, {1, 1}, {2, 24}}));
  EXPECT_EQ(Of("read_index_parameter", 3, false), (Slots{{0, 1}, {1, 1}}));
  EXPECT_EQ(Of("write_index_parameter", 4, false), (Slots{{0, 1}, {1, 1}, {2, 2}}));
  // The same command and transaction give a different layout once this value changes, so the value
  // must be set before Of is called.
  host.kernel->SetValue("Lin2index", 212);
  EXPECT_EQ(Of("write_index_parameter", 2, false), (Slots{{0, 2}, {2, 4}, {6, 4}}));
}

// The index value picks the parameter whose type sets the width of the second field. When no
// parameter is selected, the whole layout is unknown rather than just that field.
TEST_F(Layout, TheSelectedParameterSetsTheWidthOfTheIndexedField) {
  const struct {
    int index;
    std::optional<Slots> request;
  } cases[] = {
      {55, Slots{{0, 2}, {2, 1}}},    // parLinearisation, ENUMERATED
      {85, Slots{{0, 2}, {2, 4}}},    // parAbsMaxMessDist, FLOAT
      {371, Slots{{0, 2}, {2, 12}}},  // parTagNumber, 16 packed characters
      {0, Slots{{0, 2}, {2, 2}}},     // parOperationCode
      {1, std::nullopt},              // no parameter: the layout is unknown
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    host.kernel->SetValue("variable_array_index", c.index);
    EXPECT_EQ(Of("write_index_parameter", 1, false), c.request);
  }
}

// 0xF0 and 0x0F do not overlap, so both share byte 0. 0xC0 overlaps bits already used and opens
// byte 1. A zero mask takes byte 2 on its own, so the 0x01 after it starts byte 3.
TEST_F(Layout, OverlappingMasksStartANewByte) {
  auto list = host.factory->CreateDataItemList();
  for (std::int32_t mask : {0xF0, 0x0F, 0xC0, 0, 0x01}) {
    auto item = host.factory->CreateDataItem();
    item->SetItemType(host::item_type::kConstant);
    item->SetMask(mask);
    list->Add(item, 0, 0);
  }
  auto slots = refhost::FieldLayout(*list, *host.kernel);
  ASSERT_TRUE(slots);
  std::vector<std::size_t> offsets;
  for (const auto& s : *slots) offsets.push_back(s.offset);
  EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 0, 1, 2, 3}));
}

}  // namespace
}  // namespace gnx::testing
