/*
 * Unit tests of shared routines against the reference host. They cover the text of reference
 * errors, picking one language's segment from a multilingual text, and clearing a variable's or
 * method's class flags and handling. They also cover registering a variable, and numeric
 * comparison and conversion of host::VarValue. The routine tests clear the host trace before
 * calling and compare the traced calls with ids removed, so the order of calls is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/multilingual.h"
#include "common/reference_text.h"
#include "common/shared_routines.h"
#include "refhost/ref_host.h"
#include "refhost/ref_menu.h"
#include "refhost/ref_variable.h"
#include "tests/support/trace_match.h"

namespace gnx::common {
namespace {

TEST(ReferenceText, PositionIsRightAlignedInFourAndThreeColumns) {
  // The line is right-aligned in four columns and the column in three, and wider numbers widen the
  // text instead of being cut. 694 and 94 give " 694, 94", 7 and 1 give "   7,  1", and 12345 and
  // 1234 give "12345,1234".
  const struct {
    const char* path;
    int line, column;
    std::string_view message;
    const char* expected;
  } cases[] = {
      {"00\\\\02\\\\0501\\\\UNIV5.DDL", 694, 94, kEvaluatesToNothing,
       "00\\\\02\\\\0501\\\\UNIV5.DDL: 694, 94: reference evaluates to Nothing"},
      {"00\\\\02\\\\0501\\\\UNIV5.DDL", 694, 131, kEvaluatesToNothing,
       "00\\\\02\\\\0501\\\\UNIV5.DDL: 694,131: reference evaluates to Nothing"},
      {"5D\\\\4A\\\\0401\\\\Krt60x010400.ddl", 6949, 39, kEvaluatesToNothing,
       "5D\\\\4A\\\\0401\\\\Krt60x010400.ddl:6949, 39: reference evaluates to Nothing"},
      {"5D/4A/0401/KrtMenu60x010400.dd", 727, 18, kEvaluatesToNothing,
       "5D/4A/0401/KrtMenu60x010400.dd: 727, 18: reference evaluates to Nothing"},
      {"x.ddl", 7, 1, kMustEvaluateToVariable,
       "x.ddl:   7,  1: reference must evaluate to variable"},
      {"x.ddl", 12345, 1234, kEvaluatesToNothing,
       "x.ddl:12345,1234: reference evaluates to Nothing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReferenceErrorText(c.path, c.line, c.column, c.message), c.expected);
  }
  // The doubled backslashes of the paths are two characters each.
  EXPECT_EQ(std::string("00\\\\02").size(), 6u);
}

TEST(Multilingual, SegmentsAreSplitAtTagsAndUntaggedTextIsEnglish) {
  // Text before the first tag is English. A language without a segment gets English, and a text
  // without English gives its first segment.
  const struct {
    const char* text;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-", "en", "Distributor"},
      {"Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-", "de", "Vertreiber"},
      {"Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-", "kt", "dhisutoribyu-ta-"},
      {"|en|linear|de|linear|fr|Linéaire|es|lineal|it|Lineare|nl|lineair", "nl", "lineair"},
      {"|en|distance\r\nunit|de|Distanz\r\nEinheit", "de", "Distanz\r\nEinheit"},
      {"Restart Device", "fr", "Restart Device"},  // English only: English for every language
      {"|de|nur Deutsch", "en", "nur Deutsch"},    // no English: the first segment
      {" padded |de| blanks ", "de", " blanks "},  // blanks belong to the segment
      {"", "en", ""},
      {"a|b|c", "en", "a|b|c"},  // bars that are no tags
  };
  for (const auto& c : cases) EXPECT_EQ(SegmentFor(c.text, c.lang), c.expected) << c.text;
  // A text that starts with a tag yields no empty untagged segment, so "|en|a|de|b" splits into
  // two.
  auto segments = SplitSegments("|en|a|de|b");
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[1].language, "de");
}

TEST(SharedRoutines, ClearsRunInAscendingBitOrderAndLeaveNothingSet) {
  refhost::RefHost host;
  BuildContext ctx{host.kernel, host.componentModel, *host.factory};
  auto var = std::dynamic_pointer_cast<refhost::RefVariableDef>(host.NewVariable("tag"));
  // Class bits 0, 7 and 12 are on and both handling entries are true before clearing.
  for (int bit : {0, 7, 12}) var->classes->on.insert(bit);
  var->handling = {{0, true}, {1, true}};
  host.trace->Clear();
  ClearVariableClasses(ctx, *var);
  ClearHandling(ctx, *var);
  EXPECT_TRUE(var->classes->on.empty());
  EXPECT_FALSE(var->handling[0] || var->handling[1]);
  // Every bit from 0 up to the highest set one, 12, is written false in ascending order, not only
  // the bits that were on. The handling entries are then cleared, entry 0 before entry 1.
  std::vector<std::string> expected = {"VariableDef.Class()"};
  for (int n = 0; n <= 12; ++n)
    expected.push_back("FlagSet.SetFlag(" + std::to_string(n) + ", false)");
  expected.push_back("VariableDef.SetHandling(0, false)");
  expected.push_back("VariableDef.SetHandling(1, false)");
  std::vector<std::string> lines;
  // WithoutIds strips object ids from the trace lines so the expected texts can be fixed.
  for (const auto& l : testing::TraceLines(*host.trace)) lines.push_back(testing::WithoutIds(l));
  EXPECT_EQ(lines, expected);

  auto method = std::dynamic_pointer_cast<refhost::RefMethodDef>(host.NewMethod("Restart_Device"));
  method->classes->on = {3, 9, 10};
  ClearMethodClasses(ctx, *method);
  EXPECT_TRUE(method->classes->on.empty());
  // With 10 as the highest set bit, every bit from 0 through 10 is written.
  EXPECT_EQ(method->classes->written, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(SharedRoutines, RegisterVariableRegistersOneNameOfKindZero) {
  // The registry starts empty here, so the one handle expected afterwards is the one
  // RegisterVariable adds.
  refhost::RefHost host({.registerItems = false});
  RegisterVariable(*host.factory, *host.componentModel, "tag");
  ASSERT_EQ(host.items->handles.size(), 1u);
  // TargetOf gives the registered (name, kind) pair.
  EXPECT_EQ(refhost::TargetOf(host.items->handles[0]->ref), std::make_pair(std::string("tag"), 0));
  EXPECT_NE(host.items->handles[0]->AsVariable(), nullptr);
}

TEST(VarValue, ComparesNumerically) {
  // Integers and reals compare by number. Text is parsed with leading blanks allowed, and
  // unparsable text counts as 0.
  EXPECT_TRUE(host::VarValue(658).Equals(658.0));
  EXPECT_TRUE(host::VarValue(658.0).Equals(658));
  EXPECT_TRUE(host::VarValue(2).GreaterThan(1));
  EXPECT_FALSE(host::VarValue(1).GreaterThan(1));  // strict
  EXPECT_TRUE(host::VarValue(" 12").Equals(12));
  EXPECT_TRUE(host::VarValue("abc").Equals(0));
  // Conversion truncates toward zero: -2.9 gives -2.
  EXPECT_EQ(host::VarValue(-2.9).AsInteger(), -2);
  EXPECT_EQ(host::VarValue(0.1).AsText(), "0.1");
}

TEST(VarValue, RealsOutsideTheIntegerRangeSaturate) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  // Reals beyond the int64 range clamp to the nearer limit, including exactly 2^63 and -2^63, and
  // NaN converts to 0.
  EXPECT_EQ(host::VarValue(1e30).AsInteger(), kMax);
  EXPECT_EQ(host::VarValue("-1e30").AsInteger(), kMin);
  EXPECT_EQ(host::VarValue(9223372036854775808.0).AsInteger(), kMax);
  EXPECT_EQ(host::VarValue(-9223372036854775808.0).AsInteger(), kMin);
  EXPECT_EQ(host::VarValue(std::numeric_limits<double>::quiet_NaN()).AsInteger(), 0);
}

}  // namespace
}  // namespace gnx::common
