// A change of the distance unit without a device, as a user meets it: the
// host converts every length the device would convert, so a download keeps
// every physical length; compare sees lengths in different units as the
// same when they are.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "refhost/ref_host.h"
#include "session/comparison.h"
#include "session/data_set.h"
#include "tests/session/data_set_files.h"

namespace gnx::tools {
namespace {

using gnx::testing::Folder;
using gnx::testing::Read;
using gnx::testing::RunDdhostBinary;
using gnx::testing::SetValueIn;
using gnx::testing::SlotIn;
using gnx::testing::ValueIn;
using gnx::testing::Write;
using nlohmann::ordered_json;

// Lengths the device keeps in metres and shows in the distance unit, with
// the values the test gives them on the device (metres).
const std::map<std::string, double> kLengthsInMetres = {{"parEmptyCalibration", 18.0},
                                                        {"parFullCalibration", 1.25},
                                                        {"parBlockingDistance", 0.3},
                                                        {"parCylinderVessel", 7.5},
                                                        {"parSuppressionDistance", 2.0}};

// The write of `variable` in the operations of a session's JSON.
ordered_json WriteOf(const ordered_json& session, const std::string& variable) {
  for (const auto& op : session.at("operations")) {
    for (const auto& w : op.value("writes", ordered_json::array())) {
      if (w.at("variable") == variable) return w;
    }
  }
  return nullptr;
}

// An upload of a device holding kLengthsInMetres, saved; the device's memory
// in `state`.
void UploadLengths(const std::string& state, const std::string& set) {
  std::vector<std::string> args{"--json", "--device-state", state};
  for (const auto& [name, metres] : kLengthsInMetres) {
    args.insert(args.end(), {"--set", name + "=" + std::to_string(metres)});
  }
  args.insert(args.end(), {"session", "--upload", "--save", set});
  const auto p = RunDdhostBinary(args);
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  ASSERT_EQ(ValueIn(Read(set), "parDistanceUnit"), 45);
  ASSERT_EQ(ValueIn(Read(set), "parEmptyCalibration"), 18.0);
}

// Upload at m, the unit changed offline, the set downloaded: the device ends
// with every length it had, in metres, and equal to the set.
TEST(OfflineUnitChange, ADownloadKeepsEveryPhysicalLength) {
  struct Case {
    const char* unit;
    std::int64_t code;
    double metresPer;
  } cases[] = {{"ft", 44, 0.3048}, {"mm", 49, 0.001}, {"inch", 47, 0.0254}};
  Folder dir;
  const auto state = dir / "device.json", first = dir / "m.json";
  UploadLengths(state, first);
  const auto factory = gnx::testing::Slurp(state);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    Write(state, factory);
    const auto edited = dir / (std::string(c.unit) + ".json");
    auto p = RunDdhostBinary({"--json", "--offline", "--load", first, "session", "--edit",
                              std::string("parDistanceUnit=") + c.unit, "--save", edited});
    ASSERT_EQ(p.code, 0) << p.out << p.err;
    const auto offline = p.Json();
    const auto set = Read(edited);
    EXPECT_EQ(ValueIn(set, "parDistanceUnit"), c.code);
    for (const auto& [name, metres] : kLengthsInMetres) {
      // Read as a 4-byte real; in the new unit, rounded as the device rounds.
      const double read = static_cast<float>(metres);
      const double expected = static_cast<float>(read / c.metresPer);
      EXPECT_EQ(ValueIn(set, name).get<double>(), expected) << name;
      const auto w = WriteOf(offline, name);
      ASSERT_FALSE(w.is_null()) << name;
      EXPECT_EQ(w.at("result"), "offline");
      EXPECT_EQ(w.at("before"), read) << name;
      EXPECT_EQ(w.at("unitBefore"), "m");
      EXPECT_EQ(w.at("after").get<double>(), expected) << name;
      EXPECT_EQ(w.at("unit"), c.unit);
    }

    p = RunDdhostBinary(
        {"--json", "--load", edited, "--device-state", state, "session", "--download"});
    ASSERT_EQ(p.code, 0) << p.out << p.err;
    const auto memory = Read(state);
    EXPECT_EQ(SlotIn(memory, "parDistanceUnit"), c.code);
    for (const auto& [name, metres] : kLengthsInMetres) {
      EXPECT_NEAR(SlotIn(memory, name).get<double>(), metres, metres * 1e-6) << name;
    }
    p = RunDdhostBinary({"--device-state", state, "compare", edited, "device"});
    EXPECT_EQ(p.code, 0) << p.out;
    EXPECT_NE(p.out.find("no differences"), std::string::npos) << p.out;
  }
}

// What the readable output of the offline edit shows, and what is left alone:
// values the host does not hold, and the values of the customer unit, which
// the device does not convert.
TEST(OfflineUnitChange, ShownConvertedAndOnlyWhatTheHostHolds) {
  Folder dir;
  const auto state = dir / "device.json", first = dir / "m.json";
  UploadLengths(state, first);

  auto p =
      RunDdhostBinary({"--offline", "--load", first, "session", "--edit", "parDistanceUnit=ft"});
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  // 18 m = 59.055 ft, the old value in its own unit.
  EXPECT_NE(p.out.find("18.000 m -> 59.055 ft"), std::string::npos) << p.out;

  // Given by the user it is held and converted; never read, loaded or
  // given, it stays as it is; in a unit the host does not know, nothing is
  // converted.
  p = RunDdhostBinary({"--json", "--offline", "--set", "parDistanceUnit=45", "--set",
                       "parEmptyCalibration=12", "session", "--edit", "parDistanceUnit=mm"});
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  auto j = p.Json();
  EXPECT_EQ(WriteOf(j, "parEmptyCalibration").at("after"), 12000.0);
  EXPECT_TRUE(WriteOf(j, "parFullCalibration").is_null());
  p = RunDdhostBinary({"--json", "--offline", "--set", "parEmptyCalibration=12", "session",
                       "--edit", "parDistanceUnit=mm"});
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  j = p.Json();
  EXPECT_TRUE(WriteOf(j, "parEmptyCalibration").is_null());
  EXPECT_EQ(j.at("values").at("parEmptyCalibration"), 12.0);

  // The customer unit relabels: the device keeps the numbers as they are.
  auto set = Read(first);
  SetValueIn(set, "parMaxVolume", 40.0);
  Write(first, set.dump(1));
  p = RunDdhostBinary(
      {"--json", "--offline", "--load", first, "session", "--edit", "parCustomerUnit=m"});
  ASSERT_EQ(p.code, 0) << p.out << p.err;
  j = p.Json();
  EXPECT_TRUE(WriteOf(j, "parMaxVolume").is_null());
  EXPECT_EQ(j.at("values").at("parMaxVolume"), 40.0);
}

// Two sets, each in its own units: a value that follows a unit is compared
// in one unit; a difference shows each side in its own unit.
TEST(OfflineUnitChange, CompareConvertsValuesThatFollowAUnit) {
  Folder dir;
  const auto state = dir / "device.json", base_file = dir / "base.json";
  UploadLengths(state, base_file);
  const auto base = Read(base_file);
  struct Case {
    const char* variable;
    const char* unitVariable;
    std::int64_t unitA, unitB;
    double a, b;
    bool same;
    const char *shownA, *shownB;  // the units each side shows
  } cases[] = {
      {"parTubeDiameter", "parDistanceUnit", 45, 44, 100.0, 3.937, true, "mm", "inch"},
      {"parTubeDiameter", "parDistanceUnit", 45, 44, 100.0, 3.9, false, "mm", "inch"},
      {"parEmptyCalibration", "parDistanceUnit", 45, 44, 1.2, 1.2, false, "m", "ft"},
      {"parEmptyCalibration", "parDistanceUnit", 45, 44, 20.0, static_cast<float>(20 / 0.3048),
       true, "m", "ft"},
      {"parEmptyCalibration", "parDistanceUnit", 49, 45, 1500.0, 1.5, true, "mm", "m"},
      {"parEmptyCalibration", "parDistanceUnit", 45, 45, 1.5, 1.5000001, true, "m", "m"},
      {"parEmptyCalibration", "parDistanceUnit", 45, 45, 1.5, 1.5001, false, "m", "m"},
      {"parMaxVolume", "parCustomerUnit", 57, 45, 100.0, 100.0, false, "|en|%", "|en|m"},
      {"parMaxVolume", "parCustomerUnit", 41, 43, 2500.0, 2.5, true, "|en|l", "|en|m³"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + " " + std::to_string(c.a) + " | " + std::to_string(c.b));
    auto a = base, b = base;
    SetValueIn(a, c.unitVariable, c.unitA);
    SetValueIn(a, c.variable, c.a);
    SetValueIn(b, c.unitVariable, c.unitB);
    SetValueIn(b, c.variable, c.b);
    refhost::RefHost host_a, host_b, settings;
    const auto set_a = TakeDataSet(host_a, a, "a.json");
    const auto set_b = TakeDataSet(host_b, b, "b.json");
    const auto report = CompareDataSets(set_a, host_a, set_b, host_b, settings, false);
    EXPECT_EQ(report.outcome, report.differences.empty() ? Outcome::kDone : Outcome::kDiffers);
    const Difference* found = nullptr;
    for (const auto& d : report.differences) {
      if (d.variable == c.variable) found = &d;
    }
    EXPECT_EQ(found == nullptr, c.same);
    if (found != nullptr) {
      ASSERT_TRUE(found->a && found->b);
      EXPECT_EQ(found->a->unit, c.shownA);
      EXPECT_EQ(found->b->unit, c.shownB);
      EXPECT_EQ(found->a->value.AsNumber(), c.a);
      EXPECT_EQ(found->b->value.AsNumber(), c.b);
    }
  }
}

}  // namespace
}  // namespace gnx::tools
