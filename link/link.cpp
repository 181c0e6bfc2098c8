#include "link/link.h"

#include <stdexcept>

#include "link/device_wire.h"

namespace gnx::tools {

LinkUri ParseLinkUri(const std::string& text) {
  const std::string hart_ip = "hart-ip://", serial = "serial:";
  LinkUri uri;
  // "sim" gives the default LinkUri, with no server and no path.
  if (text == "sim") return uri;
  if (text.starts_with(hart_ip)) {
    uri.kind = LinkUri::Kind::kHartIp;
    try {
      uri.server = ParseHostPort(text.substr(hart_ip.size()));
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument("--connect " + text + ": " + e.what());
    }
    // A port of 0 cannot be connected to, so it is rejected here rather than at the first frame.
    if (uri.server.port == 0) throw std::invalid_argument("--connect " + text + ": port 0");
    return uri;
  }
  // The path must start with '/' and have at least one more character: "serial:/" is rejected,
  // while "serial:/dev/ttyS0" gives the path "/dev/ttyS0".
  if (text.starts_with(serial) && text.size() > serial.size() + 1 && text[serial.size()] == '/') {
    uri.kind = LinkUri::Kind::kSerial;
    uri.path = text.substr(serial.size());
    return uri;
  }
  throw std::invalid_argument("--connect '" + text + "': expected " + kLinkUsage);
}

Link::Link(const LinkUri& uri, device::Transmitter& sim, const std::string& capture_path,
           std::function<void()> after_sim_exchange)
    : uri_(uri), sim_(sim), afterSimExchange_(std::move(after_sim_exchange)) {
  if (!capture_path.empty()) capture_ = std::make_unique<PcapWriter>(capture_path);
  if (uri.kind == LinkUri::Kind::kHartIp) {
    client_ = std::make_unique<HartIpClient>(uri.server, capture_.get());
  } else if (uri.kind == LinkUri::Kind::kSerial) {
    serial_ = std::make_unique<SerialLink>(uri.path);
  }
}

LinkTrouble Link::Trouble() const {
  // Only a HART-IP client can report a refused session; the serial link and the simulator always
  // give an empty LinkTrouble.
  const auto status = client_ ? client_->SessionRefused() : std::nullopt;
  if (!status) return {};
  return {.kind = *status == hart::ip::status::kSessionsInUse ? LinkTrouble::Kind::kServerBusy
                                                              : LinkTrouble::Kind::kSessionRefused,
          .where = Text(uri_.server),
          .status = *status};
}

hart::Wire Link::Wire() {
  hart::Wire wire;
  // This return skips the Tap at the end, so captured messages are not recorded twice.
  if (client_) {
    // The client records the messages as they are on the wire.
    return [client = client_.get()](std::span<const std::uint8_t> frame) {
      return client->Exchange(frame);
    };
  }
  if (serial_) {
    wire = [serial = serial_.get()](std::span<const std::uint8_t> frame) {
      return serial->Exchange(frame);
    };
  } else {
    wire = WireTo(sim_);
    if (afterSimExchange_) {
      // The hook runs after every simulator exchange, before its reply goes back to the caller.
      wire = [inner = std::move(wire), after = afterSimExchange_](auto frame) {
        auto reply = inner(frame);
        after();
        return reply;
      };
    }
  }
  return capture_ ? Tap(std::move(wire), *capture_) : wire;
}

}  // namespace gnx::tools
