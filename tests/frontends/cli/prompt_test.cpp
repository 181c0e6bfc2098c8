// A method's prompts asked of a person: at a real terminal through the ddhost
// program, and the answers the prompt understands.
#include "frontends/cli/prompt.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/cli/ddhost_app.h"
#include "tests/support/ddhost_binary.h"
#include "tests/support/ddhost_runner.h"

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

// Without a terminal no one answers: a method that asks does not start, and
// nothing reaches the device.
TEST(Prompt, WithoutATerminalAMethodThatAsksNeedsItsAnswers) {
  char dir[] = "/tmp/ddhost-prompt.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string capture = std::string(dir) + "/run.pcap";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--capture", capture, "run", "Restart_Device"},
           {"--json", "--capture", capture, "run", "Restart_Device"},
           {"--offline", "run", "Reset_Config_changed_Flag"},
       }) {
    const auto p = testing::RunDdhostBinary(args);
    EXPECT_EQ(p.code, 2) << args[1] << ": " << p.out;
    EXPECT_NE(p.err.find("this method asks questions: give --answer yes|abort"), std::string::npos)
        << p.err;
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    EXPECT_TRUE(p.out.empty()) << p.out;
    EXPECT_FALSE(std::filesystem::exists(capture)) << "something was sent";
  }
  // Answered, it runs: the restart is sent.
  const auto yes = testing::RunDdhostBinary({"--json", "run", "Restart_Device", "--answer", "yes"});
  ASSERT_EQ(yes.code, 0) << yes.err;
  EXPECT_NE(yes.out.find("\"fn\": \"SendCommand\""), std::string::npos) << yes.out;
  // --json at a terminal asks no one either: its output is for a program.
  std::ostringstream out, err;
  EXPECT_EQ(RunDdhost({"--json", "run", "Restart_Device"}, out, err, GNX_DDHOST_PATH, true), 2)
      << err.str();
  std::filesystem::remove_all(dir);
}

// Every method of the description: those that ask (seen in a run answered
// abort) do not start without answers and send nothing; the others run as
// they run whatever the answers.
TEST(Prompt, EveryMethodThatAsksAndNoOtherNeedsAnswersWithoutATerminal) {
  const auto registry = testing::Ddhost({"--json", "registry", "method"}).Json()["method"];
  ASSERT_GT(registry.size(), 10u);
  const std::string capture = std::filesystem::temp_directory_path() / "ddhost-every-method.pcap";
  std::size_t asking = 0;
  for (const auto& entry : registry) {
    const auto name =
        entry.is_string() ? entry.get<std::string>() : entry["name"].get<std::string>();
    const auto answered = testing::Ddhost({"--json", "run", name, "--answer", "abort"});
    ASSERT_NE(answered.code, 2) << name << ": " << answered.err;
    const auto calls = answered.Json()["calls"];
    const bool asks = std::any_of(calls.begin(), calls.end(),
                                  [](const auto& c) { return c["fn"] == "Acknowledge"; });
    std::filesystem::remove(capture);
    const auto bare = testing::Ddhost({"--json", "--capture", capture, "run", name});
    if (asks) {
      ++asking;
      EXPECT_EQ(bare.code, 2) << name;
      EXPECT_FALSE(std::filesystem::exists(capture)) << name << ": something was sent";
    } else {
      ASSERT_NE(bare.code, 2) << name << ": " << bare.err;
      EXPECT_EQ(bare.Json()["calls"], calls) << name;
    }
  }
  std::filesystem::remove(capture);
  EXPECT_EQ(asking, 2u);  // the restart and the reset of the configuration-changed flag
}

}  // namespace
}  // namespace gnx::tools
