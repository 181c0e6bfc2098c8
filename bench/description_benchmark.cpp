// What the description costs a host: the attributes of every variable, a
// whole describe, and an upload followed by a download against the simulated
// transmitter, all in process.
#include <benchmark/benchmark.h>

#include <string>

#include "device/transmitter.h"
#include "refhost/host_session.h"
#include "refhost/ref_host.h"
#include "server/registry.h"
#include "tools/describe_json.h"
#include "tools/device_wire.h"

namespace {

using namespace gnx;

void ComputeVarAttrsOfEveryVariable(benchmark::State& state) {
  refhost::RefHost host;
  std::size_t variables = 0;
  for (auto _ : state) {
    host.trace->Clear();
    for (auto name : server::VariableNames()) {
      const std::string n(name);
      auto obj = host.NewVariable(n);
      benchmark::DoNotOptimize(
          host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, n, obj));
      ++variables;
    }
  }
  state.counters["variables"] =
      benchmark::Counter(static_cast<double>(variables), benchmark::Counter::kIsRate);
}
BENCHMARK(ComputeVarAttrsOfEveryVariable)->Unit(benchmark::kMillisecond);

void DescribeEverything(benchmark::State& state) {
  for (auto _ : state) {
    refhost::RefHost host;
    benchmark::DoNotOptimize(tools::DescribeAll(host, ""));
  }
}
BENCHMARK(DescribeEverything)->Unit(benchmark::kMillisecond);

void UploadThenDownload(benchmark::State& state) {
  for (auto _ : state) {
    device::Transmitter device;
    refhost::RefHost host;
    refhost::HostSession session(host, tools::WireTo(device));
    session.Connect();
    benchmark::DoNotOptimize(session.Upload());
    benchmark::DoNotOptimize(session.Download());
    state.counters["frames"] = static_cast<double>(session.Master().Exchanges().size());
  }
}
BENCHMARK(UploadThenDownload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
