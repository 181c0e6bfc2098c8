#include "session/state_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "session/whole_file.h"

namespace gnx::tools {

namespace {

constexpr std::size_t kHolderSize = 256;

// What the holder wrote into the lock file, on one line.
std::string Holder(int fd) {
  char text[kHolderSize];
  const auto n = ::pread(fd, text, sizeof text, 0);
  std::string holder(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (const auto end = holder.find('\n'); end != std::string::npos) holder.resize(end);
  for (char& c : holder) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return holder.empty() ? "another process" : holder;
}

}  // namespace

StateLock::StateLock(const std::string& path, std::chrono::milliseconds wait,
                     const std::string& who) {
  const std::string lock = path + ".lock";
  // Not following a link: the lock file is ddhost's own.
  fd_ =
      ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    throw FileError("cannot lock '" + path + "': cannot open '" + lock +
                    "': " + std::strerror(errno));
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      const int error = errno;
      const std::string holder = Holder(fd_);
      ::close(fd_);
      if (error != EWOULDBLOCK && error != EINTR) {
        throw FileError("cannot lock '" + path + "': " + std::strerror(error));
      }
      char waited[32];
      std::snprintf(waited, sizeof waited, "%g", static_cast<double>(wait.count()) / 1000.0);
      throw FileError("'" + path + "' is in use by " + holder + "; waited " + waited +
                      " s (one process at a time uses a device state file)");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Who holds it, for those that wait; a lock file that cannot take it
  // (a full disk) still locks.
  const std::string holder = "process " + std::to_string(::getpid()) + " (" + who + ")\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const auto n = ::pwrite(fd_, holder.data(), holder.size(), 0);
  }
}

StateLock::~StateLock() {
  // The name stays for the next holder; closing lets go of the lock.
  ::close(fd_);
}

}  // namespace gnx::tools
