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
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace gnx::testing {

// code stays -1 when the temporary directory or the spawn fails; otherwise it is the exit status,
// or 128 plus the signal number for a killed child, as a shell reports it. Json throws if out is
// not valid JSON.
struct Program {
  int code = -1;
  std::string out, err;
  nlohmann::ordered_json Json() const { return nlohmann::ordered_json::parse(out); }
};

// Reads the whole file byte for byte, so the captured output keeps carriage returns and any bytes
// that are not text.
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `input` goes to standard input (not a terminal); `env` ("NAME=VALUE")
// comes on top of this process's environment.
inline Program RunDdhostBinary(const std::vector<std::string>& args, const std::string& input = "",
                               const std::vector<std::string>& env = {}) {
  // mkdtemp fills in the six X's in place, so dir holds the real path afterwards and can be passed
  // to rmdir at the end.
  char dir[] = "/tmp/ddhost-test.XXXXXX";
  if (mkdtemp(dir) == nullptr) return {};
  const std::string base(dir), in = base + "/in", out = base + "/out", err = base + "/err";
  std::ofstream(in) << input;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Descriptors 0, 1 and 2 of the child are opened on the three files before the program starts,
  // so standard input is a plain file and never a terminal.
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all{GNX_DDHOST_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which must stay alive until posix_spawn has copied them.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables(env);
  std::vector<char*> envp;
  // Compares names including the '=': "PATH=/x" replaces an inherited PATH but leaves an inherited
  // PATHX alone.
  const auto overridden = [&env](std::string_view entry) {
    return std::any_of(env.begin(), env.end(), [entry](const std::string& v) {
      return entry.substr(0, entry.find('=') + 1) == v.substr(0, v.find('=') + 1);
    });
  };
  // Inherited entries with an overridden name are left out and the given ones are appended after
  // them, so an overridden name is passed with its new value only.
  for (char** e = environ; *e != nullptr; ++e) {
    if (!overridden(*e)) envp.push_back(*e);
  }
  for (auto& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  Program p;
  pid_t pid = 0;
  if (posix_spawn(&pid, GNX_DDHOST_PATH, &files, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // For example, a child killed by signal 9 gives 128 + 9 = 137.
    p.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&files);
  // The files are read even when the spawn failed, which leaves out and err empty.
  p.out = Slurp(out);
  p.err = Slurp(err);
  for (const auto& f : {in, out, err}) std::remove(f.c_str());
  rmdir(dir);
  return p;
}

}  // namespace gnx::testing
