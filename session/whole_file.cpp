#include "session/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace gnx::tools {

namespace {

std::string Why(const std::string& what, const std::string& path, int error) {
  return what + " '" + path + "': " + std::strerror(error);
}

// The folder a file lies in, for the temporary file beside it.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a file of type `mode` is, in words, when it is not a regular file.
std::string Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes a descriptor when it goes.
struct Closer {
  int fd;
  ~Closer() {
    if (fd > 2) ::close(fd);
  }
};

// Writes all of `contents` to `fd`; false with errno set when it could not.
bool WriteAll(int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const auto n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary files of `base` are named ".BASE.PID.XXXXXX" after the
// process that writes them.
std::string TemporaryStem(const std::string& base) { return "." + base + "."; }

// Removes the temporary files of `base` in `folder` whose writer is gone
// (killed before it could rename or remove its file).
void RemoveLeftovers(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string stem = TemporaryStem(base);
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= stem.size() + 7 || name.compare(0, stem.size(), stem) != 0) continue;
    // PID.XXXXXX
    const std::string rest = name.substr(stem.size());
    const auto dot = rest.find('.');
    long pid = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + dot, pid);
    if (dot == std::string::npos || rest.size() - dot != 7 || r.ptr != rest.data() + dot ||
        r.ec != std::errc() || pid <= 0) {
      continue;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
  }
  ::closedir(dir);
}

}  // namespace

// Refuses a target that is there as anything but a regular file: replacing
// it would take away a device, a FIFO or a link (and what it points to
// would not get the data).
void CheckReplaceable(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    throw FileError(Why("cannot write", path, errno));
  }
  if (S_ISREG(st.st_mode)) return;
  if (S_ISLNK(st.st_mode)) {
    throw FileError("cannot write '" + path +
                    "': it is a symbolic link; ddhost writes only regular files (give the "
                    "path of the file it points to)");
  }
  throw FileError("cannot write '" + path + "': it is " + Kind(st.st_mode) +
                  "; ddhost replaces only regular files");
}

namespace {

// Makes the rename itself last: the folder's entry reaches the disk.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string SizeWords(std::size_t bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
    return std::to_string(bytes / (1024 * 1024)) + " MB";
  }
  return std::to_string((bytes + 1023) / 1024) + " kB";
}

std::string ReadWholeFile(const std::string& path, std::size_t limit, const std::string& what) {
  const bool standard_input = path == "-";
  // Not blocking: a FIFO with no writer is refused below, not waited for.
  const int fd =
      standard_input ? 0 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileError(Why("cannot read", path, errno));
  Closer closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw FileError(Why("cannot read", path, errno));
  if (!standard_input && !S_ISREG(st.st_mode)) {
    throw FileError("cannot read '" + path + "': it is " + Kind(st.st_mode) + ", not a " + what +
                    " file");
  }
  const auto too_large = [&] {
    return FileError("cannot read '" + path + "': it is larger than " + SizeWords(limit) +
                     ", more than a " + what + " holds");
  };
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > limit) throw too_large();
  if (!standard_input) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  char buffer[65536];
  for (;;) {
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError(Why("cannot read", path, errno));
    if (n == 0) break;
    // A file that grows while it is read is bounded as well.
    if (text.size() + static_cast<std::size_t>(n) > limit) throw too_large();
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void WriteWholeFile(const std::string& path, const std::string& contents) {
  CheckReplaceable(path);
  const std::string folder = FolderOf(path), base = BaseOf(path);
  RemoveLeftovers(folder, base);
  std::string pattern = folder + "/" + TemporaryStem(base) + std::to_string(::getpid()) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw FileError(Why("cannot write", path, errno));
  const std::string temporary(name.data());
  // mkstemp makes the file for its owner only; a data set is an ordinary
  // file (as the umask allows).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
  const int write_error = errno;
  if (::close(fd) != 0 || !written) {
    const int error = written ? errno : write_error;
    ::unlink(temporary.c_str());
    throw FileError(Why("cannot write", path, error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileError(Why("cannot write", path, error));
  }
  SyncFolder(folder);
}

}  // namespace gnx::tools
