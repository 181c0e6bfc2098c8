#include "bench/cases.h"

#include <string>
#include <vector>

#include "device/transmitter.h"
#include "refhost/host_session.h"
#include "tools/describe_json.h"
#include "tools/device_wire.h"

namespace gnx::bench {

namespace k = host::kind;

refhost::RefHostOptions HostOptions(bool trace) {
  refhost::RefHostOptions o;
  o.trace = trace;
  return o;
}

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
  return tools::DescribeAll(host, "").dump(2).size();
}

std::size_t UploadThenDownload() {
  device::Transmitter device;
  refhost::RefHost host(HostOptions());
  refhost::HostSession session(host, tools::WireTo(device));
  session.Connect();
  session.Upload();
  session.Download();
  return session.Master().Exchanges().size();
}

namespace {

using Describe = tools::Json (*)(refhost::RefHost&, const std::string&);

Describe DescriberOf(std::int32_t kind) {
  switch (kind) {
    case k::kVariable:
      return tools::DescribeVariable;
    case k::kCommand:
      return tools::DescribeCommand;
    case k::kMenu:
      return tools::DescribeMenu;
    case k::kMethod:
      return tools::DescribeMethod;
    case k::kArray:
      return tools::DescribeArray;
    case k::kCollection:
      return tools::DescribeCollection;
    default:
      return tools::DescribeRelation;
  }
}

}  // namespace

Requests::Requests(refhost::RefHost& host) : host_(host) {
  for (auto kind : {k::kVariable, k::kCommand, k::kMenu, k::kMethod, k::kArray, k::kCollection,
                    k::kUnitRelation}) {
    auto names = host.kernel->RegisteredNames(kind);
    if (!names.empty()) names_.emplace_back(kind, std::move(names));
  }
}

std::size_t Requests::operator()(std::size_t i) {
  const auto& [kind, names] = names_[i % names_.size()];
  host_.trace->Clear();  // a host that records clears its record per request
  const auto& name = names[(i / names_.size()) % names.size()];
  return DescriberOf(kind)(host_, name).dump().size();
}

}  // namespace gnx::bench
