// Every member of every host interface across the COM boundary in both
// directions: the exerciser DLL (the server's frame routing to builders that
// call them all) against the same builders in this process.
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "com/module_path.h"
#include "com/settings_registry.h"
#include "host/host_error.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/exerciser_builders.h"
#include "tests/com/windows/host_pair.h"
#include "tests/com/windows/test_context.h"
#include "views/describe_json.h"

namespace gnx::wintest {
namespace {

using tools::Json;

// The exerciser DLL, loaded for as long as this object lives; it must agree
// to be unloaded when the last of its objects is gone.
class Exerciser {
 public:
  // The DLL is looked for in the directory of com::ModulePath(nullptr); if it cannot be loaded,
  // the constructor throws and the test stops.
  Exerciser() {
    const std::wstring path = DirectoryOf(com::ModulePath(nullptr)) + L"\\gnx_com_exerciser.dll";
    module_ = LoadLibraryW(path.c_str());
    if (module_ == nullptr) throw std::runtime_error("the exerciser DLL cannot be loaded");
  }
  // DllCanUnloadNow returns S_OK only once no object of the DLL is alive, so a COM reference still
  // held at this point fails the test before FreeLibrary.
  ~Exerciser() {
    auto can_unload = reinterpret_cast<CanUnload>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllCanUnloadNow")));
    EXPECT_TRUE(can_unload != nullptr && can_unload() == S_OK)
        << "the exerciser DLL may be unloaded after its last object";
    FreeLibrary(module_);
  }
  Exerciser(const Exerciser&) = delete;
  Exerciser& operator=(const Exerciser&) = delete;

  // The class factory is taken straight from the DLL's DllGetClassObject, so the class needs no
  // registration; each failing step is raised by com::Check.
  ComPtr<IDDDataModel> NewModel() const {
    auto get = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
    ComPtr<IClassFactory> factory;
    ComPtr<IDDDataModel> model;
    com::Check(
        get(__uuidof(::DDDataModel), IID_IClassFactory, reinterpret_cast<void**>(factory.Out())),
        nullptr, IID_IClassFactory);
    com::Check(factory->CreateInstance(nullptr, __uuidof(IDDDataModel),
                                       reinterpret_cast<void**>(model.Out())),
               factory, IID_IClassFactory);
    return model;
  }

 private:
  HMODULE module_ = nullptr;
};

using Describer = Json (*)(refhost::RefHost&, tools::DataModelPort&, const std::string&);

// Any kind not listed here, "collection" among them, gets the collection describer.
Describer DescriberOf(const std::string& kind) {
  if (kind == "variable") return tools::DescribeVariable;
  if (kind == "command") return tools::DescribeCommand;
  if (kind == "menu") return tools::DescribeMenu;
  if (kind == "method") return tools::DescribeMethod;
  if (kind == "relation") return tools::DescribeRelation;
  if (kind == "array") return tools::DescribeArray;
  return tools::DescribeCollection;
}

// The description, or the failure that ended it.
Json Outcome(Describer describe, refhost::RefHost& host, tools::DataModelPort& port,
             const std::string& name) {
  try {
    return describe(host, port, name);
  } catch (const host::HostError& e) {
    return {{"failure", HrText(com::HresultOf(e.Number()))}, {"text", e.Text()}};
  }
}

TEST(ExerciserThroughCom, EveryHostMemberCrossesTheComBoundaryInBothDirections) {
  Exerciser exerciser;
  {
    // The pair registers items on both hosts: portable directly, viaCom through the exerciser's
    // model.
    HostPair pair(exerciser.NewModel(), {}, &ExerciserBuilders());
    ComDataModelPort port(pair.model);
    for (const auto& item : kExercisedItems) {
      // Traces are cleared for each item so the comparison covers only that item's host calls.
      pair.ClearTraces();
      const Describer describe = DescriberOf(item.kind);
      const Json expected = Outcome(describe, pair.portable, tools::LocalDataModel(), item.name);
      const Json actual = Outcome(describe, pair.viaCom, port, item.name);
      const std::string what = std::string(item.kind) + " " + item.name;
      // Both dumps are cut to 400 characters to keep the failure message short.
      if (actual != expected) {
        ADD_FAILURE() << what + ": through COM " + actual.dump().substr(0, 400) + " but " +
                             expected.dump().substr(0, 400);
      }
      // An empty trace on the portable side would make the trace comparison pass trivially, so it
      // is checked separately.
      EXPECT_TRUE(!pair.portable.trace->Entries().empty()) << what + " calls the host";
      ExpectSameTrace(pair.portable, pair.viaCom, what);
      if (std::string(item.name) == "read_unique_identifier") {
        // A kernel call that fails ends the request with the kernel's error.
        EXPECT_EQ(actual.value("failure", std::string()),
                  HrText(com::HresultOf(host::error::kNotFound)))
            << "a failing kernel call";
        EXPECT_EQ(actual.value("text", std::string()),
                  std::string("unknown item 'no_such_variable' of kind 0"))
            << "its text";
      }
    }
    // Anomalies collected by the COM port during the describes each become a failure of their own.
    for (const auto& a : port.anomalies) ADD_FAILURE() << a;
    CompareMethodRuns(pair, "exerciser method");
  }
}

// The unlock code a data model object reads from the registry reaches the
// method bodies.
TEST(ExerciserThroughCom, MethodBodiesWriteTheUnlockCodeOfTheRegistry) {
  Exerciser exerciser;
  HKEY key = nullptr;
  DWORD disposition = 0;
  // The results of the registry calls are not checked; a failed write shows up later as a missing
  // PutLong.
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, com::SettingsKeyPath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &key, &disposition);
  // 0 and 65535 are tested next to an ordinary value; the same code is also handed to the pair's
  // settings so both hosts get it.
  for (DWORD code : {DWORD{4711}, DWORD{0}, DWORD{65535}}) {
    RegSetValueExW(key, com::kDownloadUnlockCodeValue, 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&code), sizeof code);
    common::DataModelSettings settings;
    settings.downloadUnlockCode = static_cast<std::int32_t>(code);
    HostPair pair(exerciser.NewModel(), settings, &ExerciserBuilders());
    refhost::MethodSession session(pair.viaCom);
    EXPECT_EQ(RunThroughCom(pair.model, pair.viaCom, "setIsOnline", false), std::string("ok"))
        << "the method runs";
    const std::string written = "PutLong(\"parOperationCode\", " + std::to_string(code) + ") -> 0";
    const auto calls = BuiltinCalls(session);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), written) != calls.end())
        << "the method writes " + written;
  }
  // With the value removed and default settings, the method is run again to check the value it
  // writes when there is no setting.
  RegDeleteValueW(key, com::kDownloadUnlockCodeValue);
  RegCloseKey(key);
  HostPair pair(exerciser.NewModel(), {}, &ExerciserBuilders());
  refhost::MethodSession session(pair.viaCom);
  RunThroughCom(pair.model, pair.viaCom, "setIsOnline", false);
  const auto calls = BuiltinCalls(session);
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "PutLong(\"parOperationCode\", 658) -> 0") !=
              calls.end())
      << "without the setting the method writes 658";
}

}  // namespace
}  // namespace gnx::wintest
