// The host acts only on what it read from the device it talks to: values a
// write command carries besides the edited one, the limits, the lock, the
// values shown before and after, and the identity of the device, each tried
// through the ddhost binary against a transmitter whose values are not the
// factory's (its state file, in process or behind `device serve`) or a
// device of another maker behind a HART-IP endpoint.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "device/transmitter.h"
#include "link/device_wire.h"
#include "serve/hart_ip_server.h"
#include "session/device_state_file.h"
#include "tests/serve/hart_ip_peers.h"
#include "tests/session/data_set_files.h"
#include "tests/support/ddhost_binary.h"

namespace gnx::testing {
namespace {

std::string Text(const device::Transmitter& d, const char* name) {
  const auto v = d.Value(name);
  return v ? v->AsText() : "(none)";
}

double Number(const device::Transmitter& d, const char* name) {
  const auto v = d.Value(name);
  return v ? v->AsNumber() : -1;
}

// A transmitter configured away from the factory: other tag, descriptor,
// date, its lengths in feet, unlocked with the user code.
device::Transmitter Configured() {
  device::Transmitter d;
  d.SetValue("tag", "TANK 7");
  d.SetValue("descriptor", "SILO NORTH");
  d.SetValue("date", "2024-05-17");
  d.SetValue("parOperationCode", 658);
  return d;
}

device::Transmitter Load(const std::string& path) {
  device::Transmitter d;
  tools::TakeDeviceState(Slurp(path), path, d);
  return d;
}

void Save(const std::string& path, const device::Transmitter& d) {
  std::ofstream(path) << tools::DeviceStateText(d);
}

// One edit of a value that command 18 carries with two others leaves those
// two as the device held them, whichever is edited.
TEST(DeviceTruth, AWriteSendsTheOtherValuesItsCommandCarriesAsTheDeviceHoldsThem) {
  const struct {
    const char* edit;
    const char* changed;
    const char* value;
  } cases[] = {{"descriptor=HELLO", "descriptor", "HELLO"}, {"tag=NEWTAG", "tag", "NEWTAG"}};
  for (const auto& c : cases) {
    Folder folder;
    const auto state = folder / "tank.dev";
    Save(state, Configured());
    const auto r =
        RunDdhostBinary({"--json", "--device-state", state, "session", "--edit", c.edit});
    ASSERT_EQ(r.code, 0) << c.edit << ": " << r.err << r.out;
    const auto after = Load(state);
    EXPECT_EQ(Text(after, c.changed), c.value) << c.edit;
    for (const char* kept : {"tag", "descriptor"}) {
      if (std::string(kept) != c.changed) {
        EXPECT_EQ(Text(after, kept), Text(Configured(), kept)) << c.edit;
      }
    }
    EXPECT_EQ(Text(after, "date"), "2024-05-17") << c.edit;
    // What was sent for the edit was read from this device first.
    const auto j = r.Json();
    EXPECT_EQ(j["states"]["date"], "read") << c.edit;
    EXPECT_EQ(j["states"][c.changed], "written") << c.edit;
  }
}

// The lock and the value before come from the device, without an upload.
TEST(DeviceTruth, AnEditReadsTheLockAndTheValueBeforeFromTheDevice) {
  Folder folder;
  const auto state = folder / "tank.dev";
  auto device = Configured();
  device.SetValue("parTankShape", 0);
  Save(state, device);
  const auto r =
      RunDdhostBinary({"--json", "--device-state", state, "session", "--edit", "parTankShape=2"});
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  const auto j = r.Json();
  const auto& write = j["operations"][0]["writes"][0];
  EXPECT_EQ(write["variable"], "parTankShape");
  EXPECT_EQ(write["before"], 0);
  EXPECT_EQ(write["after"], 2);
  EXPECT_EQ(write["result"], "written");
  EXPECT_EQ(Load(state).Value("parTankShape")->AsInteger(), 2);

  // The basic-setup page of the unlocked device is not all read-only.
  const auto page = RunDdhostBinary({"--json", "--device-state", state});
  ASSERT_EQ(page.code, 0) << page.err;
  std::size_t writable = 0;
  std::function<void(const nlohmann::ordered_json&)> count = [&](const auto& menu) {
    for (const auto& item : menu["items"]) {
      if (item.contains("menu")) {
        count(item);
      } else if (!item["readOnly"].template get<bool>()) {
        ++writable;
      }
    }
  };
  count(page.Json()["page"]);
  EXPECT_GT(writable, 0U);
}

// The limits of a length follow the unit the device holds: 60 ft fits a
// device in feet, where 60 m would not.
TEST(DeviceTruth, ValueChecksUseTheUnitAndLimitsOfTheDevice) {
  Folder folder;
  const auto state = folder / "tank.dev";
  auto device = Configured();
  device.SetValue("parDistanceUnit", 44);  // ft
  Save(state, device);
  const auto fits = RunDdhostBinary(
      {"--json", "--device-state", state, "session", "--edit", "parEmptyCalibration=60"});
  ASSERT_EQ(fits.code, 0) << fits.err << fits.out;
  const auto j = fits.Json();
  const auto& write = j["operations"][0]["writes"][0];
  EXPECT_EQ(write["unit"], "ft");
  EXPECT_NEAR(Number(Load(state), "parEmptyCalibration"), 60.0, 1e-3);

  // The same value on a device in metres is outside its limits: refused
  // before anything is written.
  auto metres = Configured();
  const auto state_m = folder / "metres.dev";
  Save(state_m, metres);
  const auto refused =
      RunDdhostBinary({"--device-state", state_m, "session", "--edit", "parEmptyCalibration=60"});
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_NE(refused.err.find("parEmptyCalibration"), std::string::npos) << refused.err;
  EXPECT_NEAR(Number(Load(state_m), "parEmptyCalibration"),
              Number(device::Transmitter(), "parEmptyCalibration"), 1e-6);
}

// A device of another maker behind a HART-IP endpoint in this process.
class OtherDevice {
 public:
  explicit OtherDevice(std::int64_t manufacturer, std::int64_t revision = 5) {
    device.SetValue("manufacturer_id", manufacturer);
    device.SetValue("transmitter_revision", revision);
    device.State().configChanged = true;
    server_ = std::make_unique<tools::HartIpServer>(
        device, tools::ServeOptions{.address = {"127.0.0.1", 0}}, log_);
    thread_ = std::thread([this] { server_->Run(stop_); });
  }
  ~OtherDevice() {
    stop_.Request();
    thread_.join();
  }
  std::string Uri() const { return "hart-ip://" + server_->Bound(); }

