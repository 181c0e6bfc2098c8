// Failures across the COM boundary: host errors of the core, failing host
// calls made through COM and missing arguments all reach the caller as a
// failed HRESULT with an error object carrying the text.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "refhost/ref_component_model.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/host_pair.h"

namespace gnx::wintest {
namespace {

// Checks the failure `hr` of a server call: its number and text, and that the
// error object names the server and the interface.
void ExpectFailure(HRESULT hr, HRESULT number, const std::string& text, const std::string& what) {
  // TakeFailure consumes the thread's error object, so each check sees only the error of the call
  // just made.
  const Failure f = TakeFailure(hr);
  EXPECT_EQ(HrText(f.hr), HrText(number)) << what + ": HRESULT";
  EXPECT_EQ(f.description, text) << what + ": error text";
  EXPECT_TRUE(f.guid == __uuidof(IDDDataModel)) << what + ": error object of IDDDataModel";
  // The source must be the server's name whatever the failing request was.
  EXPECT_EQ(f.source, std::string("GNX5D_4A_0501")) << what + ": error source";
}

// A row: the same request made in the portable build (which must throw) and
// through COM.
struct Request {
  const char* what;
  // This side must throw host::HostError, and its number and text become what the COM side is
  // expected to report.
  std::function<void(refhost::RefHost&)> portable;
  std::function<HRESULT(IDDDataModel*, refhost::RefHost&)> com;
};

TEST(ErrorsThroughCom, HostErrorsOfTheCoreBecomeFailedResultsWithTheirText) {
  HostPair pair(NewModel());
  // As queries for ISupportErrorInfo, and an empty pointer fails the check instead of crashing.
  auto support = pair.model.As<ISupportErrorInfo>();
  EXPECT_TRUE(support && support->InterfaceSupportsErrorInfo(__uuidof(IDDDataModel)) == S_OK)
      << "DDDataModel reports errors through error objects";
  const auto kernel = [](refhost::RefHost& h) {
    return com::ToCom(host::Ptr<host::IKernel>(h.kernel));
  };
  const auto model = [](refhost::RefHost& h) {
    return com::ToCom(host::Ptr<host::IComponentModel>(h.componentModel));
  };
  const auto list = [](const std::shared_ptr<refhost::RefActionList>& l) {
    return com::ToCom(host::Ptr<host::ActionList>(l));
  };
  // This builds a COM call that passes a null Obj. The name string is freed after the call
  // whatever it returns.
  const auto validity = [&](const char* name, bool method) {
    return [=](IDDDataModel* m, refhost::RefHost& h) {
      BSTR b = com::NewBstr(name);
      VARIANT_BOOL result = VARIANT_TRUE;
      HRESULT hr;
      if (method) {
        IHostMethodDef* none = nullptr;
        hr = m->ComputeMethodValidity(kernel(h), model(h), &b, &none, &result);
      } else {
        IHostVariableDef* none = nullptr;
        hr = m->ComputeVarValidity(kernel(h), model(h), &b, &none, &result);
      }
      SysFreeString(b);
      return hr;
    };
  };
  const Request requests[] = {
      {"InitVariables without ComponentModel",
       [](refhost::RefHost& h) {
         h.dataModel->InitVariables(nullptr, h.commandList, h.relationList);
       },
       [&](IDDDataModel* m, refhost::RefHost& h) {
         return m->InitVariables(nullptr, list(h.commandList), list(h.relationList));
       }},
      {"InitCommands without CommandList",
       [](refhost::RefHost& h) {
         h.dataModel->InitCommands(h.componentModel, nullptr, h.relationList);
       },
       [&](IDDDataModel* m, refhost::RefHost& h) {
         return m->InitCommands(model(h), nullptr, list(h.relationList));
       }},
      {"InitRelations without RelationList",
       [](refhost::RefHost& h) {
         h.dataModel->InitRelations(h.componentModel, h.commandList, nullptr);
       },
       [&](IDDDataModel* m, refhost::RefHost& h) {
         return m->InitRelations(model(h), list(h.commandList), nullptr);
       }},
      {"ComputeVarValidity without Obj",
       [](refhost::RefHost& h) {
         host::Ptr<host::VariableDef> none;
         h.dataModel->ComputeVarValidity(h.kernel, h.componentModel, "tag", none);
       },
       validity("tag", false)},
      {"ComputeMethodValidity without Obj",
       [](refhost::RefHost& h) {
         host::Ptr<host::MethodDef> none;
         h.dataModel->ComputeMethodValidity(h.kernel, h.componentModel, "no_such_method", none);
       },
       validity("no_such_method", true)},
  };
  // When the portable call does not throw, the row fails and its COM call is skipped. An exception
  // of any other type propagates out of the test.
  for (const auto& r : requests) {
    std::int32_t number = 0;
    std::string text;
    try {
      r.portable(pair.portable);
      ADD_FAILURE() << std::string(r.what) + ": the portable build fails";
      continue;
    } catch (const host::HostError& e) {
      number = e.Number();
      text = e.Text();
    }
    const HRESULT hr = r.com(pair.model, pair.viaCom);
    // The HostError number becomes the HRESULT that the COM call must return; the next test shows
    // example values.
    ExpectFailure(hr, com::HresultOf(number), text, r.what);
  }
}

// A component model whose item list cannot be had.
class FailingModel : public host::IComponentModel {
 public:
  explicit FailingModel(std::function<void()> fail) : fail_(std::move(fail)) {}
  // fail_ is expected to throw. If it returns, Items yields nullptr.
  host::Ptr<host::ItemList> Items() override {
    fail_();
    return nullptr;
  }
  host::Ptr<host::ErrorLog> ErrorLog() override { return nullptr; }
  host::Ptr<host::IBuiltins> GetBuiltins(const host::Ptr<host::Object>&,
                                         const std::string&) override {
    return nullptr;
  }

