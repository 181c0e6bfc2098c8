// The Windows tests of the COM server: run under wine after the server was
// registered. Creates both classes as a host would, calls every member,
// compares every answer with the portable build's, checks the registration,
// the resources and the error reporting, and that every object is released
// so the server unloads. GoogleTest reports every test and the totals; the
// exit status is not 0 when a test failed.
//
//   gnx_com_tests [GoogleTest options] [--expect DESCRIBE.json]
//
// DESCRIBE.json is the output of `ddhost --json describe` of the portable
// build; every answer through COM is compared with it too.
#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "com/com_object.h"
#include "com/marshal.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/host_library.h"
#include "tests/com/windows/test_context.h"

namespace gnx::wintest {
namespace {

// The host classes, available to COM from the start until the last tests.
std::optional<HostLibrary>& Library() {
  static std::optional<HostLibrary> library;
  return library;
}

// After the last release nothing of the server is alive, it agrees to be
// unloaded, and COM unloads it; nothing of the host is alive either.
void EveryObjectIsReleasedAndTheServerUnloads() {
  EXPECT_EQ(com::LiveObjects().load(), 0L) << "host objects alive after the last release";
  EXPECT_EQ(com::LiveProxies().load(), 0L) << "server objects still held by the host";
  HMODULE server = GetModuleHandleW(kServerFile);
  ASSERT_TRUE(server != nullptr) << "the server was loaded by the tests";
  auto can_unload = reinterpret_cast<CanUnload>(
      reinterpret_cast<void*>(GetProcAddress(server, "DllCanUnloadNow")));
  EXPECT_TRUE(can_unload != nullptr) << "DllCanUnloadNow is exported";
  if (can_unload != nullptr) {
    EXPECT_EQ(HrText(can_unload()), HrText(S_OK)) << "DllCanUnloadNow";
  }
  CoFreeUnusedLibrariesEx(0, 0);
  EXPECT_TRUE(GetModuleHandleW(kServerFile) == nullptr) << "the server is unloaded";
}

// A test of its own that runs after all the others.
template <class F>
void RegisterLast(const char* name, F body) {
  class Last : public ::testing::Test {
   public:
    explicit Last(F f) : body_(f) {}
    void TestBody() override { body_(); }

   private:
    F body_;
  };
  ::testing::RegisterTest("AfterAllOthers", name, nullptr, nullptr, __FILE__, __LINE__,
                          [body]() -> ::testing::Test* { return new Last(body); });
}

}  // namespace
}  // namespace gnx::wintest

int main(int argc, char** argv) {
  using namespace gnx::wintest;
  // Plain "\n" line ends, also under wine's console.
  _setmode(_fileno(stdout), _O_BINARY);
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--expect") == 0 && i + 1 < argc) {
      Context().expectFile = argv[++i];
    } else {
      std::fprintf(stderr, "usage: gnx_com_tests [GoogleTest options] [--expect DESCRIBE.json]\n");
      return 2;
    }
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::fprintf(stderr, "CoInitializeEx failed\n");
    return 1;
  }
  Library().emplace();
  // Registered after the tests of the files, so they run last: the first
  // revokes the host classes, as a host that ends does.
  RegisterLast("EveryObjectIsReleasedAndTheServerUnloads", [] {
    Library().reset();
    EveryObjectIsReleasedAndTheServerUnloads();
  });
  RegisterLast("ServerPathOfAServerInADriveRoot", [] { ServerPathOfAServerInADriveRoot(); });
  const int status = RUN_ALL_TESTS();
  Library().reset();
  CoUninitialize();
  return status;
}
