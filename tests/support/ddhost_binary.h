// Runs the ddhost program itself, as a user's shell does: arguments in,
// standard output, standard error and the exit code out.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace gnx::testing {

struct Program {
  int code = -1;
  std::string out, err;
  nlohmann::ordered_json Json() const { return nlohmann::ordered_json::parse(out); }
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A ddhost process started and not yet waited for; Finish() waits for it
// and gives what it printed.
class Started {
 public:
  // `program` runs with `args` (argv[0] included); `input` goes to its
  // standard input (not a terminal); `env` ("NAME=VALUE") comes on top of
  // this process's environment.
  Started(const std::string& program, std::vector<std::string> args, const std::string& input,
          std::vector<std::string> env = {}) {
    char dir[] = "/tmp/ddhost-test.XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    dir_ = dir;
    std::ofstream(In()) << input;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, In().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, Out().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, Err().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto overridden = [&env](std::string_view entry) {
      return std::any_of(env.begin(), env.end(), [entry](const std::string& v) {
        return entry.substr(0, entry.find('=') + 1) == v.substr(0, v.find('=') + 1);
      });
    };
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
      if (!overridden(*e)) envp.push_back(*e);
    }
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&files);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  ~Started() { Finish(); }

  pid_t Pid() const { return pid_; }
  // Waits for the exit; the exit code (128 + the signal for a signal).
  Program Finish() {
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = 0;
      result_.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      result_.out = Slurp(Out());
      result_.err = Slurp(Err());
      for (const auto& f : {In(), Out(), Err()}) std::remove(f.c_str());
      rmdir(dir_.c_str());
    }
    return result_;
  }

 private:
  std::string In() const { return dir_ + "/in"; }
  std::string Out() const { return dir_ + "/out"; }
  std::string Err() const { return dir_ + "/err"; }

  std::string dir_;
  pid_t pid_ = 0;
  Program result_;
};

// ddhost with `args`, started.
inline std::unique_ptr<Started> StartDdhostBinary(const std::vector<std::string>& args,
                                                  const std::string& input = "",
                                                  const std::vector<std::string>& env = {}) {
  std::vector<std::string> all{GNX_DDHOST_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return std::make_unique<Started>(GNX_DDHOST_PATH, all, input, env);
}

// `input` goes to standard input (not a terminal); `env` ("NAME=VALUE")
// comes on top of this process's environment.
inline Program RunDdhostBinary(const std::vector<std::string>& args, const std::string& input = "",
                               const std::vector<std::string>& env = {}) {
  return StartDdhostBinary(args, input, env)->Finish();
}

}  // namespace gnx::testing
