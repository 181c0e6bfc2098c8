// What the description costs a host: the attributes of every variable, a
// whole describe, an upload followed by a download against the simulated
// transmitter, and a host that answers request after request, all in process.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>

#include "bench/cases.h"

namespace {

using namespace gnx;

void ComputeVarAttrsOfEveryVariable(benchmark::State& state) {
  refhost::RefHost host(bench::HostOptions());
  std::size_t variables = 0;
  for (auto _ : state) variables += bench::ComputeEveryVariable(host);
  state.counters["variables"] =
      benchmark::Counter(static_cast<double>(variables), benchmark::Counter::kIsRate);
}
BENCHMARK(ComputeVarAttrsOfEveryVariable)->Unit(benchmark::kMillisecond);

void DescribeEverything(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bench::DescribeEverything());
}
BENCHMARK(DescribeEverything)->Unit(benchmark::kMillisecond);

void UploadThenDownload(benchmark::State& state) {
  for (auto _ : state) state.counters["frames"] = static_cast<double>(bench::UploadThenDownload());
}
BENCHMARK(UploadThenDownload)->Unit(benchmark::kMillisecond);

// The heap in use, in MB (glibc's count).
double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// One host answering 1,000 requests (state.range(0): with the call trace on,
// cleared per request): the time per request, and the heap in use after the
// first 100 requests and after all of them.
void LongRunningHost(benchmark::State& state) {
  constexpr std::size_t kRequests = 1000;
  for (auto _ : state) {
    refhost::RefHost host(bench::HostOptions(state.range(0) != 0));
    bench::Requests request(host);
    for (std::size_t i = 0; i < kRequests; ++i) {
      benchmark::DoNotOptimize(request(i));
      if (i == 99) state.counters["heap_MB_after_100"] = HeapMegabytes();
    }
    state.counters["heap_MB_after_1000"] = HeapMegabytes();
  }
  state.counters["requests"] = benchmark::Counter(
      static_cast<double>(kRequests * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LongRunningHost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
