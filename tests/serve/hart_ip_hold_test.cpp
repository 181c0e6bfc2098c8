// What a peer that sends nothing can hold on the HART-IP server: silent TCP
// connections and sessions initiated for the longest inactivity time keep a
// normal client out only briefly, a session that talks keeps its place, and
// a request to another device's address gets no answer at all. The server
// runs in process with short hold limits; its peers use loopback sockets.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "device/transmitter.h"
#include "hart/frame.h"
#include "hart/hart_ip.h"
#include "link/hart_ip_client.h"
#include "serve/hart_ip_server.h"
#include "tests/serve/hart_ip_peers.h"

namespace gnx::tools {
namespace {

namespace ip = hart::ip;
using gnx::testing::Peer;
using gnx::testing::ServerProcess;
using std::chrono::milliseconds;

// The server on a free loopback port, serving in a thread while it lives.
class ServerThread {
 public:
  explicit ServerThread(const ServeOptions& options)
      : server_(device_, options, log_), thread_([this] { server_.Run(stop_); }) {}
  ~ServerThread() { Stop(); }
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  HostPort Where() const { return ParseHostPort(server_.Bound()); }
  std::uint16_t Port() const { return Where().port; }
  // Stops serving; the log is whole afterwards.
  std::string Stop() {
    stop_.Request();
    if (thread_.joinable()) thread_.join();
    return log_.str();
  }

