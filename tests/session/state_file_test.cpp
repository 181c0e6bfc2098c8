// ddhost's files under stress, through the program: one process at a time
// per device-state file, changes kept as they happen (a killed process loses
// nothing the device acknowledged), inputs that are no regular files or too
// large, saves over special files, a full disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/serve/hart_ip_peers.h"
#include "tests/session/data_set_files.h"
#include "tests/support/ddhost_binary.h"
#include "tests/support/sanitizers.h"

namespace gnx::tools {
namespace {

using gnx::testing::Folder;
using gnx::testing::Program;
using gnx::testing::RunDdhostBinary;
using gnx::testing::ServerProcess;
using gnx::testing::Slurp;
using gnx::testing::StartDdhostBinary;
using gnx::testing::Started;
using nlohmann::ordered_json;

// The edit that unlocks the device for the user's writes.
const std::string kUnlock = "parOperationCode=658";

// The value a device-state file keeps in the slot named `name`.
ordered_json SlotIn(const std::string& state, const std::string& name) {
  const auto j = ordered_json::parse(Slurp(state));
  for (const auto& m : j.at("memory")) {
    if (m.at("slot") == name) return m.at("value");
  }
  return nullptr;
}

// True when `p` ended with exit 2 and one line on standard error that
// names `file` and says `says`, nothing on standard output.
::testing::AssertionResult RefusedInOneLine(const Program& p, const std::string& file,
                                            const std::string& says) {
  const auto lines = std::count(p.err.begin(), p.err.end(), '\n');
  if (p.code == 2 && p.out.empty() && lines == 1 && p.err.rfind("ddhost: ", 0) == 0 &&
      p.err.find(file) != std::string::npos && p.err.find(says) != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "exit " << p.code << ", out: " << p.out.substr(0, 200) << ", err: " << p.err;
}

// ddhost run by sh with `limits` (ulimit commands) first; SIGXFSZ ignored,
// so that a write beyond the file-size limit fails rather than kills.
Program RunLimited(const std::string& limits, const std::vector<std::string>& args) {
  std::vector<std::string> all{
      "/bin/sh", "-c", "trap '' XFSZ; " + limits + " && exec \"$0\" \"$@\"", GNX_DDHOST_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return Started("/bin/sh", all, "").Finish();
}

// ddhost on a disk that takes no file beyond 512 bytes: files written fail
// (SIGXFSZ ignored), its standard output goes through a pipe and arrives
// whole; the exit code comes back as the last line of standard error.
Program OnAFullDisk(const std::vector<std::string>& args) {
  std::vector<std::string> all{
      "/bin/sh", "-c",
      "trap '' XFSZ; { (ulimit -f 1 && exec \"$0\" \"$@\"); echo \"exit $?\" >&2; } | cat",
      GNX_DDHOST_PATH};
  all.insert(all.end(), args.begin(), args.end());
  auto p = Started("/bin/sh", all, "").Finish();
  const auto last = p.err.rfind("exit ");
  if (p.code != 0 || last == std::string::npos) return p;
  p.code = std::stoi(p.err.substr(last + 5));
  p.err.resize(last);
  return p;
}

// Reading a device without bound would take all memory: outside the
// sanitizers (which reserve much address space) the address space is
// bounded, so that such a fault ends the process, not the machine.
std::string MemoryBound() {
#if defined(GNX_ADDRESS_SANITIZER)
  return "true";
#else
  return "ulimit -v 4000000";
#endif
}

// Two calls at once on one file, each editing another variable: each waits
// for the other, and both edits are kept.
TEST(StateFile, ConcurrentCallsOnOneFileLoseNoEdit) {
  Folder dir;
  for (int round = 0; round < 6; ++round) {
    const auto state = dir / ("device" + std::to_string(round) + ".json");
    const std::string tag = "TAG" + std::to_string(round), message = "MSG " + std::to_string(round);
    auto first = StartDdhostBinary(
        {"--device-state", state, "session", "--edit", kUnlock, "--edit", "tag=" + tag});
    auto second = StartDdhostBinary(
        {"--device-state", state, "session", "--edit", kUnlock, "--edit", "message=" + message});
    const auto a = first->Finish(), b = second->Finish();
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(SlotIn(state, "tag"), tag) << round;
    EXPECT_EQ(SlotIn(state, "message"), message) << round;
  }
}

// A server holds its file while it runs (another call waits, then says who
// holds it), keeps each change as it happens (a kill -9 loses none) and lets
// go when it ends, however it ends.
TEST(StateFile, AServerHoldsItsFileAndKeepsEachChange) {
  Folder dir;
  const auto state = dir / "tank.dev";
  ServerProcess server({"--device-state", state});
  ASSERT_FALSE(server.Uri().empty()) << server.Log();
  const auto waited = RunDdhostBinary(
      {"--lock-wait", "0.2", "--device-state", state, "session", "--edit", "tag=X"});
  EXPECT_TRUE(RefusedInOneLine(waited, state, "is in use by process "));
  EXPECT_NE(waited.err.find("(ddhost device)"), std::string::npos) << waited.err;
  EXPECT_NE(waited.err.find("waited 0.2 s"), std::string::npos) << waited.err;

  const auto edit = RunDdhostBinary(
      {"--connect", server.Uri(), "session", "--edit", kUnlock, "--edit", "tag=NET 9"});
  ASSERT_EQ(edit.code, 0) << edit.err;
  EXPECT_EQ(SlotIn(state, "tag"), "NET 9");  // before the server stops
  server.Stop(SIGKILL);

  const auto after = RunDdhostBinary({"--json", "--device-state", state, "session", "--upload"});
  ASSERT_EQ(after.code, 0) << after.err;
  EXPECT_EQ(after.Json()["device"]["tag"], "NET 9");
  EXPECT_EQ(dir.Files(), (std::set<std::string>{"tank.dev", "tank.dev.lock"}));
}

// Calls killed at any moment of a download with a save: the device-state
// file is always whole, a data set saved is one the device got, and a
// temporary file left by a killed writer goes with the next write.
TEST(StateFile, KilledCallsLeaveConsistentFilesAndNoTemporaries) {
  Folder dir;
  const auto set = dir / "set.json";
  ASSERT_EQ(RunDdhostBinary({"--set", "parOperationCode=658", "--set", "tag=KILLED", "--offline",
                             "session", "--save", set})
                .code,
            0);
  std::mt19937 random(7);
  for (int round = 0; round < 10; ++round) {
    const auto state = dir / "device.json", saved = dir / "saved.json";
    std::filesystem::remove(state);
    std::filesystem::remove(saved);
    auto call = StartDdhostBinary({"--load", set, "--device-state", state, "session", "--upload",
                                   "--download", "--save", saved});
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1500));
    kill(call->Pid(), SIGKILL);
    call->Finish();
    if (std::filesystem::exists(saved)) {
      const auto same = RunDdhostBinary({"--device-state", state, "compare", saved, "device"});
      EXPECT_EQ(same.code, 0) << round << ": " << same.out << same.err;
    } else {
      EXPECT_EQ(RunDdhostBinary({"--device-state", state, "session"}).code, 0) << round;
    }
  }

  // Leftovers of a writer that is gone go; those of a live one stay.
  const auto state = dir / "device.json";
  auto gone = StartDdhostBinary({"info"});
  const auto gone_pid = std::to_string(gone->Pid());
  gone->Finish();
  const auto dead = ".device.json." + gone_pid + ".ABCDEF",
             live = ".device.json." + std::to_string(getpid()) + ".ABCDEF";
  std::ofstream(dir / dead) << "{";
  std::ofstream(dir / live) << "{";
  ASSERT_EQ(RunDdhostBinary(
                {"--device-state", state, "session", "--edit", kUnlock, "--edit", "tag=AFTER"})
                .code,
            0);
  const auto files = dir.Files();
  EXPECT_EQ(files.count(dead), 0u);
  EXPECT_EQ(files.count(live), 1u);
  std::filesystem::remove(dir / live);
  for (const auto& f : dir.Files()) EXPECT_NE(f[0], '.') << f;
}

// What is read must be a regular file of a size fit for what it holds:
// devices, FIFOs, folders and huge files are refused in one line.
TEST(StateFile, InputsAreRegularFilesOfBoundedSize) {
  Folder dir;
  const auto fifo = dir / "fifo", folder = dir / "folder", big = dir / "big.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  std::ofstream{big}.close();
  std::filesystem::resize_file(big, 2 * 1024 * 1024);
  const auto good = dir / "good.json";
  ASSERT_EQ(RunDdhostBinary({"--offline", "session", "--save", good}).code, 0);
  struct Case {
    std::vector<std::string> args;
    std::string file, says;
  } cases[] = {
      {{"--load", "/dev/zero", "session"}, "/dev/zero", "it is a device, not a data set file"},
      {{"--load", "/dev/full", "session"}, "/dev/full", "it is a device"},
      {{"--device-state", "/dev/zero", "session"}, "/dev/zero", "it is a device"},
      {{"--load", fifo, "session"}, fifo, "it is a FIFO"},
      {{"--load", folder, "session"}, folder, "it is a directory"},
      {{"--device-state", folder, "session"}, folder, "it is a directory"},
      {{"--load", big, "session"}, big, "larger than 1 MB, more than a data set holds"},
      {{"--device-state", big, "session"}, big, "larger than 1 MB, more than a device state"},
      {{"compare", good, big}, big, "larger than 1 MB"},
      {{"--load", "-", "session"}, "'-'", "the file is empty"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(RefusedInOneLine(RunLimited(MemoryBound(), c.args), c.file, c.says)) << c.says;
  }
  // Standard input is read for "-" as a file is.
  const auto piped = RunDdhostBinary({"--json", "--offline", "--load", "-", "session", "--edit",
                                      "tag=PIPED", "--save", dir / "piped.json"},
                                     Slurp(good));
  EXPECT_EQ(piped.code, 0) << piped.err;
}

// A save replaces a regular file or makes a new one, nothing else; what is
// refused is refused before anything is sent.
TEST(StateFile, SavesReplaceOnlyRegularFiles) {
  Folder dir;
  const auto state = dir / "device.json", target = dir / "target.json", fifo = dir / "fifo",
             folder = dir / "folder", link = dir / "link.json", dangling = dir / "dangling.json";
  ASSERT_EQ(RunDdhostBinary({"--device-state", state, "session", "--upload"}).code, 0);
  std::ofstream(target) << "kept";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink(target, link);
  std::filesystem::create_symlink(dir / "nowhere.json", dangling);
  const std::string memory = Slurp(state);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "it is a FIFO; ddhost replaces only regular files"},
      {folder, "it is a directory"},
      {link, "it is a symbolic link; ddhost writes only regular files"},
      {dangling, "it is a symbolic link"},
  };
  for (const auto& [file, says] : cases) {
    const auto p = RunDdhostBinary({"--device-state", state, "session", "--edit", kUnlock, "--edit",
                                    "tag=SAVED", "--save", file});
    EXPECT_TRUE(RefusedInOneLine(p, file, says)) << file;
    EXPECT_EQ(Slurp(state), memory) << file;  // nothing was sent
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Slurp(target), "kept");
  EXPECT_TRUE(RefusedInOneLine(RunDdhostBinary({"--device-state", link, "session"}), link,
                               "it is a symbolic link"));
}

// A disk that takes no more: the download reaches the device, the report
// says so and says what could not be kept (the data set, the device's
// memory), on standard error too, and the exit code is 3, not "nothing
// sent"; the files hold what they held before.
TEST(StateFile, AFullDiskIsReportedWithWhatWasSent) {
  Folder dir;
  const auto state = dir / "device.json", set = dir / "set.json", saved = dir / "saved.json";
  ASSERT_EQ(RunDdhostBinary({"--device-state", state, "session", "--upload"}).code, 0);
  ASSERT_EQ(RunDdhostBinary({"--set", "parOperationCode=658", "--set", "tag=FULL", "--offline",
                             "session", "--save", set})
                .code,
            0);
  const std::string memory = Slurp(state);
  const auto p = OnAFullDisk(
      {"--json", "--load", set, "--device-state", state, "session", "--download", "--save", saved});
  ASSERT_EQ(p.code, 3) << p.err;
  const auto j = p.Json();
  ASSERT_EQ(j.at("operations").size(), 1u);
  EXPECT_EQ(j["operations"][0]["operation"], "download");
  EXPECT_EQ(j["operations"][0]["result"], "done");
  EXPECT_EQ(j["device"]["tag"], "FULL");
  EXPECT_NE(j.value("saveError", "").find("cannot write '" + saved + "'"), std::string::npos);
  EXPECT_NE(j.value("deviceStateError", "").find("cannot write '" + state + "'"),
            std::string::npos);
  EXPECT_NE(p.err.find("ddhost: cannot write '" + saved + "'"), std::string::npos) << p.err;
  EXPECT_NE(p.err.find("ddhost: the device's memory is not kept: cannot write '" + state + "'"),
            std::string::npos)
      << p.err;
  EXPECT_EQ(Slurp(state), memory);
  EXPECT_EQ(dir.Files(), (std::set<std::string>{"device.json", "device.json.lock", "set.json"}));
}

}  // namespace
}  // namespace gnx::tools
