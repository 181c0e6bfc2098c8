// Runs one benchmark case once, for an instruction count with
// valgrind --tool=callgrind --toggle-collect='gnx::bench::*' (the script
// scripts/instruction_counts.sh runs every case this way).
#include <cstdio>
#include <cstring>

#include "bench/cases.h"

int main(int argc, char** argv) {
  using namespace gnx;
  const char* which = argc > 1 ? argv[1] : "";
  std::size_t result = 0;
  if (std::strcmp(which, "attrs") == 0) {
    refhost::RefHost host(bench::HostOptions());
    result = bench::ComputeEveryVariable(host);
  } else if (std::strcmp(which, "describe") == 0) {
    result = bench::DescribeEverything();
  } else if (std::strcmp(which, "session") == 0) {
    result = bench::UploadThenDownload();
  } else if (std::strcmp(which, "requests") == 0) {
    refhost::RefHost host(bench::HostOptions());
    bench::Requests request(host);
    for (std::size_t i = 0; i < 1000; ++i) result += request(i);
  } else {
    std::fprintf(stderr, "usage: instruction_counts attrs|describe|session|requests\n");
    return 2;
  }
  std::printf("%s: %zu\n", which, result);
  return 0;
}