  device::Transmitter device;

 private:
  std::ostringstream log_;
  std::unique_ptr<tools::HartIpServer> server_;
  tools::StopRequest stop_;
  std::thread thread_;
};

TEST(DeviceTruth, ADeviceOfAnotherMakerOrRevisionGetsNothingButItsIdentification) {
  OtherDevice flow_meter(26);
  const auto before = flow_meter.device.Values();

  const auto run = RunDdhostBinary({"--json", "--connect", flow_meter.Uri(), "run",
                                    "Reset_Config_changed_Flag", "--answer", "yes"});
  EXPECT_EQ(run.code, 3) << run.err << run.out;
  const auto j = run.Json();
  EXPECT_EQ(j["identity"]["manufacturer"], 26);
  EXPECT_EQ(j["mismatch"], nlohmann::ordered_json::array({"manufacturer"}));
  EXPECT_TRUE(flow_meter.device.State().configChanged) << "command 38 reached the device";

  const auto session =
      RunDdhostBinary({"--connect", flow_meter.Uri(), "session", "--upload", "--download"});
  EXPECT_EQ(session.code, 3) << session.err << session.out;
  EXPECT_NE(session.out.find("(26)"), std::string::npos) << session.out;
  EXPECT_NE(session.out.find("Orvanta (93)"), std::string::npos) << session.out;
  EXPECT_EQ(flow_meter.device.Values(), before);

  Folder folder;
  const auto set = folder / "set.json";
  const auto compare =
      RunDdhostBinary({"--connect", flow_meter.Uri(), "compare", "device", "device"});
  EXPECT_EQ(compare.code, 3) << compare.err;
  EXPECT_NE(compare.err.find("26"), std::string::npos) << compare.err;

  OtherDevice revision_six(93, 6);
  const auto upload = RunDdhostBinary(
      {"--json", "--connect", revision_six.Uri(), "session", "--upload", "--save", set});
  EXPECT_EQ(upload.code, 3) << upload.err;
  EXPECT_EQ(upload.Json()["mismatch"], nlohmann::ordered_json::array({"deviceRevision"}));
  EXPECT_EQ(access(set.c_str(), F_OK), -1) << "a data set of another revision was saved";
}

// Over HART-IP from a served transmitter that is not the factory's: the
// edit leaves the other values of its command as they were.
TEST(DeviceTruth, OverHartIpTheCarriedValuesAreTheDevicesToo) {
  Folder folder;
  const auto state = folder / "tank.dev";
  Save(state, Configured());
  {
    ServerProcess server({"--device-state", state});
    ASSERT_FALSE(server.Uri().empty()) << server.Log();
    const auto r = RunDdhostBinary({"--connect", server.Uri(), "session", "--edit", "tag=NET 7"});
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_EQ(server.Stop(), 0);
  }
  const auto after = Load(state);
  EXPECT_EQ(Text(after, "tag"), "NET 7");
  EXPECT_EQ(Text(after, "descriptor"), "SILO NORTH");
  EXPECT_EQ(Text(after, "date"), "2024-05-17");
}

// A device that stops answering: said once, and what was read before is not
// current any more.
TEST(DeviceTruth, ALostDeviceMakesWhatWasReadNotCurrent) {
  const std::vector<std::string> session = {
      "session", "--upload",       "--edit",      "parOperationCode=658",
      "--edit",  "parTankShape=2", "--fail-send", "175@2:none"};
  std::vector<std::string> json = {"--json"};
  json.insert(json.end(), session.begin(), session.end());
  const auto r = RunDdhostBinary(json);
  EXPECT_EQ(r.code, 3) << r.err;
  const auto j = r.Json();
  EXPECT_TRUE(j.value("deviceLost", false));
  EXPECT_EQ(j["states"]["tag"], "notCurrent");
  const auto text = RunDdhostBinary(session);
  const auto said = [&text](const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.out.find(what); at != std::string::npos; at = text.out.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(said("\nno answer from the device\n"), 1U) << text.out;
}

}  // namespace
}  // namespace gnx::testing
