// What the Windows test cases share: the registered server and the expected
// answers of the portable build.
#pragma once

#include <string>

namespace gnx::wintest {

struct TestContext {
  std::string expectFile;  // `ddhost --json describe` output, or empty
};

TestContext& Context();

// The server file as registered (InprocServer32 of DDDataModel).
std::wstring RegisteredServerPath();

// The directory part of a Windows path, without a trailing separator.
std::wstring DirectoryOf(const std::wstring& path);

// A copy of the server in the root of drive C: reports "C:" as ServerPath.
void ServerPathOfAServerInADriveRoot();

}  // namespace gnx::wintest
