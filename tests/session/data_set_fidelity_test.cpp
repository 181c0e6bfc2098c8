// What data sets and device-state files keep, checked against values the
// test wrote itself (never against the program's own reading of them): the
// table's points, reals that are not finite, and whole-file writes that reach
// the disk before they replace a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/session/data_set_files.h"
#include "tests/support/ddhost_binary.h"

namespace gnx::tools {
namespace {

using gnx::testing::Folder;
using gnx::testing::Read;
using gnx::testing::RunDdhostBinary;
using gnx::testing::Slurp;
using nlohmann::ordered_json;

void Write(const std::string& path, const ordered_json& j) { std::ofstream(path) << j.dump(1); }

// The entry of `name` in a data set's "values" or a state file's "memory".
ordered_json& Entry(ordered_json& list, const char* key, const std::string& name) {
  for (auto& e : list) {
    if (e.at(key) == name) return e.at("value");
  }
  ADD_FAILURE() << name << " is not in the file";
  static ordered_json none;
  return none;
}

// A real as a file keeps one that is not finite.
ordered_json Bits(std::uint64_t bits) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(bits));
  return {{"real", hex}};
}

// The bits a file keeps for a real (either spelling); nothing for another kind.
std::optional<std::uint64_t> BitsIn(const ordered_json& v) {
  if (v.is_number_float()) return std::bit_cast<std::uint64_t>(v.get<double>());
  if (v.is_object() && v.size() == 1 && v.contains("real") && v["real"].is_string()) {
    return std::stoull(v["real"].get<std::string>(), nullptr, 16);
  }
  return std::nullopt;
}

// A set of the simulated transmitter, uploaded and saved as `set`.
void Uploaded(const std::string& state, const std::string& set) {
  const auto p = RunDdhostBinary({"--device-state", state, "session", "--upload", "--save", set});
  ASSERT_EQ(p.code, 0) << p.err;
}

// Point i of the table the tests write: every level and volume distinct, the
// curve rising (the device takes it), each exact in single precision.
double Level(std::size_t i) { return 0.5 * static_cast<double>(i) + 0.25; }
double Volume(std::size_t i) { return 3.0 * static_cast<double>(i) + 1.5; }

TEST(DataSetFidelity, TablePointsSurviveOfflineSavesAndReachTheDeviceAsWritten) {
  Folder dir;
  const auto state = dir / "device.json", set = dir / "set.json", again = dir / "again.json";
  Uploaded(state, set);
  auto j = Read(set);
  ASSERT_EQ(j.at("table").at("points").size(), 32u);
  for (std::size_t i = 0; i < 32; ++i) {
    j["table"]["points"][i] = {{"level", Level(i)}, {"volume", Volume(i)}};
  }
  Write(set, j);

  // Loaded offline and saved again: every point as the test wrote it.
  auto p = RunDdhostBinary({"--offline", "--load", set, "session", "--save", again});
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_TRUE(p.err.empty()) << p.err;
  const auto saved = Read(again);
  ASSERT_EQ(saved.at("table").at("points").size(), 32u);
  for (std::size_t i = 0; i < 32; ++i) {
    const auto& point = saved["table"]["points"][i];
    EXPECT_EQ(point.at("level").get<double>(), Level(i)) << "point " << i;
    EXPECT_EQ(point.at("volume").get<double>(), Volume(i)) << "point " << i;
  }

  // Written to the device from the saved set: the device keeps each point.
  p = RunDdhostBinary({"--json", "--load", again, "--device-state", state, "session", "--edit",
                       "parOperationCode=658", "--write-table"});
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  EXPECT_EQ(p.Json().at("operations").back().at("result"), "done");
  auto memory = Read(state).at("memory");
  for (std::size_t i = 0; i < 32; ++i) {
    const auto n = std::to_string(i);
    EXPECT_EQ(Entry(memory, "slot", "LEInputLevelManual_1_" + n).get<double>(), Level(i)) << i;
    EXPECT_EQ(Entry(memory, "slot", "LE_InputVolume_1_" + n).get<double>(), Volume(i)) << i;
  }
}

// +infinity, -infinity and a NaN with a payload (one a single-precision
// slot of the device carries: its double keeps the low 29 bits clear).
constexpr std::uint64_t kPlusInfinity = 0x7FF0000000000000;
constexpr std::uint64_t kMinusInfinity = 0xFFF0000000000000;
constexpr std::uint64_t kNanWithPayload = 0x7FF8002460000000;  // the float 0x7FC00123
const std::pair<const char*, std::uint64_t> kNotFinite[] = {
    {"parEmptyCalibration", kPlusInfinity},
    {"parFullCalibration", kMinusInfinity},
    {"parTubeDiameter", kNanWithPayload},
};

