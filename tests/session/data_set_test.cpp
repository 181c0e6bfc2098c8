// Data sets, offline work and a simulated transmitter that keeps its memory,
// as a user meets them: through the ddhost program and the files it writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "session/whole_file.h"
#include "tests/session/data_set_files.h"
#include "tests/support/ddhost_runner.h"

namespace gnx::tools {
namespace {

using gnx::testing::Ddhost;
using gnx::testing::Folder;
using gnx::testing::Read;
using gnx::testing::RunDdhostBinary;
using gnx::testing::SlotIn;
using gnx::testing::Slurp;
using gnx::testing::ValueIn;
using gnx::testing::Write;
using nlohmann::ordered_json;

std::vector<std::string> Names(const ordered_json& list, const char* key = "variable") {
  std::vector<std::string> out;
  for (const auto& d : list) out.push_back(d.at(key).get<std::string>());
  return out;
}

float Single(double d) { return static_cast<float>(d); }

TEST(DataSet, CommissioningAcrossCallsOfflineCompareAndDownload) {
  Folder dir;
  const auto state = dir / "device.json", first = dir / "upload.json", edited = dir / "ft.json";

  // Upload and save: the data set and the device's memory are files now.
  auto p =
      RunDdhostBinary({"--json", "--device-state", state, "session", "--upload", "--save", first});
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(p.Json().at("saved").at("file"), first);
  const auto uploaded = Read(first);
  EXPECT_EQ(uploaded.at("formatVersion"), 1);
  EXPECT_EQ(uploaded.at("description").at("deviceType"), 74);
  EXPECT_EQ(uploaded.at("device").at("longAddress"), "1D4A012345");
  EXPECT_EQ(uploaded.at("device").at("tag"), "SONDARO");
  EXPECT_EQ(ValueIn(uploaded, "parDistanceUnit"), 45);
  EXPECT_EQ(uploaded.at("table").at("points").size(), 32u);
  // The table's columns in the units the device holds: levels in the
  // distance unit, volumes in the customer unit.
  EXPECT_EQ(uploaded.at("table").at("levelUnit"), "m");
  EXPECT_EQ(uploaded.at("table").at("volumeUnit"), "%");

  // Offline: m to ft and another tank shape. The edit actions' offline
  // branches convert the lengths; the host shows them in their new unit.
  p = RunDdhostBinary({"--json", "--offline", "--load", first, "session", "--edit",
                       "parDistanceUnit=ft", "--edit", "parTankShape=bypass", "--save", edited});
  ASSERT_EQ(p.code, 0) << p.err;
  const auto offline = p.Json();
  EXPECT_EQ(offline.at("offline"), true);
  EXPECT_EQ(Read(edited).at("table").at("levelUnit"), "ft");
  EXPECT_FALSE(offline.contains("device"));
  EXPECT_EQ(offline.at("steps").size(), 3u);  // the edit actions, and no command
  std::set<std::string> changed;
  for (const auto& op : offline.at("operations")) {
    for (const auto& w : op.at("writes")) {
      EXPECT_EQ(w.at("result"), "offline");
      changed.insert(w.at("variable").get<std::string>());
    }
  }
  const auto& unit_edit = offline.at("operations").at(0).at("writes");
  const auto tube = std::find_if(unit_edit.begin(), unit_edit.end(), [](const auto& w) {
    return w.at("variable") == "parTubeDiameter";
  });
  ASSERT_NE(tube, unit_edit.end());
  EXPECT_EQ(tube->at("unitBefore"), "mm");
  EXPECT_EQ(tube->at("unit"), "inch");
  const auto saved = Read(edited);
  EXPECT_EQ(ValueIn(saved, "parDistanceUnit"), 44);
  EXPECT_EQ(ValueIn(saved, "parTankShape"), 2);
  // 100 mm in inches, computed in double and kept in single precision.
  EXPECT_EQ(ValueIn(saved, "parTubeDiameter").get<double>(), Single(100.0 / 25.4));
  // Only the device's identity from the upload is carried over.
  EXPECT_EQ(saved.at("device"), uploaded.at("device"));

  // Compared with the device: the settings the user changed. The lengths
  // the unit change converted are the same lengths in another unit.
  p = RunDdhostBinary({"--json", "--device-state", state, "compare", edited, "device"});
  ASSERT_EQ(p.code, 3) << p.err;
  auto cmp = p.Json();
  std::set<std::string> differing;
  for (const char* list : {"differences", "readings"}) {
    for (const auto& n : Names(cmp.at(list))) differing.insert(n);
  }
  EXPECT_EQ(differing, (std::set<std::string>{"parDistanceUnit", "parTankShape"}));
  EXPECT_TRUE(changed.count("parTubeDiameter") && changed.count("parEmptyCalibration"));

  // Download the set, and the device holds it: compared again, equal.
  p = RunDdhostBinary(
      {"--json", "--load", edited, "--device-state", state, "session", "--download"});
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  p = RunDdhostBinary({"--device-state", state, "compare", edited, "device"});
  EXPECT_EQ(p.code, 0) << p.out;
  EXPECT_NE(p.out.find("no differences"), std::string::npos) << p.out;

  // The device-state file keeps the device for the next call.
  const auto memory = Read(state);
  EXPECT_EQ(SlotIn(memory, "parDistanceUnit"), 44);
  EXPECT_EQ(SlotIn(memory, "parTankShape"), 2);
  p = RunDdhostBinary({"--json", "--device-state", state, "session", "--upload"});
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(p.Json().at("values").at("parDistanceUnit"), 44);
  EXPECT_EQ(p.Json().at("device").at("parTankShape"), 2);
}

TEST(DataSet, RoundTripChangesNoValueBitForBit) {
  Folder dir;
  const auto state = dir / "device.json", before = dir / "before.json", after = dir / "after.json";
  // A value with all of its single-precision bits in use.
  auto p = RunDdhostBinary({"--set", "parEmptyCalibration=12.3456789", "--device-state", state,
                            "session", "--upload", "--read-table", "--save", before});
  ASSERT_EQ(p.code, 0) << p.err;
  p = RunDdhostBinary({"--load", before, "--device-state", state, "--download-unlock-code", "473",
                       "session", "--download"});
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  p = RunDdhostBinary({"--device-state", state, "session", "--upload", "--save", after});
  ASSERT_EQ(p.code, 0) << p.err;

  const auto a = Read(before), b = Read(after);
  ASSERT_EQ(a.at("values").size(), b.at("values").size());
  for (std::size_t i = 0; i < a.at("values").size(); ++i) {
    const auto& x = a.at("values")[i];
    const auto& y = b.at("values")[i];
    ASSERT_EQ(x.at("name"), y.at("name"));
    if (x.at("value").is_number_float()) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(x.at("value").get<double>()),
                std::bit_cast<std::uint64_t>(y.at("value").get<double>()))
          << x.at("name");
    } else {
      EXPECT_EQ(x.at("value"), y.at("value")) << x.at("name");
    }
  }
  EXPECT_EQ(ValueIn(a, "parEmptyCalibration").get<double>(), Single(12.3456789));
  EXPECT_EQ(a.at("table"), b.at("table"));
  EXPECT_EQ(RunDdhostBinary({"compare", "--all", before, after}).code, 0);
}

