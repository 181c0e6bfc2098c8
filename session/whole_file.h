// Files read and written whole. A read takes a regular file (or standard
// input for "-") up to a size limit. A write goes to a temporary file beside
// the target, reaches the disk and then takes the target's name, so an
// interrupted write never leaves half a file; it replaces only a regular
// file (never a device, a FIFO, a directory or a symbolic link), and a
// temporary file left by a writer that was killed is removed by the next
// write of the same file.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "session/failure.h"

namespace gnx::tools {

// A file that cannot be read, written or understood; what() is one line
// that names the file.
class FileError : public Failure {
 public:
  explicit FileError(const std::string& what) : Failure(Outcome::kBadRequest, what) {}
};

// The whole contents of `path` ("-": standard input), which should be a
// `what` ("data set" and the like) of at most `limit` bytes. Throws
// FileError for a file that cannot be read, is no regular file or is
// larger.
std::string ReadWholeFile(const std::string& path, std::size_t limit, const std::string& what);
// True when `path` exists (as anything).
bool FileExists(const std::string& path);
// Replaces `path` by `contents` at once: the file holds either what it held
// before or all of `contents`. Throws FileError (the target untouched), also
// when `path` is there as anything but a regular file.
void WriteWholeFile(const std::string& path, const std::string& contents);

// Throws FileError when `path` is there as anything but a regular file
// (which WriteWholeFile would refuse to replace).
void CheckReplaceable(const std::string& path);

// "N kB" (or "N MB") for messages about sizes.
std::string SizeWords(std::size_t bytes);

}  // namespace gnx::tools
