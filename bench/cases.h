// The work the benchmarks measure, each as one function so that instruction
// counts (callgrind --toggle-collect) and timings measure the same thing.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "refhost/ref_host.h"
#include "session/json.h"

namespace gnx::bench {

// A host as ddhost makes one: the call trace on only when asked.
refhost::RefHostOptions HostOptions(bool trace = false);

// The attributes of every registered variable, each computed into a fresh
// object of `host` as a request for it would. Returns the count.
std::size_t ComputeEveryVariable(refhost::RefHost& host);

// ddhost --json describe: a fresh host, every registered item described, the
// whole written as JSON text. Returns the text's length.
std::size_t DescribeEverything();

// A fresh host and simulated transmitter: connect, upload, download. Returns
// the count of frames exchanged.
std::size_t UploadThenDownload();

// The requests of a host that runs for long: request `i` is the description
// of one registered item (every kind in turn), written as JSON text.
class Requests {
 public:
  explicit Requests(refhost::RefHost& host);
  // Answers request `i`; returns the text's length.
  std::size_t operator()(std::size_t i);

 private:
  refhost::RefHost& host_;
  // Each kind's describer with the names registered with that kind.
  using Describe = tools::Json (*)(refhost::RefHost&, const std::string&);
  std::vector<std::pair<Describe, std::vector<std::string>>> names_;
};

}  // namespace gnx::bench