// A bad file ends with one clear line and exit 2, and nothing reaches the
// device: its memory file stays byte for byte as it was.
TEST(DataSet, BadFilesAreRefusedAndNothingIsWritten) {
  Folder dir;
  const auto state = dir / "device.json", good = dir / "good.json";
  ASSERT_EQ(RunDdhostBinary({"--device-state", state, "session", "--upload", "--save", good}).code,
            0);
  const std::string text = Slurp(good);
  const auto with = [&text](const std::function<void(ordered_json&)>& change) {
    auto j = ordered_json::parse(text);
    change(j);
    return j.dump(1);
  };
  const auto set_value = [](const std::string& name, ordered_json value) {
    return [name, value](ordered_json& j) {
      for (auto& v : j["values"]) {
        if (v["name"] == name) v["value"] = value;
      }
    };
  };
  // The set changed by `change`, with the text "NUMBER" it put in replaced
  // by `raw_text` (what no JSON value of the library writes).
  const auto raw = [&with](const std::function<void(ordered_json&)>& change,
                           const std::string& raw_text) {
    auto changed = with(change);
    return changed.replace(changed.find("\"NUMBER\""), 8, raw_text);
  };
  struct Case {
    const char* name;
    std::string contents;
    const char* says;
  } cases[] = {
      {"other device type", with([](auto& j) { j["description"]["deviceType"] = 75; }),
       "another device type (manufacturer 93, device type 75); this description is "
       "manufacturer 93, device type 74"},
      {"other revision", with([](auto& j) { j["description"]["deviceRevision"] = 6; }),
       "device revision 6; this description is device revision 5"},
      {"newer format", with([](auto& j) { j["formatVersion"] = 2; }),
       "format version 2, newer than this ddhost reads (1)"},
      {"truncated", text.substr(0, text.size() / 2), "not valid JSON (cut short or damaged)"},
      {"empty", "", "the file is empty"},
      {"not a data set", "[1, 2, 3]", "is not a data set"},
      {"unknown variable", with([](auto& j) {
         j["values"].push_back({{"name", "parNoSuch"}, {"value", 1}});
       }),
       "names 'parNoSuch', which this description has no variable of"},
      {"wrong value type", with(set_value("parTankShape", "bypass")),
       "parTankShape: the data set gives \"bypass\", which is not a whole number"},
      {"out of limits", with(set_value("parEmptyCalibration", 99999.0)),
       "parEmptyCalibration: 99999 is above the maximum"},
      {"not an enumeration entry", with(set_value("parTankShape", 1)),
       "parTankShape: '1' is not one of"},
      {"number out of range", raw(set_value("parEmptyCalibration", "NUMBER"), "1e400"),
       "a number out of range (beyond what a double holds) at line "},
      {"negative number out of range in the table",
       raw([](auto& j) { j["table"]["points"][3]["volume"] = "NUMBER"; }, "-1e400"),
       "a number out of range (beyond what a double holds) at line "},
      {"key twice", text.substr(0, text.rfind('}')) + ", \"values\": []}",
       "the key \"values\" is given twice at the top level"},
      {"key twice in a value",
       raw([](auto& j) { j["values"][2]["value"] = "NUMBER"; }, "1, \"value\": 2"),
       "the key \"value\" is given twice in \"/values/2\""},
      {"NUL and garbage after the value", text + std::string(1, '\0') + "{garbage",
       "it holds a NUL byte at line"},
      {"bytes after the value", text + "]", "not valid JSON (cut short or damaged) at line"},
      {"unknown key", with([](auto& j) { j["comment"] = std::string(100000, 'x'); }),
       "holds an unknown key \"comment\" in the top level"},
      {"too deep", raw(set_value("tag", "NUMBER"), std::string(40, '[') + std::string(40, ']')),
       "nested deeper than 16 levels in \"/values/"},
  };
  const std::string memory = Slurp(state);
  for (const auto& c : cases) {
    const auto file = dir / "bad.json";
    Write(file, c.contents);
    const auto p = RunDdhostBinary({"--load", file, "--device-state", state,
                                    "--download-unlock-code", "473", "session", "--download"});
    EXPECT_EQ(p.code, 2) << c.name << ": " << p.out << p.err;
    EXPECT_TRUE(p.out.empty()) << c.name << ": " << p.out;
    EXPECT_NE(p.err.find(c.says), std::string::npos) << c.name << ": " << p.err;
    // The last line says why; every line is a line of its own.
    EXPECT_EQ(p.err.rfind("ddhost: ", 0), 0u) << c.name << ": " << p.err;
    EXPECT_EQ(Slurp(state), memory) << c.name;
  }

  // Offline the set loads with a warning per unfit value; one of the wrong
  // kind is not taken, so it is not saved as if it had been.
  Write(dir / "bad.json", with(set_value("parTankShape", "bypass")));
  const auto offline = RunDdhostBinary(
      {"--offline", "--load", dir / "bad.json", "session", "--save", dir / "again.json"});
  EXPECT_EQ(offline.code, 0) << offline.err;
  EXPECT_NE(offline.err.find("ddhost: warning: parTankShape: "), std::string::npos);
  EXPECT_TRUE(ValueIn(Read(dir / "again.json"), "parTankShape").is_null());
  EXPECT_EQ(ValueIn(Read(dir / "again.json"), "parMediaType"), ValueIn(Read(good), "parMediaType"));

  // Edited in the same call, an unfit value no longer stops the download.
  Write(dir / "bad.json", with(set_value("parEmptyCalibration", 99999.0)));
  const auto p =
      RunDdhostBinary({"--load", dir / "bad.json", "--device-state", state, "session", "--edit",
                       "parOperationCode=658", "--edit", "parEmptyCalibration=15", "--download"});
  EXPECT_EQ(p.code, 0) << p.out << p.err;
  EXPECT_EQ(SlotIn(Read(state), "parEmptyCalibration"), 15.0);
}

