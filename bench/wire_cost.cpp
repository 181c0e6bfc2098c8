// What the host's work costs on the wire: the exchanges and the frame bytes
// of the basic-setup page, an edit (on the command line and in the browser's
// session, after its page was shown), an upload and a download, each against
// a fresh simulated transmitter, with the time those bytes take on a
// 1200 bit/s HART line (11 bits a byte: start, 8 data, parity, stop; the
// line's turnaround and the device's reply time not counted).
#include <cstdio>
#include <string>

#include "device/transmitter.h"
#include "frontends/ui/ui_session.h"
#include "link/device_wire.h"
#include "refhost/ref_host.h"
#include "session/host_session.h"
#include "session/page_runner.h"
#include "session/session_runner.h"

namespace {

using namespace gnx;

struct Count {
  std::size_t exchanges = 0, bytes = 0;
};

// The transmitter's wire, counting what crosses it.
refhost::Wire Counted(device::Transmitter& device, Count& count) {
  return [wire = tools::WireTo(device), &count](std::span<const std::uint8_t> request) {
    auto reply = wire(request);
    ++count.exchanges;
    count.bytes += request.size() + reply.size();
    return reply;
  };
}

void Print(const char* what, const Count& c) {
  constexpr double kBitsPerByte = 11, kBitsPerSecond = 1200;
  std::printf("%-34s %10zu %12zu %12.1f\n", what, c.exchanges, c.bytes,
              static_cast<double>(c.bytes) * kBitsPerByte / kBitsPerSecond);
}

device::Transmitter Unlocked() {
  device::Transmitter d;
  d.SetValue("parOperationCode", 658);
  return d;
}

Count Page() {
  Count c;
  auto device = Unlocked();
  refhost::RefHost host;
  tools::RunPage(host, Counted(device, c), {});
  return c;
}

Count CommandLineEdit(bool with_connect) {
  Count c;
  auto device = Unlocked();
  refhost::RefHost host;
  tools::SessionRequest request;
  request.editTexts.emplace_back("parEmptyCalibration", "12");
  Count connect;
  if (!with_connect) {
    // The identification alone, to take off.
    refhost::RefHost other;
    refhost::HostSession probe(other, Counted(device, connect));
    probe.Connect();
  }
  tools::RunHostSession(host, Counted(device, c), nullptr, request);
  c.exchanges -= connect.exchanges;
  c.bytes -= connect.bytes;
  return c;
}

Count BrowserEdit() {
  Count c;
  auto device = Unlocked();
  refhost::RefHost host;
  bool counting = false;
  Count ignored;
  refhost::HostSession session(host, [&](std::span<const std::uint8_t> request) {
    return Counted(device, counting ? c : ignored)(request);
  });
  session.Connect();
  tools::UiSession ui(host, session);
  ui.State("en");
  ui.Page("CALIBRATION", "en");
  counting = true;
  ui.Edit("parEmptyCalibration", "12", tools::Json(), "en");
  return c;
}

Count Transfer(bool download) {
  Count up, down;
  auto device = Unlocked();
  refhost::RefHost host;
  bool downloading = false;
  refhost::HostSession session(host, [&](std::span<const std::uint8_t> request) {
    return Counted(device, downloading ? down : up)(request);
  });
  session.Connect();
  session.Upload();
  downloading = true;
  if (download) session.Download();
  return download ? down : up;
}

}  // namespace

int main() {
  std::printf("%-34s %10s %12s %12s\n", "", "exchanges", "frame bytes", "s at 1200");
  Print("basic-setup page (connect included)", Page());
  Print("edit, command line (with connect)", CommandLineEdit(true));
  Print("edit, command line (connected)", CommandLineEdit(false));
  Print("edit, browser (page shown before)", BrowserEdit());
  Print("upload (connect included)", Transfer(false));
  Print("download (after the upload)", Transfer(true));
  return 0;
}
