/*
 * Builds a progress callback that redraws one terminal line, and checks whether standard error is
 * a terminal.
 */
#include "tools/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace gnx::tools {

namespace {
constexpr std::size_t kWidth = 30;
constexpr std::size_t kMostName = 40;
}  // namespace

refhost::HostSession::Progress ProgressBar(std::ostream& out) {
  return [&out](std::size_t done, std::size_t total, const std::string& what) {
    if (total == 0) return;
    // Filled cells scale with done/total: 12 of 232 gives 12*30/232 = 1 cell, and done at or past
    // total fills all 30.
    const std::size_t filled = done >= total ? kWidth : done * kWidth / total;
    std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, '-') + "] " +
                       std::to_string(done) + "/" + std::to_string(total) + " " +
                       what.substr(0, kMostName);
    // Padding the name to 40 characters overwrites the tail of a longer name drawn before.
    line += std::string(kMostName - std::min(what.size(), kMostName), ' ');
    out << line;
    if (done >= total) out << '\n';
    out.flush();
  };
}

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

}  // namespace gnx::tools
