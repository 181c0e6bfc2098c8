// A reference host connected to the simulated transmitter over HART frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/transmitter.h"
#include "link/device_wire.h"
#include "refhost/ref_host.h"
#include "session/host_session.h"

namespace gnx::testing {

struct Online {
  // `prepare` sets up the device before the host connects.
  template <class Prepare>
  explicit Online(Prepare prepare) {
    prepare(device);
    Connect();
  }
  Online() { Connect(); }

  void Connect() {
    const auto outcome = session.Connect();
    ASSERT_TRUE(outcome.replied);
    ASSERT_EQ(outcome.responseCode, 0);
  }

  host::VarValue Host(const std::string& name) { return host.kernel->Value(name); }
  host::VarValue Device(const std::string& name) {
    auto v = device.Value(name);
    EXPECT_TRUE(v.has_value()) << name;
    return v.value_or(host::VarValue{});
  }

  // The methods the session ran, in order.
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (const auto& s : session.Steps()) {
      if (s.kind == refhost::SessionStep::Kind::kMethod) out.push_back(s.name);
    }
    return out;
  }
  // The commands on the wire, as "CMD/TRANS".
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const auto& s : session.Steps()) {
      if (s.kind != refhost::SessionStep::Kind::kCommand) continue;
      out.push_back(std::to_string(s.command) + "/" +
                    (s.transaction ? std::to_string(*s.transaction) : std::string("-")));
    }
    return out;
  }

  device::Transmitter device;
  refhost::RefHost host;
  refhost::HostSession session{host, tools::WireTo(device)};
};

}  // namespace gnx::testing
