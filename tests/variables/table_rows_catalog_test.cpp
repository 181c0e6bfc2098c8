// With the description's own tables, the variables that draw on them show the
// tables' texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"

namespace gnx::variables {
namespace {

std::vector<std::pair<std::int64_t, std::string>> Entries(refhost::RefHost& host,
                                                          const std::string& name) {
  auto def = host.NewVariable(name);
  host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, def);
  auto& type = dynamic_cast<refhost::RefVarType&>(*def->Type());
  std::vector<std::pair<std::int64_t, std::string>> out;
  for (const auto& [value, entry] : type.enumValues) out.emplace_back(value, entry->Description());
  for (const auto& [mask, entry] : type.bitEnumValues) out.emplace_back(mask, entry->Description());
  return out;
}

TEST(TableRowsFromTheCatalog, VariablesShowTheTablesTexts) {
  refhost::RefHost host;
  const auto write_protect = Entries(host, "write_protect");
  ASSERT_EQ(write_protect.size(), 6u);
  EXPECT_EQ(write_protect[0].second, "No|fr|Non|de|Nein|kt|.b.No.e.");
  EXPECT_EQ(write_protect[1].second, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.");
  EXPECT_EQ(write_protect[5].second, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru");

  const auto signaling = Entries(host, "physical_signaling_code");
  ASSERT_EQ(signaling.size(), 3u);
  EXPECT_EQ(signaling[2].second, "RS-485|fr|RS 485|kt|.b.RS-485.e.");

  const auto distributors = Entries(host, "private_label_distributor");
  ASSERT_EQ(distributors.size(), 79u);
  EXPECT_EQ(distributors[74].first, 100);
  EXPECT_EQ(distributors[75].second, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai");

  const auto transfer = Entries(host, "output_transfer_function");
  ASSERT_EQ(transfer.size(), 6u);
  EXPECT_EQ(transfer[0].second, "Linear|fr|Linéaire|de|Linear|kt|rinia");

  const auto flags = Entries(host, "device_flags");
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_EQ(flags[2].second,
            "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi "
            "debaisu");
}

}  // namespace
}  // namespace gnx::variables
