// ddhost device serve as a user meets it: a host session through
// --connect hart-ip:// gets what it gets in process, two clients at once,
// malformed messages answered or dropped while the server keeps serving,
// idle sessions closed, the session limit kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "hart/frame.h"
#include "hart/hart_ip.h"
#include "tests/serve/hart_ip_peers.h"

namespace gnx::tools {
namespace {

namespace ip = hart::ip;
using gnx::testing::Peer;
using gnx::testing::RunDdhostBinary;
using gnx::testing::ServerProcess;
using std::chrono::milliseconds;

// What the host ends with, the in-process transmitter's own values left out.
nlohmann::ordered_json HostSide(const gnx::testing::Program& p) {
  auto j = p.Json();
  j.erase("device");
  return j;
}

std::vector<std::uint8_t> Message(ip::MessageId id, std::vector<std::uint8_t> body,
                                  std::uint16_t sequence = 1,
                                  ip::MessageType type = ip::MessageType::kRequest) {
  // By default the message is a request with sequence 1. Callers pass another type only to build
  // an unrequested response.
  return ip::EncodeMessage({.type = type, .id = id, .sequence = sequence}, body);
}

std::vector<std::uint8_t> Initiate(std::uint32_t inactivity_ms = 60000, std::uint8_t master = 1) {
  const auto body = ip::EncodeSessionInitiate({master, inactivity_ms});
  return Message(ip::MessageId::kSessionInitiate, {body.begin(), body.end()});
}

// A request frame on polling address 0, as a PDU carries it.
std::vector<std::uint8_t> Frame(std::uint8_t command, std::vector<std::uint8_t> data = {},
                                hart::FrameKind kind = hart::FrameKind::kRequest) {
  // The kind can be set to reply so that a test can send a frame that is not a request.
  hart::Frame f{.kind = kind, .command = command, .data = std::move(data)};
  return ip::PduOf(hart::EncodeFrame(f));
}

std::vector<std::uint8_t> Pdu(std::vector<std::uint8_t> frame) {
  // The frame bytes become the message body as they are. An empty frame gives an empty PDU, which
  // the server answers with too-few-data-bytes.
  return Message(ip::MessageId::kTokenPassingPdu, std::move(frame));
}

// The header type and status that an answer must carry. Where std::nullopt stands instead, no
// answer is expected.
struct Expect {
  ip::MessageType type;
  std::uint8_t status;
};

// Sends `bytes` and checks the answer: `expect`, or none within 300 ms.
void Check(Peer& peer, const char* what, const std::vector<std::uint8_t>& bytes,
           std::optional<Expect> expect) {
  peer.Send(bytes);
  // Silence is only awaited for 300 ms. An answer arriving later would stay queued and be read as
  // the next case's reply.
  const auto reply = peer.Receive(expect ? milliseconds(2000) : milliseconds(300));
  if (!expect) {
    EXPECT_FALSE(reply) << what << ": answered";
    return;
  }
  // ASSERT inside this helper returns only from Check, so the calling test goes on to its next
  // case.
  ASSERT_TRUE(reply) << what << ": no answer";
  const auto m = ip::DecodeMessage(*reply);
  EXPECT_EQ(m.header.type, expect->type) << what;
  EXPECT_EQ(m.header.status, expect->status) << what;
}

// The data of the device's reply to command 13 (tag, descriptor, date).
std::vector<std::uint8_t> ReadTag(Peer& peer) {
  // Command 13 is sent with no data. The tag it returns before the malformed writes is compared
  // with the tag after them.
  peer.Send(Pdu(Frame(13)));
  const auto reply = peer.Receive();
  if (!reply) return {};
  return hart::DecodeFrame(ip::FrameOf(ip::DecodeMessage(*reply).body)).data;
}

TEST(HartIpServe, EveryHostCommandGetsWhatItGetsInProcess) {
  // Each entry runs once in process and once against a fresh server, and the host-side JSON of
  // both must match. The empty entry runs ddhost with --json alone.
  const std::vector<std::vector<std::string>> commands = {
      {"session", "--upload", "--download"},
      {"session", "--read-table", "--edit", "tag=NET 7"},
      {"run", "Restart_Device", "--answer", "yes"},
      {},  // the basic-setup page
  };
  for (const auto& command : commands) {
    // The label is the first and last word, so {"run", "Restart_Device", "--answer", "yes"} gives
    // "run yes".
    const std::string what = command.empty() ? "page" : command[0] + " " + command.back();
    // A new server for each command is why the log can always be searched for "session 1".
    ServerProcess server;
    ASSERT_FALSE(server.Uri().empty()) << server.Log();
    std::vector<std::string> local{"--json"}, remote{"--json", "--connect", server.Uri()};
    local.insert(local.end(), command.begin(), command.end());
    remote.insert(remote.end(), command.begin(), command.end());
    const auto in_process = RunDdhostBinary(local);
    const auto over_ip = RunDdhostBinary(remote);
    ASSERT_EQ(over_ip.code, in_process.code) << what << ": " << over_ip.err;
    EXPECT_FALSE(over_ip.Json().contains("device")) << what;
    EXPECT_EQ(HostSide(over_ip), HostSide(in_process)) << what;
    // SIGTERM, then a wait of up to 5 s. An exit code of 0 means the server ended normally on the
    // signal.
    EXPECT_EQ(server.Stop(), 0) << what;
    const auto log = server.Log();
    EXPECT_NE(log.find("session 1 start tcp 127.0.0.1:"), std::string::npos) << log;
    EXPECT_NE(log.find("session 1 end (closed by the client;"), std::string::npos) << log;
  }
}

TEST(HartIpServe, TwoClientsAtOnceEachCompleteASession) {
  ServerProcess server;
  ASSERT_FALSE(server.Uri().empty()) << server.Log();
  // The expected result comes from an in-process run made before either client starts.
  const auto expected = HostSide(RunDdhostBinary({"--json", "session", "--upload"}));
  gnx::testing::Program first, second;
  // The two clients run on separate threads so that their sessions can overlap on the server.
  std::thread a([&] {
    first = RunDdhostBinary({"--json", "--connect", server.Uri(), "session", "--upload"});
  });
  std::thread b([&] {
    second = RunDdhostBinary({"--json", "--connect", server.Uri(), "session", "--upload"});
  });
  a.join();
  b.join();
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(HostSide(first), expected);
  EXPECT_EQ(HostSide(second), expected);
  // SIGINT must also end the server with exit code 0, and its log must count both sessions.
  EXPECT_EQ(server.Stop(SIGINT), 0);  // Ctrl-C
  const auto log = server.Log();
  EXPECT_NE(log.find("session 2 end"), std::string::npos) << log;
  EXPECT_NE(log.find("stopped after 2 sessions"), std::string::npos) << log;
}

TEST(HartIpServe, MalformedMessagesAreAnsweredOrDroppedAndChangeNothing) {
  ServerProcess server;
  ASSERT_NE(server.Port(), 0) << server.Log();
  const auto port = server.Port();
  const auto error = [](std::uint8_t status) { return Expect{ip::MessageType::kError, status}; };
  const Expect ok{ip::MessageType::kResponse, ip::status::kSuccess};

  // A TCP session that stays open through its table.
  Peer tcp(port, true);
  ASSERT_TRUE(tcp.Connected());
  Check(tcp, "initiate", Initiate(), ok);
  const auto tag = ReadTag(tcp);
  ASSERT_FALSE(tag.empty());
  // Command 18 writes the tag: never with a frame that is not whole and valid.
  auto write_tag = Frame(18, std::vector<std::uint8_t>(21, 0x41));
  auto bad_check = write_tag;
  // Changing the last byte, the check byte, keeps the frame's length.
  bad_check.back() ^= 0x5A;
  auto short_count = write_tag;
  short_count[3] = 5;  // the byte count says 5 data bytes, 21 follow
  // Dropping the last 4 bytes leaves fewer bytes than the byte count promises. Like the bad check
  // byte and the empty PDU, this gets too-few-data-bytes.
  const std::vector<std::uint8_t> truncated(write_tag.begin(), write_tag.end() - 4);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::optional<Expect> expect;
  } in_session[] = {
      {"bad check byte", Pdu(bad_check), error(ip::status::kTooFewDataBytes)},
      {"byte count of the frame too small", Pdu(short_count), error(ip::status::kTooFewDataBytes)},
      {"truncated frame", Pdu(truncated), error(ip::status::kTooFewDataBytes)},
      {"empty PDU", Pdu({}), error(ip::status::kTooFewDataBytes)},
      {"a reply frame", Pdu(Frame(18, {}, hart::FrameKind::kReply)),
       error(ip::status::kInvalidSelection)},
      {"unknown message id", Message(static_cast<ip::MessageId>(99), {}),
       error(ip::status::kInvalidSelection)},
      {"second initiate", Initiate(), error(ip::status::kSessionAlreadyOpen)},
      {"a response, not a request",
       Message(ip::MessageId::kKeepAlive, {}, 1, ip::MessageType::kResponse), std::nullopt},
      {"keep-alive", Message(ip::MessageId::kKeepAlive, {}), ok},
  };
  // The cases run in order on one connection, so each one also shows that the one before it left
  // the session usable.
  for (const auto& c : in_session) Check(tcp, c.what, c.bytes, c.expect);
  EXPECT_EQ(ReadTag(tcp), tag) << "the tag changed";

