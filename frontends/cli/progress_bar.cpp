/*
 * Builds the progress callback a HostSession calls. Each call redraws one terminal line made of
 * the phase word, a bar, the count and the item name, fitted to the width. Helpers tell whether
 * standard error is a terminal and how wide it is. Every width counts UTF-8 characters, not bytes.
 */
#include "frontends/cli/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "refhost/host_words.h"

namespace gnx::tools {

namespace {
constexpr std::size_t kMostBar = 30, kLeastBar = 5;
constexpr std::size_t kLeastColumns = 20, kDefaultColumns = 80;

// The number of characters a UTF-8 text shows.
std::size_t Shown(const std::string& s) {
  // Counts every byte that is not a continuation byte (10xxxxxx), so a two-byte "é" counts as one.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `most` characters of a UTF-8 text.
std::string Cut(const std::string& s, std::size_t most) {
  std::size_t shown = 0, i = 0;
  for (; i < s.size(); ++i) {
    // Stops at the lead byte of character most+1, so the cut never splits a character; e.g. most 2
    // on "abc" stops at i 2 and gives "ab".
    if ((s[i] & 0xC0) != 0x80 && shown++ == most) break;
  }
  return s.substr(0, i);
}
}  // namespace

refhost::HostSession::Progress ProgressBar(std::ostream& out, const std::string& language,
                                           std::size_t columns) {
  // One column is kept free so that a full line never wraps; fewer than 20 columns are taken as
  // 20.
  const std::size_t width = std::max(columns, kLeastColumns) - 1;
  return [&out, language, width](refhost::Word phase, std::size_t done, std::size_t total,
                                 const std::string& what) {
    // A total of zero draws nothing, which also keeps the division below from dividing by zero.
    if (total == 0) return;
    const std::string head = refhost::Say(phase, language) + " ";
    const std::string count =
        std::string(" ").append(std::to_string(done)).append("/").append(std::to_string(total)) +
        " ";
    const std::size_t fixed = Shown(head) + count.size() + 2;
    const std::size_t bar =
        std::clamp<std::size_t>(width > fixed ? (width - fixed) / 2 : 0, kLeastBar, kMostBar);
    // E.g. 12 of 232 with a bar of 30 fills 12*30/232 = 1 mark.
    const std::size_t filled = done >= total ? bar : done * bar / total;
    std::string line =
        head + "[" + std::string(filled, '#') + std::string(bar - filled, '-') + "]" + count;
    const std::size_t room = width > Shown(line) ? width - Shown(line) : 0;
    const std::string name = Cut(what, room);
    // The whole line is cut again, since head, bar and count alone can exceed a narrow width.
    line = Cut(line + name, width);
    // The carriage return and the trailing spaces overwrite whatever a longer earlier line left.
    out << '\r' << line << std::string(width - Shown(line), ' ');
    if (done >= total) out << '\n';
    out.flush();
  };
}

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

std::size_t TerminalColumns() {
  winsize size{};
  // Asks the terminal on standard error; a width of zero falls through to $COLUMNS.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* env = std::getenv("COLUMNS")) {
    const long n = std::strtol(env, nullptr, 10);
    if (n > 0) return static_cast<std::size_t>(n);
  }
  return kDefaultColumns;
}

}  // namespace gnx::tools
