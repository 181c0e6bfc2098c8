// The host's HART-IP link as a user meets it through the ddhost program: a
// server with all its sessions in use is reported as busy (not as a missing
// device), IPv6 literals in brackets work on both ends over loopback, and an
// address that cannot be read is a usage error that says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/multilingual.h"
#include "hart/hart_ip.h"
#include "tests/serve/hart_ip_peers.h"

namespace gnx::testing {
namespace {

namespace ip = hart::ip;

std::string English(const nlohmann::ordered_json& text) {
  return common::SegmentFor(text.get<std::string>(), "en");
}

// A folder of its own for a test's files, removed with what is in it.
struct Folder {
  Folder() {
    char name[] = "/tmp/ddhost-link.XXXXXX";
    if (mkdtemp(name) != nullptr) path = name;
  }
  ~Folder() {
    for (const auto& f : files) std::remove(f.c_str());
    rmdir(path.c_str());
  }
  std::string File(const std::string& name) {
    files.push_back(path + "/" + name);
    return files.back();
  }
  std::string path;
  std::vector<std::string> files;
};

// The IP version of every packet of a raw-IP pcap file; empty when the file
// has none or cannot be read.
std::vector<int> IpVersions(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<int> versions;
  for (std::size_t at = 24; at + 16 < bytes.size();) {
    const std::size_t length = bytes[at + 8] | (bytes[at + 9] << 8) | (bytes[at + 10] << 16) |
                               (static_cast<std::size_t>(bytes[at + 11]) << 24);
    versions.push_back(bytes[at + 16] >> 4);
    at += 16 + length;
  }
  return versions;
}

TEST(HartIpLink, AServerWithEverySessionInUseIsReportedBusy) {
  ServerProcess server({"--max-sessions", "1"});
  ASSERT_NE(server.Port(), 0) << server.Log();
  const std::string where = "127.0.0.1:" + std::to_string(server.Port());
  const std::string busy = "the HART-IP server at " + where + " is busy (all sessions in use)";
  {
    Peer holder(server.Port(), true);  // holds the only session
    const auto body = ip::EncodeSessionInitiate({.masterType = 1, .inactivityMs = 60000});
    holder.Send(ip::EncodeMessage({.id = ip::MessageId::kSessionInitiate, .sequence = 1},
                                  std::vector<std::uint8_t>(body.begin(), body.end())));
    ASSERT_TRUE(holder.Receive());

    const auto session =
        RunDdhostBinary({"--json", "--connect", server.Uri(), "session", "--upload"});
    EXPECT_EQ(session.code, 3) << session.err;
    const auto j = session.Json();
    EXPECT_FALSE(j["connected"].get<bool>());
    EXPECT_EQ(English(j["reason"]), busy);
    EXPECT_EQ(common::SegmentFor(j["reason"].get<std::string>(), "de"),
              "der HART-IP-Server unter " + where + " ist ausgelastet (alle Sitzungen belegt)");

    const auto text = RunDdhostBinary({"--connect", server.Uri(), "session", "--upload"});
    EXPECT_EQ(text.code, 3);
    EXPECT_NE(text.out.find(busy), std::string::npos) << text.out;
    const auto page = RunDdhostBinary({"--connect", server.Uri()});
    EXPECT_EQ(page.code, 3);
    EXPECT_NE(page.out.find("(" + busy + ")"), std::string::npos) << page.out;
  }
  // The session is free again: the same call connects.
  const auto later =
      RunDdhostBinary({"--json", "--connect", server.Uri(), "session", "--read-table"});
  EXPECT_EQ(later.code, 0) << later.err;
  // A server that is not there at all is still a device that does not answer.
  EXPECT_EQ(server.Stop(), 0);
  const auto gone = RunDdhostBinary({"--json", "--connect", server.Uri(), "session", "--upload"});
  EXPECT_EQ(gone.code, 3);
  EXPECT_EQ(English(gone.Json()["reason"]), "no device answered on polling address 0-15");
}

TEST(HartIpLink, Ipv6LoopbackWorksOnBothEndsAndInTheCaptures) {
  Folder dir;
  const auto served = dir.File("served.pcap"), client = dir.File("client.pcap");
  ServerProcess server({"--capture", served}, "[::1]:0");
  ASSERT_TRUE(server.Uri().starts_with("hart-ip://[::1]:")) << server.Uri() << server.Log();
  ASSERT_NE(server.Port(), 0);

  const auto over_v6 = RunDdhostBinary({"--json", "--connect", server.Uri(), "--capture", client,
                                        "session", "--upload", "--read-table"});
  ASSERT_EQ(over_v6.code, 0) << over_v6.err;
  const auto in_process = RunDdhostBinary({"--json", "session", "--upload", "--read-table"});
  auto host_side = over_v6.Json(), expected = in_process.Json();
  expected.erase("device");
  EXPECT_EQ(host_side, expected);
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_NE(server.Log().find("session 1 start tcp [::1]:"), std::string::npos) << server.Log();

  for (const auto& capture : {served, client}) {
    const auto versions = IpVersions(capture);
    EXPECT_GT(versions.size(), 60u) << capture;
    EXPECT_EQ(std::count(versions.begin(), versions.end(), 6),
              static_cast<std::ptrdiff_t>(versions.size()))
        << capture;
  }
}

TEST(HartIpLink, AddressesThatCannotBeReadAreUsageErrorsThatSayWhy) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{"--connect", "hart-ip://[::1:5094", "session"}, "no ']' after '['"},
      {{"--connect", "hart-ip://[::g]:5094", "session"}, "'::g' is no IPv6 address"},
      {{"--connect", "hart-ip://[::1]5094", "session"}, "is no [ADDRESS]:PORT"},
      {{"--connect", "hart-ip://[::1]:", "session"}, "is no [ADDRESS]:PORT"},
      {{"--connect", "hart-ip://::1:5094", "session"}, "an IPv6 address goes in brackets"},
      {{"--connect", "hart-ip://[::1]:0", "session"}, "port 0"},
      {{"device", "serve", "--hart-ip", "::1:0"}, "an IPv6 address goes in brackets"},
      {{"device", "serve", "--hart-ip", "[::1]"}, "is no [ADDRESS]:PORT"},
      {{"device", "serve", "--hart-ip", "[fe80::1%lo]:0"}, "is no IPv6 address"},
  };
  for (const auto& c : cases) {
    const auto r = RunDdhostBinary(c.args);
    EXPECT_EQ(r.code, 2) << c.args[1] << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace gnx::testing
