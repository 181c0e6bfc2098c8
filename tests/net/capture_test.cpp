// --capture as a user opens it: the frames of a session, written by ddhost
// on the in-process link, by the HART-IP client and by the server, decoded
// by tshark: the commands and response codes in the order the session sent
// them, the identity of command 0 and the long address the host then uses,
// the tag of command 13.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/serve/hart_ip_peers.h"

namespace gnx::tools {
namespace {

using gnx::testing::RunDdhostBinary;
using gnx::testing::ServerProcess;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const auto n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// One line per HART-IP message of the capture: its fields, tab-separated.
std::vector<std::vector<std::string>> Decode(const std::string& pcap, std::uint16_t port) {
  const auto p = std::to_string(port);
  const auto text =
      Shell("tshark -r " + pcap + " -d tcp.port==" + p + ",hart_ip -d udp.port==" + p +
            ",hart_ip -Y hart_ip -T fields -e hart_ip.message_type -e hart_ip.message_id"
            " -e hart_ip.pt.command -e hart_ip.pt.response_code -e hart_ip.pt.long_address"
            " -e hart_ip.pt.rsp.device_id -e hart_ip.pt.rsp.expanded_device_type"
            " -e hart_ip.pt.rsp.tag 2>/dev/null");
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    fields.resize(8);
    rows.push_back(fields);
  }
  return rows;
}

std::string Hex(long long value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llx", digits, value);
  return text;
}

// The capture holds the session's exchanges as the JSON tells them.
void CheckCapture(const std::string& what, const std::string& pcap, std::uint16_t port,
                  const nlohmann::ordered_json& session) {
  const auto rows = Decode(pcap, port);
  ASSERT_FALSE(rows.empty()) << what << ": tshark decoded nothing";
  std::vector<std::string> requests, replies, codes, expected_commands, expected_codes;
  for (const auto& step : session.at("steps")) {
    if (!step.contains("command")) continue;
    expected_commands.push_back(std::to_string(step.at("command").get<int>()));
    expected_codes.push_back(std::to_string(step.at("responseCode").get<int>()));
  }
  const auto& v = session.at("values");
  const std::string long_address = Hex(0x80 | (v.at("manufacturer_id").get<int>() & 0x3F), 2) +
                                   Hex(v.at("device_type").get<int>(), 2) +
                                   Hex(v.at("device_id").get<int>(), 6);
  for (const auto& r : rows) {
    if (r[1] != "3") continue;  // session messages
    if (r[0] == "0") {
      requests.push_back(r[2]);
      if (requests.size() > 1) {
        EXPECT_EQ(r[4], long_address) << what << ": command " << r[2];
      }
      continue;
    }
    replies.push_back(r[2]);
    codes.push_back(r[3]);
    if (r[2] == "0") {
      EXPECT_EQ(r[5], Hex(v.at("device_id").get<int>(), 6)) << what;
      EXPECT_EQ(r[6], "0x" + Hex(v.at("manufacturer_id").get<int>(), 2) +
                          Hex(v.at("device_type").get<int>(), 2))
          << what;
    }
    if (r[2] == "13") {
      EXPECT_EQ(r[7].substr(0, r[7].find_last_not_of(' ') + 1), v.at("tag").get<std::string>())
          << what;
    }
  }
  EXPECT_EQ(requests, expected_commands) << what;
  EXPECT_EQ(replies, expected_commands) << what;
  EXPECT_EQ(codes, expected_codes) << what;
}

TEST(Capture, TsharkDecodesTheSessionOnEveryLink) {
  if (Shell("command -v tshark").empty()) {
    GTEST_SKIP() << "tshark is not installed (scripts/setup.sh installs it)";
  }
  char dir[] = "/tmp/ddhost-capture.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string base(dir), sim = base + "/sim.pcap", client = base + "/client.pcap",
                               served = base + "/server.pcap";
  const auto local = RunDdhostBinary({"--json", "--capture", sim, "session", "--upload"});
  ASSERT_EQ(local.code, 0) << local.err;
  CheckCapture("sim", sim, 5094, local.Json());

  ServerProcess server({"--capture", served});
  ASSERT_NE(server.Port(), 0) << server.Log();
  const auto remote = RunDdhostBinary(
      {"--json", "--connect", server.Uri(), "--capture", client, "session", "--upload"});
  ASSERT_EQ(remote.code, 0) << remote.err;
  EXPECT_EQ(server.Stop(), 0);
  CheckCapture("client", client, server.Port(), remote.Json());
  CheckCapture("server", served, server.Port(), remote.Json());
  // The session's own messages: initiate and close, each answered.
  const auto rows = Decode(client, server.Port());
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.front()[1], "0");
  EXPECT_EQ(rows.back()[1], "1");
  EXPECT_EQ(rows.back()[0], "1");
  for (const auto& f : {sim, client, served}) std::remove(f.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace gnx::tools