 private:
  device::Transmitter device_;
  std::ostringstream log_;
  StopRequest stop_;
  HartIpServer server_;
  std::thread thread_;
};

ServeOptions Short(std::size_t sessions, std::size_t connections) {
  return {.address = {"127.0.0.1", 0},
          .maxSessions = sessions,
          .limits = {.quiet = milliseconds(1000),
                     .idle = milliseconds(2000),
                     .initiate = milliseconds(500),
                     .connections = connections}};
}

std::vector<std::uint8_t> Initiate(std::uint32_t inactivity_ms) {
  const auto body = ip::EncodeSessionInitiate({1, inactivity_ms});
  return ip::EncodeMessage({.id = ip::MessageId::kSessionInitiate}, body);
}

std::vector<std::uint8_t> KeepAlive() {
  return ip::EncodeMessage({.id = ip::MessageId::kKeepAlive}, {});
}

std::optional<ip::Message> Ask(Peer& peer, const std::vector<std::uint8_t>& bytes,
                               milliseconds wait = milliseconds(2000)) {
  peer.Send(bytes);
  const auto reply = peer.Receive(wait);
  if (!reply) return std::nullopt;
  return ip::DecodeMessage(*reply);
}

// A whole session of the host's own client: initiate, command 0, close.
bool CompletesASession(const HostPort& where) {
  HartIpClient client(where, nullptr);
  return !client.Exchange(hart::EncodeFrame({.command = 0})).empty();
}

// Sessions as a normal client tries them, 100 ms apart: whether one
// completed within `attempts`.
bool CompletesASessionWithin(const HostPort& where, int attempts, Peer* talker = nullptr) {
  for (int i = 0; i < attempts; ++i) {
    if (talker != nullptr) {
      const auto alive = Ask(*talker, KeepAlive());
      EXPECT_TRUE(alive && alive->header.status == ip::status::kSuccess) << "the talker lost it";
    }
    if (CompletesASession(where)) return true;
    std::this_thread::sleep_for(milliseconds(100));
  }
  return false;
}

TEST(HartIpHold, ASessionMayBeTakenOverOnlyAfterItsPeerFellSilent) {
  const hartip::HoldLimits limits{.quiet = milliseconds(1000), .idle = milliseconds(10'000)};
  const auto start = hartip::Clock::now();
  const struct {
    bool open, heard;
    milliseconds silent;
    bool expected;
  } cases[] = {
      {true, false, milliseconds(1000), false}, {true, false, milliseconds(1001), true},
      {true, true, milliseconds(1001), false},  {true, true, milliseconds(10'000), false},
      {true, true, milliseconds(10'001), true}, {false, false, milliseconds(60'000), false},
  };
  for (const auto& c : cases) {
    hartip::SessionState s{.open = c.open, .heard = c.heard, .lastHeard = start};
    EXPECT_EQ(hartip::MayTakeOver(s, start + c.silent, limits), c.expected)
        << "heard " << c.heard << ", silent " << c.silent.count() << " ms";
  }
}

// A session is idle once it has heard nothing for longer than the time it
// was given (what it asked for, set to the nearest allowed), counted from
// its last message; told at a given time, no waiting.
TEST(HartIpHold, ASessionIsIdleOnlyAfterItsTimeSinceItsLastMessage) {
  const struct {
    std::uint32_t asked;
    milliseconds keepAliveAfter;  // 0: none
    milliseconds given;
  } cases[] = {
      {200, milliseconds(0), milliseconds(200)},
      {200, milliseconds(150), milliseconds(200)},
      {0, milliseconds(0), milliseconds(hartip::kMinInactivityMs)},
      {0xFFFFFFFF, milliseconds(250'000), milliseconds(hartip::kMaxInactivityMs)},
  };
  const auto start = hartip::Clock::now();
  for (const auto& c : cases) {
    device::Transmitter device;
    hartip::SessionState s;
    ASSERT_FALSE(hartip::Dispatch(device, s, Initiate(c.asked), start, true).empty());
    ASSERT_TRUE(s.open);
    auto last = start;
    if (c.keepAliveAfter.count() > 0) {
      last = start + c.keepAliveAfter;
      ASSERT_FALSE(hartip::Dispatch(device, s, KeepAlive(), last, true).empty());
    }
    EXPECT_FALSE(s.IdleAt(last + c.given)) << "asked " << c.asked;
    EXPECT_TRUE(s.IdleAt(last + c.given + milliseconds(1))) << "asked " << c.asked;
  }
}

TEST(HartIpHold, SilentConnectionsKeepNoClientOut) {
  ServerThread server(Short(2, 8));
  std::vector<std::unique_ptr<Peer>> silent;
  for (int i = 0; i < 20; ++i) {
    silent.push_back(std::make_unique<Peer>(server.Port(), true));
    ASSERT_TRUE(silent.back()->Connected());
  }
  EXPECT_TRUE(CompletesASession(server.Where())) << "a client is kept out";
  // Each silent connection is closed: the oldest for newer ones, the rest
  // when their time to initiate is over.
  for (auto& peer : silent) EXPECT_TRUE(peer->ClosedWithin(milliseconds(3000)));
  EXPECT_TRUE(CompletesASession(server.Where()));
}

TEST(HartIpHold, LongInitiatesHoldSessionsOnlyUntilSomeoneWaits) {
  ServerThread server(Short(4, 16));
  Peer talker(server.Port(), false);
  auto opened = Ask(talker, Initiate(60'000));
  ASSERT_TRUE(opened && opened->header.status == ip::status::kSuccess);
  ASSERT_TRUE(Ask(talker, KeepAlive()));

  // Every initiate is answered: the longest inactivity set to the longest
  // the server gives, or all sessions in use.
  std::vector<std::unique_ptr<Peer>> silent;
  int held = 0, refused = 0;
  for (int i = 0; i < 20; ++i) {
    silent.push_back(std::make_unique<Peer>(server.Port(), false));
    const auto m = Ask(*silent.back(), Initiate(0xFFFFFFFF));
    ASSERT_TRUE(m) << "initiate " << i << " not answered";
    if (m->header.status == ip::status::kSetToNearest) {
      ++held;
      EXPECT_EQ(m->header.type, ip::MessageType::kResponse);
      EXPECT_EQ(ip::DecodeSessionInitiate(m->body).inactivityMs, 300'000u);  // 5 min
    } else {
      ++refused;
      EXPECT_EQ(m->header.type, ip::MessageType::kError);
      EXPECT_EQ(m->header.status, ip::status::kSessionsInUse);
    }
  }
  EXPECT_GE(held, 3);  // more only where the loop took longer than the quiet time
  EXPECT_GE(refused, 1);
  // A normal client gets in once the silent sessions have been silent for
  // the short while; the talker keeps its session all along.
  EXPECT_TRUE(CompletesASessionWithin(server.Where(), 30, &talker));
  EXPECT_TRUE(CompletesASessionWithin(server.Where(), 30, &talker));
  const auto log = server.Stop();
  EXPECT_NE(log.find("end (taken over: idle while every session was in use"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("session 1 end (taken over"), std::string::npos) << log;
}

// As on a line, no device answers a frame to another address; the server
// sends nothing either (a reply without a frame would read as success).
TEST(HartIpHold, ARequestToAnotherAddressGetsNoAnswer) {
  const device::Transmitter own;
  const auto frame = [&](hart::Frame f) { return ip::PduOf(hart::EncodeFrame(f)); };
  hart::Frame long_own{.longAddress = true,
                       .manufacturerId = own.ManufacturerId(),
                       .deviceType = own.DeviceType(),
                       .deviceId = own.DeviceId()};
  auto other_id = long_own, other_type = long_own;
  other_id.deviceId[2] ^= 1;
  other_type.deviceType ^= 1;
  const struct {
    const char* what;
    std::vector<std::uint8_t> pdu;
    bool answered;
  } cases[] = {
      {"polling address 5", frame({.pollingAddress = 5}), false},
      {"another device id", frame(other_id), false},
      {"another device type", frame(other_type), false},
      {"polling address 0", frame({}), true},
      {"its long address", frame(long_own), true},
  };
  ServerProcess server;
  ASSERT_NE(server.Port(), 0) << server.Log();
  for (const bool tcp : {true, false}) {
    Peer peer(server.Port(), tcp);
    ASSERT_TRUE(Ask(peer, Initiate(60'000)));
    std::uint16_t sequence = 10;
    for (const auto& c : cases) {
      const auto reply = Ask(
          peer,
          ip::EncodeMessage({.id = ip::MessageId::kTokenPassingPdu, .sequence = ++sequence}, c.pdu),
          c.answered ? milliseconds(2000) : milliseconds(300));
      ASSERT_EQ(reply.has_value(), c.answered) << c.what << (tcp ? " (tcp)" : " (udp)");
      if (!reply) continue;
      EXPECT_EQ(reply->header.sequence, sequence) << c.what;
      EXPECT_EQ(reply->header.status, ip::status::kSuccess) << c.what;
      EXPECT_EQ(hart::DecodeFrame(ip::FrameOf(reply->body)).command, 0) << c.what;
    }
  }
}

}  // namespace
}  // namespace gnx::tools
