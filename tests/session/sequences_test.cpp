// Whole host sequences against the simulated transmitter: upload, download,
// the download refused in the protected mode, the linearisation table both
// ways and the offline change of the distance unit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/methods/method_fixture.h"
#include "tests/session/online_fixture.h"

namespace gnx::testing {
namespace {

using ::testing::ElementsAre;

// Host and device agree on a value: numbers as the wire carries them
// (single floats), texts exactly.
::testing::AssertionResult Agree(const std::string& name, const host::VarValue& host_value,
                                 const host::VarValue& device_value) {
  const bool same = host_value.IsText() || device_value.IsText()
                        ? host_value.AsText() == device_value.AsText()
                        : static_cast<float>(host_value.AsNumber()) ==
                              static_cast<float>(device_value.AsNumber());
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << ": host " << host_value.AsText() << ", device " << device_value.AsText();
}

// The variables the host read or wrote successfully, by the steps.
std::set<std::string> Answered(const refhost::HostSession& session, std::int32_t command) {
  std::set<std::string> out;
  for (const auto& s : session.Steps()) {
    if (s.kind == refhost::SessionStep::Kind::kCommand && !s.name.empty() && s.command == command &&
        s.outcome.replied && s.outcome.responseCode == 0) {
      out.insert(s.name);
    }
  }
  return out;
}

TEST(Upload, RunsTheHooksAroundReadingEveryVariableOfTheUploadMenu) {
  Online o;
  const auto result = o.session.Upload();
  ASSERT_FALSE(result.stopped);
  const auto methods = o.Methods();
  // The connection ran the post-read actions of the identification first.
  const auto init = std::find(methods.begin(), methods.end(), "__GNX__init_upload");
  ASSERT_NE(init, methods.end());
  ASSERT_LT(init + 1, methods.end());
  EXPECT_EQ(*(init + 1), "__GNX__pre_upload");
  EXPECT_EQ(methods.back(), "__GNX__post_upload");

  std::set<std::string> asked;
  for (const auto& s : o.session.Steps()) {
    if (s.kind == refhost::SessionStep::Kind::kCommand && !s.name.empty()) asked.insert(s.name);
  }
  const std::set<std::string> unread(result.unread.begin(), result.unread.end());
  std::size_t compared = 0;
  for (const auto& v : o.session.UploadVariables(false)) {
    EXPECT_TRUE(asked.count(v) + unread.count(v) == 1) << v;
    // Only variables no command reads stay unread: none the device keeps.
    if (unread.count(v) != 0) {
      EXPECT_FALSE(o.device.Value(v).has_value()) << v;
    }
  }
  for (const auto& s : o.session.Steps()) {
    if (s.kind != refhost::SessionStep::Kind::kCommand) continue;
    EXPECT_TRUE(s.outcome.replied) << s.command;
    EXPECT_TRUE(s.problem.empty()) << s.problem;
  }
  for (const auto& v : Answered(o.session, 174)) {
    if (auto d = o.device.Value(v)) {
      EXPECT_TRUE(Agree(v, o.Host(v), *d));
      ++compared;
    }
  }
  EXPECT_GT(compared, 100u);
  EXPECT_TRUE(Agree("tag", o.Host("tag"), o.Device("tag")));
}

TEST(Download, WritesWhatTheUserCodeOpensAndLocksTheDeviceAgain) {
  Online o;
  ASSERT_FALSE(o.session.Upload().stopped);
  const auto old_code = o.Device("parOperationCode");
  // The user changes a few values offline before the download.
  o.host.kernel->SetValue("tag", host::VarValue("TANK 7"));
  o.host.kernel->SetValue("parOutputDamping", host::VarValue(7.5));
  o.host.kernel->SetValue("parEmptyCalibration", host::VarValue(12.25));

  const auto result = o.session.Download();
  ASSERT_FALSE(result.stopped);
  EXPECT_FALSE(result.refused);
  const auto methods = o.Methods();
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "__GNX__init_download"), 1);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "__GNX__pre_download"), 1);
  EXPECT_EQ(methods.back(), "__GNX__post_download");

  std::set<std::string> refused;
  // Only what the handling lets the host write goes out: nothing is refused.
  for (const auto& r : o.session.Refusals()) {
    refused.insert(r.variable);
    ADD_FAILURE() << r.variable << " " << int{r.responseCode};
  }
  // Every write the device took left both sides equal.
  std::size_t written = 0;
  for (const auto& v : Answered(o.session, 175)) {
    if (refused.count(v) != 0) continue;
    if (auto d = o.device.Value(v)) {
      EXPECT_TRUE(Agree(v, o.Host(v), *d));
      ++written;
    }
  }
  EXPECT_GT(written, 30u);
  EXPECT_EQ(o.Device("tag").AsText(), "TANK 7");
  EXPECT_FLOAT_EQ(static_cast<float>(o.Device("parOutputDamping").AsNumber()), 7.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(o.Device("parEmptyCalibration").AsNumber()), 12.25f);
  // Locked again with the code it had, and the host read that back.
  EXPECT_EQ(o.Device("parOperationCode"), old_code);
  EXPECT_EQ(o.Host("parOperationCode").AsInteger(), old_code.AsInteger());
  EXPECT_EQ(o.Host("DownloadActive").AsInteger(), 0);
}

