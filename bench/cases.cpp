/*
 * Builds the workloads the benchmarks run on a reference host: the attributes of every variable, a
 * full JSON describe, a connect, upload and download against a simulated transmitter, and a
 * describer that answers one request at a time. Each returns a count or length, so callers have a
 * result to keep or print. Requests is built once per host and then called with increasing
 * indexes; it cycles through the kinds and, within each kind, through its names.
 */
#include "bench/cases.h"

#include <string>
#include <vector>

#include "device/transmitter.h"
#include "link/device_wire.h"
#include "session/host_session.h"
#include "views/describe_json.h"

namespace gnx::bench {

namespace k = host::kind;

refhost::RefHostOptions HostOptions(bool trace) {
  refhost::RefHostOptions o;
  o.trace = trace;
  return o;
}

// Walks the names registered as variables, and computes each one's attributes into a new object
// from the host, so the count equals the number of registered variables.
std::size_t ComputeEveryVariable(refhost::RefHost& host) {
  std::size_t count = 0;
  for (const auto& name : host.kernel->RegisteredNames(k::kVariable)) {
    auto obj = host.NewVariable(name);
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, obj);
    ++count;
  }
  return count;
}

std::size_t DescribeEverything() {
  refhost::RefHost host(HostOptions());
  // dump(2) indents by two spaces, so the length includes that whitespace.
  return tools::DescribeAll(host, "").dump(2).size();
}

std::size_t UploadThenDownload() {
  device::Transmitter device;
  refhost::RefHost host(HostOptions());
  refhost::HostSession session(host, tools::WireTo(device));
  session.Connect();
  session.Upload();
  session.Download();
  // The master's recorded exchanges cover connect, upload and download together.
  return session.Master().Exchanges().size();
}

namespace {

// The request of each kind: the item's description.
struct Describer {
  std::int32_t kind;
  tools::Json (*describe)(refhost::RefHost&, const std::string&);
};
constexpr Describer kDescribers[] = {
    {k::kVariable, tools::DescribeVariable},
    {k::kCommand, tools::DescribeCommand},
    {k::kMenu, tools::DescribeMenu},
    {k::kMethod, tools::DescribeMethod},
    {k::kArray, tools::DescribeArray},
    {k::kCollection, tools::DescribeCollection},
    {k::kUnitRelation, tools::DescribeRelation},
};

}  // namespace

Requests::Requests(refhost::RefHost& host) : host_(host) {
  for (const auto& d : kDescribers) {
    auto names = host.kernel->RegisteredNames(d.kind);
    // Kinds with no registered names are skipped, so every inner list is non-empty for the modulus
    // in operator().
    if (!names.empty()) names_.emplace_back(d.describe, std::move(names));
  }
}

std::size_t Requests::operator()(std::size_t i) {
  // The kind changes fastest: with 3 kinds, requests 0, 1 and 2 take kinds 0, 1 and 2. Request 3
  // returns to kind 0 and takes its next name, since 3 / 3 = 1.
  const auto& [describe, names] = names_[i % names_.size()];
  host_.trace->Clear();  // a host that records clears its record per request
  const auto& name = names[(i / names_.size()) % names.size()];
  return describe(host_, name).dump().size();
}

}  // namespace gnx::bench
