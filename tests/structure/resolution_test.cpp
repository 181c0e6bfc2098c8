/*
 * Resolves array elements and collection members through the reference host's kernel and checks
 * each result as "name/kind" text, with "nothing" for a null handle. GetArray and GetCollection
 * build an item reference with common::MakeRef and the host's factory, then ask the kernel for the
 * definition. Element and Member resolve one index or member name on that definition. The tests
 * cover lookup by declared index rather than position, exact member names, two members sharing a
 * target, and chained walks through nested collections and arrays.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/build_context.h"
#include "refhost/ref_host.h"

namespace gnx::testing {
namespace {

namespace k = host::kind;

// Resolution of array elements and collection members through the reference
// host's kernel, on the definitions the description builds.
class Resolution : public ::testing::Test {
 protected:
  // Each test gets its own reference host, since gtest creates the fixture anew per test.
  refhost::RefHost host;
  // Dereferences the host's kernel pointer so helpers can call it directly.
  refhost::RefKernel& kernel() { return *host.kernel; }

  // Looks the array up by name and kind through a freshly made reference.
  host::Ptr<host::ArrayDef> GetArray(const std::string& name) {
    return kernel().GetArray(common::MakeRef(*host.factory, name, k::kArray));
  }
  host::Ptr<host::CollectionDef> GetCollection(const std::string& name) {
    return kernel().GetCollection(common::MakeRef(*host.factory, name, k::kCollection));
  }
  // Resolves in two steps, first the array definition, then the element with `index`.
  host::Ptr<host::ItemHandle> Element(const std::string& array, int index) {
    return kernel().ResolveArrayElement(GetArray(array), index);
  }
  // Same two steps for a collection and a member name.
  host::Ptr<host::ItemHandle> Member(const std::string& collection, const std::string& member) {
    return kernel().ResolveMember(GetCollection(collection), member);
  }
  // "name/kind" of a resolved handle, or "nothing".
  static std::string Named(const host::Ptr<host::ItemHandle>& handle) {
    // A null handle gives "nothing", so failed lookups compare as text instead of being
    // dereferenced.
    if (!handle) return "nothing";
    // The kind is printed as its integer value.
    return handle->Ref()->Name() + "/" + std::to_string(handle->Ref()->GetKind());
  }
};

TEST_F(Resolution, ThePrimaryVariableIsReachedThroughDynamicVariables) {
  // Only index 1 of this array resolves; 0 and 2 give nothing below.
  auto pv = Element("dynamic_variables", 1);
  ASSERT_EQ(Named(pv), "var_collection_level_1/9");
  auto level = pv->AsCollection();
  // ASSERT before calling ResolveMember on level.
  ASSERT_NE(level, nullptr);
  auto value = kernel().ResolveMember(level, "DIGITAL_VALUE");
  EXPECT_EQ(Named(value), "parMeasuredValue/0");
  // ASSERT before dereferencing value for AsVariable.
  ASSERT_NE(value, nullptr);
  EXPECT_NE(value->AsVariable(), nullptr);
  EXPECT_EQ(Named(kernel().ResolveMember(level, "DIGITAL_UNITS")), "parCustomerUnit/0");
  EXPECT_EQ(Named(kernel().ResolveMember(level, "ANALOG_VALUE")), "parCurrentOutput/0");
  EXPECT_EQ(Named(kernel().ResolveMember(level, "PERCENT_RANGE")), "percent_range/0");

  EXPECT_EQ(Named(Element("dynamic_variables", 0)), "nothing");
  EXPECT_EQ(Named(Element("dynamic_variables", 2)), "nothing");
  // Member names match case-sensitively, so the lowercase form finds nothing.
  EXPECT_EQ(Named(kernel().ResolveMember(level, "digital_value")), "nothing");
  // "PV" is not a member name here, so it finds nothing.
  EXPECT_EQ(Named(kernel().ResolveMember(level, "PV")), "nothing");
}

// Lookup uses each element's declared index: index 965 resolves while 1 does not, and an unlisted
// index between two listed ones gives nothing.
TEST_F(Resolution, ElementsAreFoundByTheirIndexNotTheirPosition) {
  const struct {
    const char* array;
    int index;
    const char* expected;
  } cases[] = {
      {"variable_array_val", 55, "parLinearisation/0"},
      {"variable_array_val", 0, "parOperationCode/0"},
      {"variable_array_val", 59, "parMeasuredValue/0"},
      {"variable_array_val", 965, "parDetectionWindow/0"},
      {"variable_array_val", 1, "nothing"},
      {"variable_array_val", 151, "nothing"},  // between 150 and 152
      {"variable_array_val", 39, "nothing"},
      {"variable_array_unit", 60, "parDistanceUnit/0"},
      {"variable_array_unit", 39, "nul_unit/0"},
      {"variable_array_unit", 736, "nothing"},
      {"XValue_00_00_com", 243, "LEInputLevelManual_1_31/0"},
      {"XValue_00_00_com", 212, "LEInputLevelManual_1_0/0"},
      {"XValue_00_00_com", 211, "nothing"},
      {"XValue_00_00_com", 244, "nothing"},
      {"XValue_00_00_com", 0, "nothing"},
      {"YValue_00_00_com", 230, "LE_InputVolume_1_18/0"},
      {"XValue_00_00", 31, "LEInputLevelManual_1_31/0"},
      {"XValue_00_00", 32, "nothing"},
      {"YValue_00_00", 0, "LE_InputVolume_1_0/0"},
      {"format_table", 88, "format/0"},
      {"format_table", 89, "format/0"},
      {"format_table", 1, "nothing"},
      {"format_table", 2, "nothing"},
      {"hart_var", 1, "device_id/0"},
      {"hart_var", 0, "nothing"},
  };
  for (const auto& c : cases) {
    // The message prints the failing lookup as array[index].
    EXPECT_EQ(Named(Element(c.array, c.index)), c.expected) << c.array << "[" << c.index << "]";
  }
}

// Member names must match exactly: a change in case or an empty name finds nothing.
TEST_F(Resolution, MembersAreFoundByTheirExactName) {
  EXPECT_EQ(Named(Member("DTMData", "TAG")), "tag/0");
  EXPECT_EQ(Named(Member("DTMData", "ADDRESSNr")), "polling_address/0");
  EXPECT_EQ(Named(Member("DTMData", "tag")), "nothing");
  EXPECT_EQ(Named(Member("DTMData", "ADDRESSNR")), "nothing");
  EXPECT_EQ(Named(Member("DTMData", "")), "nothing");
  EXPECT_EQ(Named(Member("meas_val_unit", "Units")), "parCustomerUnit/0");
  EXPECT_EQ(Named(Member("col_Linearisation", "Linearisation")), "parLinearisation/0");
}

// Different member names of one collection may resolve to the same item.
TEST_F(Resolution, TwoMembersMayLeadToTheSameItem) {
  const struct {
    const char* collection;
    const char* first;
    const char* second;
    const char* target;
  } cases[] = {
      {"LinearisationVariables_00_00", "DDLin_StatusCB", "DDLin_Availability",
       "StatusCallback_StdLin/0"},
      {"var_collection_level_1", "DIGITAL_UNITS", "RANGE_UNITS", "parCustomerUnit/0"},
      {"var_collection_level_1", "UPPER_RANGE_VALUE", "LOWER_RANGE_VALUE", "dummy_float/0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Named(Member(c.collection, c.first)), c.target) << c.first;
    EXPECT_EQ(Named(Member(c.collection, c.second)), c.target) << c.second;
  }
  // A further member of the same collection resolves elsewhere, so the shared target is not a
  // fallback returned for every name.
  EXPECT_EQ(Named(Member("LinearisationVariables_00_00", "DDLin_TableDisplayType")),
            "TableDisplayType/0");
}

// Walks nested collections from each top-level linearisation collection down to menus, methods,
// array elements and variables.
TEST_F(Resolution, TheLinearisationTreeLeadsToItsMenuMethodsTablesAndVariables) {
  auto menu_group = Member("LinearisationMenus", "DDLin_00");
  // ASSERT on the name also guarantees a non-null handle before AsCollection is used.
  ASSERT_EQ(Named(menu_group), "LinMenu_00/9");
  EXPECT_EQ(Named(kernel().ResolveMember(menu_group->AsCollection(), "DDLin_00")),
            "LinMenu_00_00/2");

  auto methods = Member("LinearisationMethods", "DDLin_00");
  ASSERT_EQ(Named(methods), "LinearisationMethods_00/9");
  auto methods_00 = kernel().ResolveMember(methods->AsCollection(), "DDLin_00");
  ASSERT_EQ(Named(methods_00), "LinearisationMethods_00_00/9");
  EXPECT_EQ(Named(kernel().ResolveMember(methods_00->AsCollection(), "DDLin_WriteTable")),
            "WriteTableToDevice_StdLin/4");
  EXPECT_EQ(Named(kernel().ResolveMember(methods_00->AsCollection(), "DDLin_ReadTable")),
            "ReadTableFromDevice_StdLin/4");

  auto tables = Member("LinearisationTables", "DDLin_00");
  ASSERT_EQ(Named(tables), "LinearisationArray_00/9");
  auto x = kernel().ResolveMember(tables->AsCollection(), "DDLin_XValArr_00");
  ASSERT_EQ(Named(x), "XValue_00_00/8");
  // Index 5 gives _1_5, in line with index 31 giving _1_31 in the element cases.
  EXPECT_EQ(Named(kernel().ResolveArrayElement(x->AsArray(), 5)), "LEInputLevelManual_1_5/0");
  auto y = kernel().ResolveMember(tables->AsCollection(), "DDLin_YValArr_00");
  ASSERT_EQ(Named(y), "YValue_00_00/8");
  EXPECT_EQ(Named(kernel().ResolveArrayElement(y->AsArray(), 5)), "LE_InputVolume_1_5/0");

  auto variables = Member("LinearisationVariables", "DDLin_00");
  ASSERT_EQ(Named(variables), "LinearisationVariables_00/9");
  auto variables_00 = kernel().ResolveMember(variables->AsCollection(), "DDLin_00");
  ASSERT_EQ(Named(variables_00), "LinearisationVariables_00_00/9");
  EXPECT_EQ(Named(kernel().ResolveMember(variables_00->AsCollection(), "DD_Tag")),
            "parTagNumber/0");
}

}  // namespace
}  // namespace gnx::testing
