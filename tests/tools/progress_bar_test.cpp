/*
 * Checks that the progress bar draws nothing without a total and otherwise rewrites one
 * carriage-return line: a 30-cell bar, the count, and the name padded or cut to 40 characters,
 * ending with a newline once done; 1 of 4 gives 30/4 = 7.5 cells, drawn as 7.
 */
#include "tools/progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gnx::tools {
namespace {

TEST(ProgressBar, RewritesOneLineAndEndsItWhenDone) {
  std::ostringstream out;
  auto bar = ProgressBar(out);
  bar(0, 0, "nothing to do");  // no total: nothing drawn
  EXPECT_EQ(out.str(), "");
  bar(1, 4, "tag");
  EXPECT_EQ(out.str(), "\r[#######-----------------------] 1/4 tag" + std::string(37, ' '));
  out.str("");
  bar(4, 4, "");
  EXPECT_EQ(out.str(), "\r[##############################] 4/4 " + std::string(40, ' ') + "\n");
  out.str("");
  bar(2, 4, std::string(60, 'x'));  // long names are cut
  EXPECT_EQ(out.str(), "\r[###############---------------] 2/4 " + std::string(40, 'x'));
}

}  // namespace
}  // namespace gnx::tools
