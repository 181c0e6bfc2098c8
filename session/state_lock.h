// One process at a time per state file: an advisory lock (flock) on the
// file "FILE.lock" beside it, held while the process uses the state. The
// lock file is made when missing and left in place (removing it could let
// two processes lock two different files); it holds the holder's process id
// and what it runs, for the message of a process that waits in vain.
#pragma once

#include <chrono>
#include <string>

namespace gnx::tools {

class StateLock {
 public:
  // Locks `path` (the state file) for this process, waiting up to `wait`
  // for another holder to let go. `who` says what this process runs (for
  // the message of another that waits). Throws FileError naming the holder
  // when the wait runs out, or when the lock file cannot be made.
  StateLock(const std::string& path, std::chrono::milliseconds wait, const std::string& who);
  ~StateLock();
  StateLock(const StateLock&) = delete;
  StateLock& operator=(const StateLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace gnx::tools
