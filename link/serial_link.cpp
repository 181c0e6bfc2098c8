#include "link/serial_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "hart/frame.h"

namespace gnx::tools {

std::optional<std::size_t> FrameLength(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] == 0xFF) ++at;
  if (at >= bytes.size()) return std::nullopt;
  const std::uint8_t delimiter = bytes[at];
  const std::size_t address = (delimiter & 0x80) != 0 ? 5 : 1;
  const std::size_t expansion = (delimiter >> 5) & 0x03;
  const std::size_t count = at + 1 + address + expansion + 1;  // the byte count's place
  if (count >= bytes.size()) return std::nullopt;
  return count + 1 + bytes[count] + 1;
}

namespace {

// Writes all of `bytes` to the line within `timeout`.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!bytes.empty()) {
    const auto written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd p{fd, POLLOUT, 0};
    const int wait = MillisecondsUntil(deadline);
    if (wait == 0 || ::poll(&p, 1, wait) <= 0) return false;
  }
  return true;
}

// A readable frame that is no reply to `request`'s command: a late reply to
// an earlier request (or its retry), which the line may still carry.
bool Stale(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> request) {
  try {
    const auto reply = hart::DecodeFrame(frame);
    return reply.kind != hart::FrameKind::kReply ||
           reply.command != hart::DecodeFrame(request).command;
  } catch (const hart::FrameError&) {
    return false;  // garbled: the caller asks again
  }
}

}  // namespace

SerialLink::SerialLink(const std::string& path, SerialOptions options)
    : line_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)), options_(options) {
  if (!line_) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  termios t{};
  if (tcgetattr(line_.Get(), &t) != 0) {
    throw std::runtime_error(path + " is no serial line: " + std::strerror(errno));
  }
  cfmakeraw(&t);
  cfsetispeed(&t, B1200);
  cfsetospeed(&t, B1200);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | PARENB | PARODD | CLOCAL | CREAD;
  t.c_iflag |= INPCK;
  if (tcsetattr(line_.Get(), TCSANOW, &t) != 0) {
    throw std::runtime_error("cannot set up " + path + ": " + std::strerror(errno));
  }
  Rts(false);
}

void SerialLink::Rts(bool on) {
  // A line without modem control lines (a pseudo-terminal) refuses: no harm.
  int bit = TIOCM_RTS;
  ioctl(line_.Get(), on ? TIOCMBIS : TIOCMBIC, &bit);
}

std::vector<std::uint8_t> SerialLink::Exchange(std::span<const std::uint8_t> frame) {
  for (int attempt = 0; attempt <= options_.retries; ++attempt) {
    tcflush(line_.Get(), TCIFLUSH);  // nothing left over from an earlier reply
    Rts(true);
    // At 1200 bit/s and 11 bits a character a frame takes about 9 ms a byte.
    const bool sent = WriteAll(
        line_.Get(), frame, options_.replyTimeout + std::chrono::milliseconds(10 * frame.size()));
    tcdrain(line_.Get());
    Rts(false);
    if (!sent) continue;
    auto reply = Receive(frame);
    try {
      if (!reply.empty()) {
        hart::DecodeFrame(reply);  // a garbled reply is sent for again
        return reply;
      }
    } catch (const hart::FrameError&) {
    }
  }
  return {};
}

std::vector<std::uint8_t> SerialLink::Receive(std::span<const std::uint8_t> request) {
  std::vector<std::uint8_t> bytes;
  const auto start = std::chrono::steady_clock::now();
  auto deadline = start + options_.replyTimeout;
  // However much else the line carries, the wait ends by then.
  const auto limit = start + options_.replyTimeout + std::chrono::seconds(3);
  for (;;) {
    // Noise before the first preamble is no part of the reply.
    bytes.erase(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0xFF}));
    const auto length = FrameLength(bytes);
    if (!length || bytes.size() < *length) {
      pollfd p{line_.Get(), POLLIN, 0};
      const int wait = MillisecondsUntil(deadline);
      if (wait == 0 || ::poll(&p, 1, wait) <= 0) return {};
      std::array<std::uint8_t, 256> buffer;
      const auto got = ::read(line_.Get(), buffer.data(), buffer.size());
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (got <= 0) return {};
      bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
      deadline = std::min(std::chrono::steady_clock::now() + options_.byteGap, limit);
      continue;
    }
    std::vector<std::uint8_t> frame(bytes.begin(), bytes.begin() + *length);
    bytes.erase(bytes.begin(), bytes.begin() + *length);
    // The echo of our own request on a line that hears itself.
    const bool echo = std::equal(frame.begin(), frame.end(), request.begin(), request.end());
    if (echo || Stale(frame, request)) {
      // Not the reply: it may still come, within the reply time.
      deadline = std::min(std::chrono::steady_clock::now() + options_.replyTimeout, limit);
      continue;
    }
    return frame;
  }
}

}  // namespace gnx::tools