 private:
  std::function<void()> fail_;
};

// A component model of another make: it fails without an error object of its
// own, leaving an unrelated one on the thread.
class ForeignModel : public ::IComponentModel {
 public:
  // This object is handwritten rather than built by ToCom, and it lives on the stack, so Release
  // never deletes it; refs only counts references.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == __uuidof(::IComponentModel)) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The count starts at 1 for the stack owner, and the test expects 1 again afterwards.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE get_Items(IHostItemList** out) override {
    *out = nullptr;
    // This leaves an unrelated error object on the thread, reported as E_FAIL, and then returns a
    // different HRESULT. The server must report its own text instead of passing the stale one on.
    com::ReportError(E_FAIL, "stale text of an earlier failure", IID_IUnknown);
    return E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE get_ErrorLog(IHostErrorLog** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetBuiltins(IUnknown*, BSTR, ::IBuiltins** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  ULONG refs = 1;
};

TEST(ErrorsThroughCom, FailuresOfHostCallsReachTheCallerWithTheirNumberAndText) {
  HostPair pair(NewModel());
  auto commands = com::ToCom(host::Ptr<host::ActionList>(pair.viaCom.commandList));
  auto relations = com::ToCom(host::Ptr<host::ActionList>(pair.viaCom.relationList));
  struct Row {
    const char* what;
    std::function<void()> fail;
    HRESULT hr;
    std::string text;
  };
  // These rows expect that a number shaped like an HRESULT passes unchanged, that 5 becomes
  // 0x800A0005, and that any other exception becomes E_FAIL with its what() text.
  const Row rows[] = {
      {"a host error with an HRESULT",
       [] {
         throw host::HostError(static_cast<std::int32_t>(0x80040201), "the item list is locked");
       },
       static_cast<HRESULT>(0x80040201), "the item list is locked"},
      {"a host error with a small number", [] { throw host::HostError(5, "error number five"); },
       static_cast<HRESULT>(0x800A0005), "error number five"},
      {"any other failure of the host", [] { throw std::runtime_error("the host broke down"); },
       E_FAIL, "the host broke down"},
  };
  for (const auto& row : rows) {
    // Each row gets a fresh model whose Items runs that row's failure.
    host::Ptr<host::IComponentModel> failing = std::make_shared<FailingModel>(row.fail);
    const HRESULT hr = pair.model->InitVariables(com::ToCom(failing), commands, relations);
    ExpectFailure(hr, row.hr, row.text, row.what);
  }

  ForeignModel foreign;
  const HRESULT hr = pair.model->InitVariables(&foreign, commands, relations);
  ExpectFailure(hr, E_ACCESSDENIED, "host call failed (0x80070005)",
                "a failure without an error object of the callee's");
  // A count back at 1 means that every reference the server took on the foreign model was
  // released.
  EXPECT_EQ(foreign.refs, 1UL) << "the foreign model is released again";

  // The host library cannot create objects: the creation's own error text.
  HostLibrary::Use(nullptr);
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(pair.viaCom.componentModel));
  ExpectFailure(pair.model->InitVariables(cm, commands, relations), E_UNEXPECTED,
                "no reference host is in use for new host objects", "a host object not created");
  HostLibrary::Use(pair.viaCom.factory);
}

TEST(ErrorsThroughCom, MissingArgumentsArePointerErrors) {
  HostPair pair(NewModel());
  auto kernel = com::ToCom(host::Ptr<host::IKernel>(pair.viaCom.kernel));
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(pair.viaCom.componentModel));
  BSTR name = com::NewBstr("tag");
  IHostVariableDef* obj = nullptr;
  // The result is seeded with a non-null value so that the test can see the server clear it.
  IHostVariableDef* result = reinterpret_cast<IHostVariableDef*>(1);  // garbage in
  ExpectFailure(pair.model->ComputeVarAttrs(kernel, cm, nullptr, &obj, &result), E_POINTER,
                "Name is missing", "no Name");
  EXPECT_TRUE(result == nullptr) << "the result is emptied on failure";
  ExpectFailure(pair.model->ComputeVarAttrs(kernel, cm, &name, nullptr, &result), E_POINTER,
                "Obj is missing", "no Obj");
  ExpectFailure(pair.model->ComputeVarAttrs(kernel, cm, &name, &obj, nullptr), E_POINTER,
                "the result argument is missing", "no result");
  IUnknown* none = nullptr;
  // none is a null Obj, so InAbort must be the first missing argument the server reports for this
  // call.
  ExpectFailure(pair.model->ExecuteMethodBody(kernel, cm, &name, &none, nullptr), E_POINTER,
                "InAbort is missing", "no InAbort");
  ExpectFailure(pair.model->GetCompilerAttrs(nullptr), E_POINTER, "the result argument is missing",
                "GetCompilerAttrs without result");
  SysFreeString(name);

