/*
 * Checks the progress callback that ProgressBar returns for a stream, a language and a terminal
 * width. Each call redraws one line that starts with '\r' and fills the width minus one column,
 * with the phase name in the chosen language, a bar, the count and the item name. A call with a
 * total of zero draws nothing, and a call where the count reaches the total ends the line.
 */
#include "frontends/cli/progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gnx::tools {
namespace {

using refhost::Word;

TEST(ProgressBar, RewritesOneLineNamesItsPhaseAndEndsWhenDone) {
  std::ostringstream out;
  auto bar = ProgressBar(out, "en", 80);
  bar(Word::kPhaseUpload, 0, 0, "nothing to do");  // no total: nothing drawn
  EXPECT_EQ(out.str(), "");
  bar(Word::kPhaseUpload, 1, 4, "tag");
  const std::string line = out.str();
  // The bar has 30 cells, and 1 of 4 fills 7 of them (7.5 rounded down), leaving 23 dashes.
  EXPECT_EQ(line.rfind("\rupload [#######-----------------------] 1/4 tag", 0), 0u) << line;
  EXPECT_EQ(line.size(), 1u + 79u);  // the whole width but the last column
  out.str("");
  bar(Word::kPhaseDownload, 4, 4, "");
  EXPECT_EQ(out.str().rfind("\rdownload [##############################] 4/4 ", 0), 0u);
  EXPECT_EQ(out.str().back(), '\n');
}

TEST(ProgressBar, FitsNarrowTerminalsAndTheChosenLanguage) {
  for (std::size_t columns : {20u, 40u, 60u}) {
    std::ostringstream out;
    // A name 200 characters long has to be cut, so that even 20 columns hold the whole line.
    ProgressBar(out, "de", columns)(Word::kPhaseTable, 2, 32, std::string(200, 'x'));
    const auto line = out.str();
    EXPECT_EQ(line.size(), columns) << line;  // '\r' and columns - 1 characters
    EXPECT_EQ(line.rfind("\rTabelle [", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace gnx::tools