  // UDP: datagrams of every shape from one peer, then a session.
  Peer udp(port, false);
  // Byte 7 is overwritten so that the declared byte count no longer matches the datagram: larger
  // here, smaller in too_short, which carries four body bytes.
  auto too_long = Message(ip::MessageId::kKeepAlive, {});
  too_long[7] = 20;
  auto too_short = Message(ip::MessageId::kKeepAlive, {1, 2, 3, 4});
  too_short[7] = 8;
  auto version2 = Message(ip::MessageId::kKeepAlive, {});
  // Byte 0 carries the version, and 2 is answered with version-not-supported.
  version2[0] = 2;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::optional<Expect> expect;
  } datagrams[] = {
      {"garbage", {0xDE, 0xAD, 0xBE}, std::nullopt},
      {"wrong version", version2, error(ip::status::kVersionNotSupported)},
      {"byte count larger than arrived", too_long, error(ip::status::kTooFewDataBytes)},
      {"byte count smaller than arrived", too_short, error(ip::status::kTooFewDataBytes)},
      {"PDU without a session", Pdu(Frame(13)), std::nullopt},
      {"initiate body too short", Message(ip::MessageId::kSessionInitiate, {1, 0, 0}),
       error(ip::status::kTooFewDataBytes)},
      {"unknown master type", Initiate(60000, 7), error(ip::status::kInvalidSelection)},
      {"inactivity time out of range", Initiate(0),
       Expect{ip::MessageType::kResponse, ip::status::kSetToNearest}},
      {"PDU", Pdu(Frame(13)), ok},
      {"close", Message(ip::MessageId::kSessionClose, {}), ok},
      {"PDU after the close", Pdu(Frame(13)), std::nullopt},
  };
  for (const auto& c : datagrams) Check(udp, c.what, c.bytes, c.expect);

