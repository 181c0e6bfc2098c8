// How the host reads and writes each variable: the command and transaction
// whose reply (for a read) or request (for a write) carries it, found in the
// command definitions the component gives. A transaction with an index field
// serves every element of the reference array its element fields select
// from: the host sets the index variable to the element's index first.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "refhost/ref_host.h"

namespace gnx::refhost {

struct Route {
  std::int32_t command = 0;
  std::int32_t transaction = 0;
  std::string indexVariable;  // empty when the transaction has no index field
  std::int64_t index = 0;

  bool operator==(const Route&) const = default;
};

class TransferRoutes {
 public:
  // Computes every route from the description as it stands in `host` (with
  // the current values; the index probes do not change them).
  explicit TransferRoutes(RefHost& host);

  // Reads prefer an indexed READ command, then a plain READ command in the
  // order the commands are registered; writes likewise with WRITE commands.
  std::optional<Route> ReadRoute(const std::string& variable) const;
  std::optional<Route> WriteRoute(const std::string& variable) const;

 private:
  std::map<std::string, Route> indexedRead_, plainRead_, indexedWrite_, plainWrite_;
};

}  // namespace gnx::refhost