TEST(DataSet, DeviceStateFilesThatDoNotFitAreRefusedAndKept) {
  Folder dir;
  const auto state = dir / "device.json";
  ASSERT_EQ(RunDdhostBinary({"--device-state", state, "session", "--upload"}).code, 0);
  const std::string good = Slurp(state);
  auto huge = good;
  huge.replace(huge.find("\"value\": ") + 9, 1, "1e400, \"x\": ");
  auto twice = good;
  twice.replace(twice.find("\"value\": "), 0, "\"slot\": \"x\", ");
  for (const std::string& bad :
       {good.substr(0, good.size() - 10), std::string("{}"),
        good.substr(0, good.find("\"memory\"")) + "\"memory\": []}", huge, twice}) {
    Write(state, bad);
    const auto p = RunDdhostBinary({"--device-state", state, "session", "--upload"});
    EXPECT_EQ(p.code, 2) << p.out;
    EXPECT_NE(p.err.find(state), std::string::npos) << p.err;
    EXPECT_EQ(Slurp(state), bad);  // not overwritten
  }
}

TEST(DataSet, OfflinePageFollowsTheOfflineMenu) {
  const auto names = [](std::vector<std::string> args) {
    args.insert(args.begin(), {"--json", "--offline"});
    const auto r = Ddhost(args);
    EXPECT_EQ(r.code, 0) << r.err;
    const auto j = r.Json();
    EXPECT_EQ(j.at("page").at("menu"), "CALIBRATION_OFFLINE");
    EXPECT_EQ(j.at("connected"), false);
    return Names(j.at("page").at("items"), "name");
  };
  EXPECT_EQ(names({}), (std::vector<std::string>{
                           "parMeasuredValue", "parProtSoftVersionString", "parTagNumber",
                           "parMediaType", "parTankShape", "parDielectricConstant",
                           "parProcessCondition", "parEmptyCalibration", "parFullCalibration",
                           "parCheckDistance", "parSuppressionDistance", "parStartMappingRecord"}));
  // A solid medium with service access: the solid process condition comes
  // before the solid dielectric constant outside WHG mode, after it in WHG
  // mode.
  const std::vector<std::string> solid{"--set", "parMediaType=1", "--set", "parOperationCode=586"};
  auto outside = solid;
  outside.insert(outside.end(), {"--set", "parTankShape=2"});
  EXPECT_EQ(names(outside),
            (std::vector<std::string>{"parMeasuredValue", "parProtSoftVersionString",
                                      "parTagNumber", "parDeviceName", "parOrderCode",
                                      "parMediaType", "parVesselSilo", "parProcessConditionSolid",
                                      "parDielectricConstantSolid", "parEmptyCalibration",
                                      "parFullCalibration", "parTubeDiameter", "parCheckDistance",
                                      "parSuppressionDistance", "parStartMappingRecord"}));
  auto whg = solid;
  whg.insert(whg.end(), {"--set", "parOperationMode=1"});
  EXPECT_EQ(names(whg),
            (std::vector<std::string>{
                "parMeasuredValue", "parProtSoftVersionString", "parTagNumber", "parDeviceName",
                "parOrderCode", "parMediaType", "parVesselSilo", "parDielectricConstantSolid",
                "parProcessConditionSolid", "parEmptyCalibration", "parFullCalibration",
                "parCheckDistance", "parSuppressionDistance", "parStartMappingRecord"}));

  // Readable, without a device: the page with the offline mark.
  const auto r = Ddhost({"--offline"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("offline\n\nbasic setup\n  measured value: (not read)\n", 0), 0u) << r.out;
}

// The edit actions' offline branches, run as methods without a device:
// what they save.
TEST(DataSet, OfflineBranchesOfTheEditActions) {
  struct Case {
    const char* name;
    std::vector<std::string> sets;
    const char* method;
    ordered_json saved;  // among what was saved
    std::size_t count;   // how many were saved
  } cases[] = {
      // The 26 lengths, each once, then the cache.
      {"mm to inch converts",
       {"parDistanceUnit_cache=49", "parDistanceUnit=47", "parFilterBreite=254"},
       "parDistanceUnit_post_edit",
       {{"parFilterBreite", 10.0}, {"parDistanceUnit_cache", 47}},
       27},
      {"m to mm converts nothing",
       {"parDistanceUnit_cache=45", "parDistanceUnit=49", "parFilterBreite=254"},
       "parDistanceUnit_post_edit",
       {{"parDistanceUnit_cache", 49}},
       1},
      {"online: nothing, not even the cache",
       {"IsOnline=1", "parDistanceUnit_cache=49", "parDistanceUnit=47"},
       "parDistanceUnit_post_edit",
       ordered_json::object(),
       0},
      {"ullage in customer unit",
       {"parLevelUllageMode=2", "parCustomerUnit=45"},
       "post_edit_parLevelUllageMode_offline",
       {{"parLinearisation", 0}, {"parCustomerUnit", 57}},
       2},
      {"ullage in distance unit",
       {"parLevelUllageMode=3", "parDistanceUnit=44"},
       "post_edit_parLevelUllageMode_offline",
       {{"parLinearisation", 0}, {"parCustomerUnit", 44}},
       2},
      {"level in distance unit follows it",
       {"parLevelUllageMode=1", "parDistanceUnit=47"},
       "method_parDistanceUnit_offline",
       {{"parCustomerUnit", 47}},
       1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--json", "--offline"};
    for (const auto& s : c.sets) args.insert(args.end(), {"--set", s});
    args.insert(args.end(), {"run", c.method});
    const auto r = Ddhost(args);
    ASSERT_EQ(r.code, 0) << c.name << ": " << r.err;
    const auto j = r.Json();
    const auto& saved = j.at("saved");
    EXPECT_EQ(saved.size(), c.count) << c.name << ": " << saved.dump();
    for (const auto& [name, value] : c.saved.items()) {
      EXPECT_EQ(saved.value(name, ordered_json()), value) << c.name << ": " << name;
    }
    EXPECT_EQ(j.at("aborted"), false) << c.name;
  }

  // A send offline goes unanswered, as with no device on the line: the
  // method's reactions end it.
  const auto r = Ddhost({"--json", "--offline", "run", "Restart_Device", "--answer", "yes"});
  EXPECT_EQ(r.code, 3) << r.err;
  const auto j = r.Json();
  EXPECT_EQ(j.at("aborted"), true);
  const auto& calls = j.at("calls");
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const auto& c) { return c.at("fn") == "SendCommand"; }));
}

TEST(WholeFile, AWriteThatFailsLeavesTheTargetAndNoTemporaryFile) {
  Folder dir;
  const auto target = dir / "set.json";
  WriteWholeFile(target, "first");
  WriteWholeFile(target, "second, longer than the first");
  EXPECT_EQ(Slurp(target), "second, longer than the first");
  // A folder where the file should go: the rename fails.
  std::filesystem::create_directory(dir / "folder");
  EXPECT_THROW(WriteWholeFile(dir / "folder", "x"), FileError);
  EXPECT_THROW(WriteWholeFile(dir / "missing/set.json", "x"), FileError);
  EXPECT_EQ(dir.Files(), (std::set<std::string>{"folder", "set.json"}));
  EXPECT_EQ(Slurp(target), "second, longer than the first");
}

}  // namespace
}  // namespace gnx::tools
