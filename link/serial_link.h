// The host's end of a HART modem on a serial line: 1200 bit/s, 8 data bits,
// odd parity, 1 stop bit. RTS is raised while a request goes out and dropped
// before the reply (for modems that key their carrier by it); a reply must
// begin within the reply time and come whole and readable (its check byte
// right), else the request is sent again, up to the retries, as HART
// masters do. Then it is no answer.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/sockets.h"

namespace gnx::tools {

struct SerialOptions {
  std::chrono::milliseconds replyTimeout{500};  // until the reply's first byte
  std::chrono::milliseconds byteGap{100};       // between bytes of one reply
  int retries = 2;
};

// How many bytes the frame starting at `bytes` (preambles included) has,
// once its byte count has arrived; nothing before. Bytes before the first
// preamble are skipped by the caller.
std::optional<std::size_t> FrameLength(std::span<const std::uint8_t> bytes);

class SerialLink {
 public:
  // Opens and sets up the line. Throws std::runtime_error when it cannot.
  explicit SerialLink(const std::string& path, SerialOptions options = {});

  std::vector<std::uint8_t> Exchange(std::span<const std::uint8_t> frame);

 private:
  void Rts(bool on);
  // One reply read within the reply time, or nothing.
  std::vector<std::uint8_t> Receive(std::span<const std::uint8_t> request);

  Fd line_;
  SerialOptions options_;
};

}  // namespace gnx::tools
