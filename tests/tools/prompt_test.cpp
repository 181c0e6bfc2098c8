// A method's prompts asked of a person: at a real terminal through the ddhost
// program, and the answers the prompt understands.
#include "tools/prompt.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

namespace gnx::tools {
namespace {

using refhost::PromptAnswer;

TEST(Prompt, TakesYesAbortAndTheWordsOfTheLanguageAndAsksAgainOtherwise) {
  const struct {
    const char* language;
    const char* typed;
    PromptAnswer answer;
    int asked;  // how often the choices were shown
  } cases[] = {
      {"en", "\n", PromptAnswer::kYes, 1},      {"en", "yes\n", PromptAnswer::kYes, 1},
      {"en", " A \n", PromptAnswer::kAbort, 1}, {"de", "j\n", PromptAnswer::kYes, 1},
      {"fr", "o\n", PromptAnswer::kYes, 1},     {"en", "maybe\nabort\n", PromptAnswer::kAbort, 2},
      {"en", "", PromptAnswer::kAbort, 1},  // the input ended
  };
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    std::ostringstream out;
    const auto answer = AskAtTerminal(out, c.language, in)("|en|Go on?|de|Weiter?");
    EXPECT_EQ(answer, c.answer) << c.language << " '" << c.typed << "'";
    std::size_t shown = 0;
    for (auto at = out.str().find(" / ["); at != std::string::npos;
         at = out.str().find(" / [", at + 1)) {
      ++shown;
    }
    EXPECT_EQ(shown, static_cast<std::size_t>(c.asked)) << out.str();
  }
}

// ddhost on a terminal asks the prompt and aborts the run when told to.
TEST(Prompt, AtATerminalThePersonAnswers) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) GTEST_SKIP() << "no pseudo-terminal here: " << std::strerror(errno);
  if (pid == 0) {
    execl(GNX_DDHOST_PATH, "ddhost", "run", "Restart_Device", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  char buffer[4096];
  bool answered = false;
  for (int reads = 0; reads < 10000; ++reads) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // the program ended (EIO on a closed terminal)
    seen.append(buffer, static_cast<std::size_t>(n));
    if (!answered && seen.find("[a]bort: ") != std::string::npos) {
      ASSERT_EQ(write(master, "a\n", 2), 2);
      answered = true;
    }
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << seen;  // aborted
  EXPECT_TRUE(answered) << seen;
  EXPECT_NE(seen.find("Device will be restarted"), std::string::npos) << seen;
  EXPECT_NE(seen.find("aborted: true"), std::string::npos) << seen;
}

}  // namespace
}  // namespace gnx::tools
