// How the host's frames reach a device, chosen by a URI: `sim` (the
// simulated transmitter in this process), `hart-ip://HOST:PORT` (a HART-IP
// device or gateway over TCP) or `serial:/dev/ttyX` (a HART modem). A
// capture can tap any of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "device/transmitter.h"
#include "hart/wire.h"
#include "link/hart_ip_client.h"
#include "link/serial_link.h"
#include "net/pcap_capture.h"
#include "net/sockets.h"

namespace gnx::tools {

struct LinkUri {
  enum class Kind { kSim, kHartIp, kSerial };
  Kind kind = Kind::kSim;
  HostPort server;   // hart-ip
  std::string path;  // serial
};

inline constexpr const char* kLinkUsage =
    "sim, hart-ip://HOST:PORT, hart-ip://[IPV6-ADDRESS]:PORT or serial:/dev/ttyX";

using hart::LinkTrouble;

// Throws std::invalid_argument for a URI of none of the three forms.
LinkUri ParseLinkUri(const std::string& text);

class Link {
 public:
  // `sim` answers for the in-process link, and `after_sim_exchange` (when
  // given) is called after each frame it took, before the reply goes back;
  // with a `capture_path` every exchange goes into that pcap file. Throws
  // std::runtime_error when the capture or the serial line cannot be opened.
  Link(const LinkUri& uri, device::Transmitter& sim, const std::string& capture_path = "",
       std::function<void()> after_sim_exchange = {});

  hart::Wire Wire();
  // Why the last connection attempt failed, when the link was told.
  LinkTrouble Trouble() const;
  // The transmitter behind the link when it is in this process.
  device::Transmitter* InProcess() const {
    return uri_.kind == LinkUri::Kind::kSim ? &sim_ : nullptr;
  }

 private:
  LinkUri uri_;
  device::Transmitter& sim_;
  std::function<void()> afterSimExchange_;
  // Declared first, gone last: the HART-IP client records its session close.
  std::unique_ptr<PcapWriter> capture_;
  std::unique_ptr<HartIpClient> client_;
  std::unique_ptr<SerialLink> serial_;
};

}  // namespace gnx::tools
