// --connect serial: as a user meets it, with a pseudo-terminal pair standing
// in for the modem and the simulated transmitter on its far end: the same
// session as in process, and a silent line that ends in no answer after the
// retries.
#include "link/serial_link.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "device/transmitter.h"
#include "tests/support/ddhost_binary.h"

namespace gnx::tools {
namespace {

using gnx::testing::RunDdhostBinary;

// The far end of the line: reads whole frames and answers them with the
// simulated transmitter, stays silent, or garbles every other reply (the
// check byte of the first answer to each request).
enum class Far { kAnswers, kSilent, kGarblesFirst };

class FarEnd {
 public:
  explicit FarEnd(Far mode) : mode_(mode) {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    path_ = name;
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    thread_ = std::thread([this] { Loop(); });
  }
  ~FarEnd() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  const std::string& Path() const { return path_; }
  int Requests() const { return requests_; }

 private:
  void Loop() {
    std::vector<std::uint8_t> bytes;
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      std::uint8_t buffer[512];
      const auto n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      bytes.insert(bytes.end(), buffer, buffer + n);
      bytes.erase(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0xFF}));
      for (auto length = FrameLength(bytes); length && bytes.size() >= *length;
           length = FrameLength(bytes)) {
        const std::vector<std::uint8_t> frame(bytes.begin(), bytes.begin() + *length);
        bytes.erase(bytes.begin(), bytes.begin() + *length);
        ++requests_;
        if (mode_ == Far::kSilent) continue;
        if (mode_ == Far::kGarblesFirst && requests_ % 2 == 1) {
          auto reply = device::Transmitter(device_).Handle(frame);  // the device stays as it was
          if (!reply.empty()) reply.back() ^= 0x55;
          (void)write(master_, reply.data(), reply.size());
          continue;
        }
        const auto reply = device_.Handle(frame);
        if (!reply.empty()) (void)write(master_, reply.data(), reply.size());
      }
    }
  }

  Far mode_;
  int master_ = -1, slave_ = -1;
  std::string path_;
  device::Transmitter device_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

TEST(SerialLink, FrameLengthWaitsForTheByteCount) {
  const std::vector<std::uint8_t> short_frame{0xFF, 0xFF, 0x02, 0x80, 0x00, 0x02, 0xAA, 0xBB, 0xC};
  EXPECT_EQ(FrameLength(std::span(short_frame).first(5)), std::nullopt);
  EXPECT_EQ(FrameLength(short_frame), 9u);
  const std::vector<std::uint8_t> long_frame{0xFF, 0x82, 1, 2, 3, 4, 5, 0x0D, 0x00};
  EXPECT_EQ(FrameLength(long_frame), 2u + 5 + 2 + 1);
}

// A garbled reply is asked for again: the session ends as in process, with
// two requests on the line for each exchange.
TEST(SerialLink, ASessionOverTheLineGetsWhatItGetsInProcess) {
  auto local = RunDdhostBinary({"--json", "session", "--upload", "--download"});
  auto expected = local.Json();
  expected.erase("device");
  for (const Far mode : {Far::kAnswers, Far::kGarblesFirst}) {
    FarEnd far(mode);
    if (far.Path().empty()) GTEST_SKIP() << "no pseudo-terminal here: " << std::strerror(errno);
    auto line = RunDdhostBinary(
        {"--json", "--connect", "serial:" + far.Path(), "session", "--upload", "--download"});
    ASSERT_EQ(line.code, 0) << line.err;
    const auto session = line.Json();
    EXPECT_EQ(session, expected);
    std::size_t exchanges = 0;
    for (const auto& step : session.at("steps")) exchanges += step.contains("command");
    EXPECT_EQ(far.Requests(), static_cast<int>(mode == Far::kAnswers ? exchanges : 2 * exchanges));
  }
}

TEST(SerialLink, ASilentLineIsNoAnswerAfterTheRetries) {
  FarEnd far(Far::kSilent);
  if (far.Path().empty()) GTEST_SKIP() << "no pseudo-terminal here: " << std::strerror(errno);
  const auto start = std::chrono::steady_clock::now();
  const auto r = RunDdhostBinary({"--json", "--connect", "serial:" + far.Path(), "session",
                                  "--upload", "--polling-address", "0"});
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_FALSE(r.Json().at("connected").get<bool>());
  EXPECT_EQ(far.Requests(), 3);  // the request and two retries
  EXPECT_GE(took, std::chrono::milliseconds(1500));
  EXPECT_LT(took, std::chrono::seconds(10));
}

}  // namespace
}  // namespace gnx::tools
