// What a download or a table write would change on the device, asked before
// it runs: the values the host holds at another value than the device last
// gave (or that the device never gave), a table that does not rise, and the
// switch to table linearisation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "session/host_session.h"

namespace gnx::tools {

struct PreviewChange {
  std::string variable;
  std::string label;
  std::optional<std::string> device;  // as shown; none when the device never gave it
  std::string host;                   // as shown
  std::string unit;                   // empty when it has none
};

struct TransferPreview {
  std::vector<PreviewChange> changes;
  // A table write: the first point in use that does not rise (FirstNotRising),
  // and whether the write switches the device to table linearisation.
  std::optional<std::size_t> notRising;
  bool switchesToTable = false;
};

// `table` false: a download (HostSession::DownloadWrites); true: a table
// write (the table's points).
TransferPreview PreviewTransfer(refhost::RefHost& host, refhost::HostSession& session, bool table);

}  // namespace gnx::tools
