// Preloaded into a program under test (LD_PRELOAD), it logs every fsync,
// fdatasync and rename the program makes, in order, one line each, to the
// file that GNX_SYNC_LOG names:
//   fsync PATH        (the file or folder the descriptor stands for)
//   rename FROM TO
// then does what was asked. Without GNX_SYNC_LOG it only passes the calls on.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// The path the descriptor stands for, as the kernel names it.
std::string PathOf(int fd) {
  char link[64];
  char path[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const auto n = readlink(link, path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("?");
}

// One line appended to the log; errno is kept as it was.
void Log(const std::string& line) {
  const char* file = std::getenv("GNX_SYNC_LOG");
  if (file == nullptr) return;
  const int saved = errno;
  const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::string text = line + "\n";
    (void)!write(fd, text.data(), text.size());
    close(fd);
  }
  errno = saved;
}

}  // namespace

extern "C" {

int fsync(int fd) {
  Log("fsync " + PathOf(fd));
  return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  Log("fsync " + PathOf(fd));
  return Next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
  Log(std::string("rename ") + from + " " + to);
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

}  // extern "C"