  // A null string is an empty name: outside every registry, not an error.
  BSTR null_name = nullptr;
  // The empty-named variable is passed in the in/out slot and takes an extra reference, which is
  // released after the call.
  auto def = com::ToCom(pair.viaCom.NewVariable(""));
  IHostVariableDef* slot = def.Get();
  slot->AddRef();
  ComPtr<IHostVariableDef> same;
  EXPECT_TRUE(SUCCEEDED(pair.model->ComputeVarAttrs(kernel, cm, &null_name, &slot, same.Out())))
      << "a null Name is the empty name";
  EXPECT_TRUE(same.Get() == def.Get() && slot == def.Get()) << "Obj comes back untouched";
  slot->Release();

  auto info = Create<IKernelInformation>(kKernelInformationProgId);
  EXPECT_EQ(HrText(info->get_DeviceName(nullptr)), HrText(E_POINTER))
      << "DeviceName without result";
  EXPECT_EQ(HrText(info->get_DeviceIcon(nullptr)), HrText(E_POINTER))
      << "DeviceIcon without result";
  LONG id = 0;
  BSTR text = nullptr;
  // The same string pointer serves both outputs, because only the E_POINTER result is checked.
  EXPECT_EQ(HrText(info->GetExtMenuDescription(0, nullptr, &text, &text)), HrText(E_POINTER))
      << "GetExtMenuDescription without ApplicationID";
  EXPECT_EQ(HrText(info->GetExtMenuDescription(0, &id, nullptr, &text)), HrText(E_POINTER))
      << "GetExtMenuDescription without Name";
  // Discarding the error object these calls may leave on the thread keeps it out of later tests.
  TakeFailure(S_OK);
}

}  // namespace
}  // namespace gnx::wintest
