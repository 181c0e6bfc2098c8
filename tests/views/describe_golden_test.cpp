// The whole description as a host receives it, against the reviewed golden
// file: one changed text, format, limit or order anywhere fails here. After an
// intended change, scripts/update_golden.sh writes the file afresh and
// `git diff tests/golden` shows the reviewer exactly what changed.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ddhost_binary.h"

namespace gnx::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The one machine-dependent value: where the server runs from.
std::string WithoutServerPath(const std::string& json) {
  static const std::regex path(R"re(("ServerPath": ")[^"]*")re");
  return std::regex_replace(json, path, "$1<build directory>\"");
}

// The differing lines, with their line numbers, up to `most` of them.
std::string Differences(const std::vector<std::string>& golden,
                        const std::vector<std::string>& actual, int most) {
  std::ostringstream out;
  int shown = 0;
  const auto n = std::max(golden.size(), actual.size());
  for (std::size_t i = 0; i < n && shown < most; ++i) {
    const auto* g = i < golden.size() ? &golden[i] : nullptr;
    const auto* a = i < actual.size() ? &actual[i] : nullptr;
    if (g != nullptr && a != nullptr && *g == *a) continue;
    out << "line " << i + 1 << ":\n  golden: " << (g ? *g : "(none)")
        << "\n  now:    " << (a ? *a : "(none)") << "\n";
    ++shown;
  }
  return out.str();
}

TEST(DescribeGolden, EveryItemIsExactlyAsReviewed) {
  const auto golden = Slurp(std::string(GNX_SOURCE_DIR) + "/tests/golden/describe.json");
  ASSERT_FALSE(golden.empty()) << "tests/golden/describe.json is missing";
  const auto p = RunDdhostBinary({"--json", "describe"});
  ASSERT_EQ(p.code, 0) << p.err;
  const auto actual = WithoutServerPath(p.out);
  if (actual == golden) return;
  ADD_FAILURE() << "ddhost --json describe differs from tests/golden/describe.json.\n"
                << Differences(Lines(golden), Lines(actual), 40)
                << "If the change is intended, run scripts/update_golden.sh and review "
                   "git diff tests/golden.";
}

}  // namespace
}  // namespace gnx::testing
