// The basic-setup page run in process: its outcome decided from what the run
// did, the exit code ddhost gives it, and a rendering that sends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "device/transmitter.h"
#include "frontends/cli/exit_code.h"
#include "link/device_wire.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_link.h"
#include "session/page_runner.h"

namespace gnx::testing {
namespace {

using tools::Outcome;
using tools::PageRequest;

// The transmitter's wire, counting the exchanges; silent from the
// `answered`-th exchange on when given (a device that stops answering).
hart::Wire Counted(device::Transmitter& device, std::size_t& exchanges,
                   std::optional<std::size_t> answered = std::nullopt) {
  return [wire = tools::WireTo(device), &exchanges, answered](std::span<const std::uint8_t> frame) {
    ++exchanges;
    if (answered && exchanges > *answered) return std::vector<std::uint8_t>{};
    return wire(frame);
  };
}

// Every variable item of a page and of the menus in it.
void Items(const tools::PageMenu& menu, std::vector<tools::PageItem>& out) {
  for (const auto& entry : menu.items) {
    if (const auto* item = std::get_if<tools::PageItem>(&entry)) {
      out.push_back(*item);
    } else {
      Items(std::get<tools::PageMenu>(entry), out);
    }
  }
}

struct Case {
  const char* name;
  std::function<void(device::Transmitter&, PageRequest&)> prepare;
  std::optional<std::size_t> answered;  // exchanges before the device falls silent
  Outcome outcome;
  int exitCode;
  bool connected;
  bool allRead;  // every item shown was read from the device
  bool lost = false;
  std::vector<std::string> unread = {};
};

TEST(PageRunner, OutcomeIsDecidedFromWhatTheRunDid) {
  const Case cases[] = {
      {"the device answers",
       [](device::Transmitter&, PageRequest&) {},
       {},
       Outcome::kDone,
       0,
       true,
       true},
      {"nothing on the polling address asked",
       [](device::Transmitter&, PageRequest& r) { r.pollingAddress = 5; },
       {},
       Outcome::kNoDevice,
       3,
       false,
       false},
      {"another maker's device",
       [](device::Transmitter& d, PageRequest&) { d.SetValue("manufacturer_id", 26); },
       {},
       Outcome::kOtherDevice,
       3,
       false,
       false},
      {"the device stops answering while the page is read",
       [](device::Transmitter&, PageRequest&) {}, 6, Outcome::kIncomplete, 3, true, false, true},
      {"a read the device does not answer",
       [](device::Transmitter&, PageRequest& r) { r.faults = {refhost::ParseFault("13:none")}; },
       {},
       Outcome::kIncomplete,
       3,
       true,
       true,
       false,
       {"tag"}},
      {"offline",
       [](device::Transmitter&, PageRequest& r) { r.offline = true; },
       {},
       Outcome::kDone,
       0,
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device::Transmitter device;
    PageRequest request;
    c.prepare(device, request);
    refhost::RefHost host;
    std::size_t exchanges = 0;
    const auto report = tools::RunPage(host, Counted(device, exchanges, c.answered), request);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(tools::ExitCode(report.outcome), c.exitCode);
    EXPECT_EQ(report.connection.Online(), c.connected);
    EXPECT_EQ(report.header.has_value(), c.connected);
    EXPECT_EQ(report.connection.deviceLost, c.lost);
    if (!c.lost) {
      EXPECT_EQ(report.unread, c.unread);
    }
    // Why no device answered is said only when none did.
    EXPECT_EQ(report.connection.noDevice.empty(), c.outcome != Outcome::kNoDevice);
    std::vector<tools::PageItem> items;
    Items(report.page, items);
    EXPECT_FALSE(items.empty());
    const bool all_read = std::all_of(items.begin(), items.end(), [](const auto& i) {
      return i.state == refhost::ValueState::kRead;
    });
    EXPECT_EQ(all_read, c.allRead);
    if (c.outcome == Outcome::kOtherDevice) {
      // Its identification alone: nothing else goes to another device.
      EXPECT_EQ(exchanges, 1U);
      ASSERT_TRUE(report.connection.identity.has_value());
      EXPECT_FALSE(report.connection.identity->found.mismatch.empty());
    }
    if (c.outcome == Outcome::kDone && c.connected) {
      EXPECT_EQ(report.header->tag, "SONDARO");
    }
    if (request.offline) {
      EXPECT_EQ(exchanges, 0U);
    }
  }
}
}  // namespace
}  // namespace gnx::testing
