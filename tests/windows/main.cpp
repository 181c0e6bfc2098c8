// The Windows tests of the COM server: run under wine after the server was
// registered. Creates both classes as a host would, calls every member,
// compares every answer with the portable build's, checks the registration,
// the resources and the error reporting, and that every object is released
// so the server unloads. Prints one line per case and "N passed, N failed".
//
//   gnx_com_tests [--expect DESCRIBE.json]
//
// DESCRIBE.json is the output of `ddhost --json describe` of the portable
// build; every answer through COM is compared with it too.
#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "server/com/com_object.h"
#include "server/com/marshal.h"
#include "tests/windows/check.h"
#include "tests/windows/com_client.h"
#include "tests/windows/host_library.h"
#include "tests/windows/test_context.h"

namespace gnx::wintest {
namespace {

// After the last release nothing of the server is alive, it agrees to be
// unloaded, and COM unloads it; nothing of the host is alive either.
void EveryObjectIsReleasedAndTheServerUnloads() {
  ExpectEq(com::LiveObjects().load(), 0L, "host objects alive after the last release");
  ExpectEq(com::LiveProxies().load(), 0L, "server objects still held by the host");
  HMODULE server = GetModuleHandleW(kServerFile);
  Expect(server != nullptr, "the server was loaded by the tests");
  if (server == nullptr) return;
  using CanUnload = HRESULT(STDAPICALLTYPE*)();
  auto can_unload = reinterpret_cast<CanUnload>(
      reinterpret_cast<void*>(GetProcAddress(server, "DllCanUnloadNow")));
  Expect(can_unload != nullptr, "DllCanUnloadNow is exported");
  if (can_unload != nullptr) ExpectEq(HrText(can_unload()), HrText(S_OK), "DllCanUnloadNow");
  CoFreeUnusedLibrariesEx(0, 0);
  Expect(GetModuleHandleW(kServerFile) == nullptr, "the server is unloaded");
}

}  // namespace
}  // namespace gnx::wintest

int main(int argc, char** argv) {
  using namespace gnx::wintest;
  // Plain "\n" line ends, also under wine's console.
  _setmode(_fileno(stdout), _O_BINARY);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--expect") == 0 && i + 1 < argc) {
      Context().expectFile = argv[++i];
    } else {
      std::fprintf(stderr, "usage: gnx_com_tests [--expect DESCRIBE.json]\n");
      return 2;
    }
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::fprintf(stderr, "CoInitializeEx failed\n");
    return 1;
  }
  {
    HostLibrary library;
    RunCases();
  }
  RunExtraCase("EveryObjectIsReleasedAndTheServerUnloads",
               EveryObjectIsReleasedAndTheServerUnloads);
  RunExtraCase("ServerPathOfAServerInADriveRoot", ServerPathOfAServerInADriveRoot);
  CoUninitialize();
  return Summary() == 0 ? 0 : 1;
}