TEST(DataSetFidelity, RealsThatAreNotFiniteKeepTheirBitsInDataSets) {
  Folder dir;
  const auto set = dir / "set.json";
  Uploaded(dir / "device.json", set);
  auto j = Read(set);
  for (const auto& [name, bits] : kNotFinite) Entry(j["values"], "name", name) = Bits(bits);
  Write(set, j);
  // Saved, loaded and saved again: the same bits each time.
  std::string from = set;
  for (const char* to : {"once.json", "twice.json"}) {
    const auto p =
        RunDdhostBinary({"--json", "--offline", "--load", from, "session", "--save", dir / to});
    ASSERT_EQ(p.code, 0) << to << ": " << p.err;
    EXPECT_NO_THROW(p.Json()) << p.out;
    auto saved = Read(dir / to);
    for (const auto& [name, bits] : kNotFinite) {
      const auto& v = Entry(saved["values"], "name", name);
      EXPECT_EQ(BitsIn(v), bits) << to << ": " << name << " " << v;
      EXPECT_TRUE(v.is_object()) << to << ": " << name << " " << v;  // JSON has no such number
    }
    from = dir / to;
  }
}

TEST(DataSetFidelity, RealsThatAreNotFiniteKeepTheirBitsInDeviceStateFiles) {
  Folder dir;
  const auto state = dir / "device.json";
  Uploaded(state, dir / "set.json");
  auto j = Read(state);
  for (const auto& [name, bits] : kNotFinite) Entry(j["memory"], "slot", name) = Bits(bits);
  Write(state, j);
  // Each call loads the device's memory and saves it at its end.
  for (int call = 1; call <= 2; ++call) {
    const auto p = RunDdhostBinary({"--json", "--device-state", state, "session", "--upload"});
    ASSERT_EQ(p.code, 0) << "call " << call << ": " << p.out << p.err;
    auto memory = Read(state).at("memory");
    for (const auto& [name, bits] : kNotFinite) {
      EXPECT_EQ(BitsIn(Entry(memory, "slot", name)), bits) << "call " << call << ": " << name;
    }
  }
}

// The lines of the sync log (see tests/support/sync_log).
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream in(Slurp(path));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Where `line` is in `lines` from `from` on; lines.size() when it is not.
std::size_t Find(const std::vector<std::string>& lines, const std::string& line,
                 std::size_t from = 0) {
  for (auto i = from; i < lines.size(); ++i) {
    if (lines[i] == line) return i;
  }
  return lines.size();
}

TEST(DataSetFidelity, WholeFileWritesAreSyncedBeforeAndAfterTheyReplaceTheFile) {
  Folder dir;
  const auto state = dir / "device.json", set = dir / "set.json", log = dir / "sync.log";
  Uploaded(state, set);  // both files exist: each write below replaces one
  const auto p =
      // The edit changes the device's memory: its file is written again.
      RunDdhostBinary({"--device-state", state, "session", "--upload", "--edit",
                       "parOperationCode=658", "--save", set},
                      "",
                      {"LD_PRELOAD=" GNX_SYNC_LOG_PATH, "GNX_SYNC_LOG=" + log,
                       // A sanitized ddhost would refuse a library loaded before its runtime.
                       "ASAN_OPTIONS=verify_asan_link_order=0"});
  ASSERT_EQ(p.code, 0) << p.err;
  const auto lines = Lines(log);
  for (const auto& target : {set, state}) {
    // The temporary file beside the target: synced, renamed over it, and
    // then the folder synced.
    const auto rename = std::find_if(lines.begin(), lines.end(), [&target](const auto& l) {
      return l.starts_with("rename ") && l.ends_with(" " + target);
    });
    ASSERT_NE(rename, lines.end()) << target << " was not replaced by a rename";
    const auto at = static_cast<std::size_t>(rename - lines.begin());
    const auto temporary = rename->substr(7, rename->size() - 8 - target.size());
    EXPECT_TRUE(temporary.starts_with(dir.Path() + "/.")) << temporary;
    EXPECT_LT(Find(lines, "fsync " + temporary), at) << target << ": the temporary file unsynced";
    const auto next = std::find_if(rename + 1, lines.end(),
                                   [](const auto& l) { return l.starts_with("rename "); });
    EXPECT_LT(Find(lines, "fsync " + dir.Path(), at + 1),
              static_cast<std::size_t>(next - lines.begin()))
        << target << ": the folder not synced after the rename";
  }
}

}  // namespace
}  // namespace gnx::tools