  // TCP faults that end a connection, or would hold it forever.
  {
    Peer wrong(port, true);
    // On a stream, a wrong version gets its error and then the connection is closed.
    Check(wrong, "wrong version on a stream", version2, error(ip::status::kVersionNotSupported));
    EXPECT_TRUE(wrong.ClosedWithin(milliseconds(2000)));
  }
  {
    Peer partial(port, true);
    partial.Send(Initiate());
    partial.Send({1, 0, 3, 0, 0, 2, 0, 40, 0x02});  // 9 of 40 bytes, then gone
  }
  Peer silent(port, true);  // never initiates
  Peer idle(port, true);
  // A 200 ms inactivity time lets the server end the session soon. ClosedWithin keeps reading
  // until it sees the close.
  Check(idle, "initiate for 200 ms", Initiate(200), ok);
  EXPECT_TRUE(idle.ClosedWithin(milliseconds(3000))) << "an idle session stays open";

  // Through all that, a whole host session still works and sees the old tag.
  const auto expected = HostSide(RunDdhostBinary({"--json", "session", "--upload", "--download"}));
  const auto after =
      RunDdhostBinary({"--json", "--connect", server.Uri(), "session", "--upload", "--download"});
  ASSERT_EQ(after.code, 0) << after.err;
  EXPECT_EQ(HostSide(after), expected);
  EXPECT_EQ(server.Stop(), 0);
  const auto log = server.Log();
  EXPECT_NE(log.find("end (idle longer than the client asked"), std::string::npos) << log;
  EXPECT_NE(log.find("end (the client left in the middle of a message"), std::string::npos) << log;
}

