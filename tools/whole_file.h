// Files read and written whole: a write goes to a temporary file beside the
// target, reaches the disk and then takes the target's name (and the
// folder's new entry is synced too), so an interrupted write never leaves
// half a file.
#pragma once

#include <stdexcept>
#include <string>

namespace gnx::tools {

// A file that cannot be read, written or understood; what() is one line
// that names the file.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole contents of `path`. Throws FileError.
std::string ReadWholeFile(const std::string& path);
// True when `path` exists (as anything).
bool FileExists(const std::string& path);
// Replaces `path` by `contents` at once: the file holds either what it held
// before or all of `contents`. Throws FileError (the target untouched).
void WriteWholeFile(const std::string& path, const std::string& contents);

}  // namespace gnx::tools