TEST(Download, ReportsTheRefusalsInsideItsHooks) {
  Online o;
  ASSERT_FALSE(o.session.Upload().stopped);
  // A table point the device cannot take: the post-download hook sends it
  // and carries on, as its reaction set-ups say; the session tells of it.
  o.host.kernel->SetValue("LEInputLevelManual_1_0", host::VarValue(50000.0));
  const auto result = o.session.Download();
  EXPECT_FALSE(result.stopped);
  const auto refusals = o.session.Refusals();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].method, "__GNX__post_download");
  EXPECT_EQ(refusals[0].command, 175);
  EXPECT_EQ(refusals[0].transaction, 2);
  EXPECT_EQ(refusals[0].responseCode, 3);
  EXPECT_EQ(refusals[0].variable, "LEInputLevelManual_1_0");
  EXPECT_EQ(o.Methods().back(), "__GNX__post_download");
}

TEST(Download, IsRefusedInTheProtectedModeAndWritesNothing) {
  Online o([](device::Transmitter& d) { ASSERT_TRUE(d.SetValue("parOperationMode", 1)); });
  ASSERT_FALSE(o.session.Upload().stopped);
  const auto before = o.device.Values();
  const auto result = o.session.Download();
  EXPECT_TRUE(result.refused);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.reason,
            "Download aborted, device is in WHG Mode.|de|Download abgebrochen: das Gerät ist in "
            "WHG Mode");
  EXPECT_EQ(o.device.Values(), before);
  const auto commands = o.Commands();
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                          [](const std::string& c) { return c.rfind("175/", 0) == 0; }),
            0);
  EXPECT_EQ(o.Methods().back(), "__GNX__init_download");
}

std::string Level(int n) { return "LEInputLevelManual_1_" + std::to_string(n); }
std::string Volume(int n) { return "LE_InputVolume_1_" + std::to_string(n); }

TEST(LinearisationTable, RoundTripsThirtyTwoPointsWithTheStatusSequences) {
  Online o([](device::Transmitter& d) {
    for (int n = 0; n < 32; ++n) {
      ASSERT_TRUE(d.SetValue(Level(n), hart::DataValue(0.25 * n)));
      ASSERT_TRUE(d.SetValue(Volume(n), hart::DataValue(10.0 * n)));
    }
  });
  ASSERT_FALSE(o.session.ReadTable().stopped);
  const auto read = o.session.Methods().Record();
  EXPECT_THAT(SavedValues(read, "StatusCallback_StdLin"), ElementsAre(0, 7, 8));
  for (int n = 0; n < 32; ++n) {
    EXPECT_TRUE(Agree(Level(n), o.Host(Level(n)), o.Device(Level(n))));
    EXPECT_TRUE(Agree(Volume(n), o.Host(Volume(n)), o.Device(Volume(n))));
  }

  // A new table, written with the device unlocked.
  ASSERT_EQ(o.session.Edit("parOperationCode", host::VarValue(658)).writes.at(0).result,
            refhost::WriteReport::Result::kWritten);
  for (int n = 0; n < 32; ++n) {
    o.host.kernel->SetValue(Level(n), host::VarValue(0.5 * n + 1));
    o.host.kernel->SetValue(Volume(n), host::VarValue(20.0 * n));
  }
  ASSERT_FALSE(o.session.WriteTable().stopped);
  const auto written = o.session.Methods().Record();
  EXPECT_FALSE(written.aborted);
  EXPECT_THAT(SavedValues(written, "StatusCallback_StdLin"), ElementsAre(0, 9, 19, 20, 10));
  for (int n = 0; n < 32; ++n) {
    EXPECT_TRUE(Agree(Level(n), o.Host(Level(n)), o.Device(Level(n))));
    EXPECT_TRUE(Agree(Volume(n), o.Host(Volume(n)), o.Device(Volume(n))));
  }
  EXPECT_EQ(o.Device("parLinearisation").AsInteger(), 4);  // the table is on
  EXPECT_EQ(o.Device("parActualError").AsInteger(), 0);
}