TEST(HartIpServe, KeepsTheSessionLimit) {
  // With one session allowed, the second initiate succeeds only after the first session has
  // closed.
  ServerProcess server({"--max-sessions", "1"});
  ASSERT_NE(server.Port(), 0) << server.Log();
  Peer first(server.Port(), true), second(server.Port(), true);
  const Expect ok{ip::MessageType::kResponse, ip::status::kSuccess};
  Check(first, "first", Initiate(), ok);
  Check(second, "second", Initiate(), Expect{ip::MessageType::kError, ip::status::kSessionsInUse});
  Check(first, "close", Message(ip::MessageId::kSessionClose, {}), ok);
  // After answering the close, the server also drops the TCP connection. Waiting for that frees
  // the only slot before the retry.
  EXPECT_TRUE(first.ClosedWithin(milliseconds(2000)));
  Check(second, "second again", Initiate(), ok);
}

// With --device-state the server's transmitter is the one of the file:
// what a client wrote is there for the next call.
TEST(HartIpServe, KeepsItsStateAcrossRunsWithDeviceState) {
  // The state file goes in a fresh temporary directory. The server's block ends before the
  // in-process run reads the file.
  char dir[] = "/tmp/ddhost-state.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string state = std::string(dir) + "/tank.dev";
  {
    ServerProcess server({"--device-state", state});
    ASSERT_FALSE(server.Uri().empty()) << server.Log();
    // No --json is given here, so only the exit code of this run is checked.
    const auto r = RunDdhostBinary({"--connect", server.Uri(), "session", "--upload", "--edit",
                                    "parOperationCode=658", "--edit", "tag=NET 7"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(server.Stop(), 0);
  }
  // The in-process run loads the transmitter from the file the server left, so its "device" part
  // shows the tag written over IP.
  const auto after = RunDdhostBinary({"--json", "--device-state", state, "session", "--upload"});
  ASSERT_EQ(after.code, 0) << after.err;
  EXPECT_EQ(after.Json()["device"]["tag"], "NET 7");
  std::filesystem::remove_all(dir);  // the state file and its lock file
}

TEST(HartIpServe, BadAddressesAndUrisAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"device", "serve", "--hart-ip", "127.0.0.1"},
      {"device", "serve", "--hart-ip", "127.0.0.1:70000"},
      {"device"},
      {"--connect", "hart-ip://127.0.0.1", "session", "--upload"},
      {"--connect", "hart-ip://127.0.0.1:0", "session", "--upload"},
      {"--connect", "tcp://127.0.0.1:5094", "session", "--upload"},
      {"--connect", "serial:", "session"},
      {"--connect", "serial:/nonexistent/tty", "session"},
      {"--capture", "/nonexistent/dir/f.pcap", "session", "--upload"},
      {"--offline", "device", "serve", "--hart-ip", "127.0.0.1:0"},
  };
  for (const auto& args : cases) {
    const auto r = RunDdhostBinary(args);
    // Each case must end with exit code 2 and exactly one line on stderr. The last argument serves
    // as the label.
    EXPECT_EQ(r.code, 2) << args.back() << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(HartIpServe, ADeadLinkIsNoAnswer) {
  std::uint16_t port = 0;
  {
    // The server is started and stopped within this block, so its port was bound once and no
    // longer accepts connections.
    ServerProcess gone;
    port = gone.Port();
  }
  ASSERT_NE(port, 0);
  const auto r =
      RunDdhostBinary({"--json", "--connect", "hart-ip://127.0.0.1:" + std::to_string(port),
                       "session", "--upload"});
  // A link that gets no answer ends with exit code 3, yet JSON is still printed with "connected"
  // set to false.
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_FALSE(r.Json().at("connected").get<bool>());
}

}  // namespace
}  // namespace gnx::tools
