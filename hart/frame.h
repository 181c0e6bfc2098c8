// HART frames as they travel on the wire: preambles, delimiter, address,
// command, byte count, (in replies) the two status bytes, data and the
// longitudinal parity. Standard library only, so the simulated transmitter
// and the fuzz target can use it without the rest of the host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace gnx::hart {

// Who sends the frame: a master's request (STX), a device's reply (ACK) or a
// device's burst message (BACK). The low three bits of the delimiter.
enum class FrameKind : std::uint8_t { kBurst = 1, kRequest = 2, kReply = 6 };

struct Frame {
  FrameKind kind = FrameKind::kRequest;
  // Long (5-byte unique) address when true, short (polling) address otherwise.
  bool longAddress = false;
  // Bit 7 of the first address byte: the primary master (else the secondary).
  bool primaryMaster = true;
  // Bit 6 of the first address byte: the device is in burst mode.
  bool burstMode = false;
  // Short address: the polling address (the low six bits; a HART 5 device
  // takes 0 to 15).
  std::uint8_t pollingAddress = 0;
  // Long address: manufacturer id (its low six bits go on the wire), device
  // type and the three bytes of the device id.
  std::uint8_t manufacturerId = 0;
  std::uint8_t deviceType = 0;
  std::array<std::uint8_t, 3> deviceId{};
  std::uint8_t command = 0;
  // Replies and burst messages: the first status byte (the response code, or
  // the communication error bits when bit 7 is set) and the device status.
  std::uint8_t responseCode = 0;
  std::uint8_t deviceStatus = 0;
  // The data bytes; in replies the bytes after the two status bytes.
  std::vector<std::uint8_t> data;

  bool operator==(const Frame&) const = default;
};

// A frame that cannot be read: the text says what is wrong with it.
class FrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Preambles (0xFF), delimiter, address, command, byte count (status bytes
// included for replies and bursts), status bytes, data and parity (XOR of
// every byte from the delimiter to the last data byte). Throws FrameError
// when the data do not fit the byte count (more than 255 bytes with status).
std::vector<std::uint8_t> EncodeFrame(const Frame& frame, std::size_t preambles = 5);

// Reads one whole frame: at least two preambles, then the frame, nothing
// after the parity byte. Throws FrameError for too few preambles, an unknown
// delimiter, a truncated frame, a byte count that disagrees with the bytes
// received, a reply too short for its status bytes or a wrong parity. Never
// reads outside `bytes`.
Frame DecodeFrame(std::span<const std::uint8_t> bytes);

}  // namespace gnx::hart