TEST(LinearisationTable, ANonMonotoneTableIsTakenWithTheDevicesWarning) {
  Online o([](device::Transmitter& d) { ASSERT_TRUE(d.SetValue("parOperationCode", 658)); });
  for (int n = 0; n < 32; ++n) {
    o.host.kernel->SetValue(Level(n), host::VarValue(n == 5 ? 0.1 : 0.5 * n + 1));
    o.host.kernel->SetValue(Volume(n), host::VarValue(20.0 * n));
  }
  ASSERT_FALSE(o.session.WriteTable().stopped);
  EXPECT_EQ(o.Device("parActualError").AsInteger(), 601);
  const auto& last = o.session.Steps().back();
  EXPECT_NE(last.outcome.deviceStatus & device::status_bit::kMoreStatus, 0);
}

// The lengths held in millimetres under a metric unit, inches otherwise (the
// variables shown in inch or in/s after the change): an offline change from
// metres to inches converts each of them from what the device holds.
TEST(DistanceUnit, AnOfflineChangeConvertsTheTwentySixLengths) {
  Online o;
  ASSERT_FALSE(o.session.Upload().stopped);
  ASSERT_EQ(o.Host("parDistanceUnit").AsInteger(), 45);
  o.host.kernel->SetValue("IsOnline", 0);  // the host works offline now
  o.session.EditOffline("parDistanceUnit", host::VarValue(47));
  std::size_t converted = 0;
  for (const auto& [name, value] : o.host.kernel->Values()) {
    auto ref = o.host.factory->CreateItemRef();
    ref->SetTarget(name, host::kind::kVariable);
    const auto def = o.host.kernel->GetVariable(ref);
    const auto unit = def ? def->ConstantUnit() : "";
    if (unit != "inch" && unit != "in/s") continue;
    const double device_mm = o.Device(name).AsNumber();
    EXPECT_FLOAT_EQ(static_cast<float>(value.AsNumber()),
                    static_cast<float>(static_cast<float>(device_mm) / 25.4))
        << name;
    ++converted;
  }
  EXPECT_EQ(converted, 26u);
  EXPECT_EQ(o.Host("parDistanceUnit_cache").AsInteger(), 47);
}

}  // namespace
}  // namespace gnx::testing

namespace gnx::testing {
namespace {

// A session that runs for hours lets go of its steps and keeps the device
// status it last had.
TEST(Steps, ForgottenAllButTheLastAnswer) {
  Online o;
  for (int i = 0; i < 20; ++i) o.session.Read("tag");
  ASSERT_GT(o.session.Steps().size(), 20u);
  const auto status = o.session.LastDeviceStatus();
  ASSERT_TRUE(status.has_value());
  o.session.ForgetSteps();
  ASSERT_EQ(o.session.Steps().size(), 1u);
  EXPECT_EQ(o.session.LastDeviceStatus(), status);
  EXPECT_TRUE(o.session.Refusals().empty());
  o.session.ForgetSteps();
  EXPECT_EQ(o.session.Steps().size(), 1u);
}

}  // namespace
}  // namespace gnx::testing
