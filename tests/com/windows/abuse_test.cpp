// The server under abuse, as a careless or hostile host calls it: reference
// counts and QueryInterface rules of every kind of object, null out-pointers
// for every member, IDispatch calls with wrong argument counts and types, and
// current values of every wrong VARIANT type. Each is answered with a failed
// HRESULT (with its error object where the member reports errors), never a
// crash, a leak or an object released too early.
#include <windows.h>

#include <ocidl.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GNX5D_4A_0501.h"
#include "com/com_object.h"
#include "com/marshal.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/host_pair.h"

namespace gnx::wintest {
namespace {

// Looks up an export of the server module by name and casts it to the function type F. The cast
// goes through void* to convert the FARPROC. GetModuleHandleW does not load anything, so the
// server module must already be loaded in this process.
template <class F>
F ServerEntry(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(kServerFile), name)));
}

// An object of the caller's whose references are counted, to see that the
// server neither keeps nor drops what it is handed.
class Counted : public IUnknown {
 public:
  // Answers only IID_IUnknown. It empties the out-pointer before refusing, so a failed query
  // leaves null, and each success hands out this pointer with one more reference.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown) return E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
  }
  // Neither member frees anything, because the object lives on the test's stack and the test reads
  // refs after the server is done with it.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  // Starts at 1 for the caller's own reference, so a server that neither kept nor released it
  // leaves the count at 1.
  ULONG refs = 1;
};

// ---- reference counts and QueryInterface -------------------------------------

// One kind of object: how to make one (holding one reference), the
// interfaces it offers, and whether it is the server's (so that
// DllCanUnloadNow tells whether it is gone) or this program's adapter (so
// that the count of live adapter objects does).
struct Subject {
  // Prefixed to every failure message of the subject.
  const char* name;
  // Returns a pointer holding exactly one reference, or an empty one when making it failed.
  std::function<ComPtr<IUnknown>()> make;
  // Queried in this order, and the identity checks later pair held[j] with offered[j], so the
  // order here is the order of the held pointers.
  std::vector<IID> offered;
  // Picks the final check: DllCanUnloadNow for server objects, or the live-object count of com for
  // adapters.
  bool ofTheServer;
};

// Interfaces none of the objects offer; those a subject offers are left out.
const IID kForeign[] = {IID_IClassFactory,
                        IID_IPersist,
                        IID_IMarshal,
                        IID_IEnumVARIANT,
                        IID_IConnectionPointContainer,
                        IID_IProvideClassInfo,
                        IID_IPictureDisp,
                        IID_NULL,
                        __uuidof(IKernelInformation),
                        __uuidof(IDDDataModel),
                        __uuidof(_KernelInformation),
                        __uuidof(_DDDataModel),
                        __uuidof(IHostVariableDef),
                        __uuidof(IHostCommandDef)};

// Asks DllGetClassObject for the IUnknown of a class factory. On failure it records a test failure
// and returns an empty pointer, which CheckCountsAndIdentity then reports as not made.
ComPtr<IUnknown> ClassObject(REFCLSID clsid) {
  ComPtr<IUnknown> factory;
  const HRESULT hr = ServerEntry<GetClassObject>("DllGetClassObject")(
      clsid, IID_IUnknown, reinterpret_cast<void**>(factory.Out()));
  EXPECT_TRUE(SUCCEEDED(hr)) << "DllGetClassObject (" + HrText(hr) + ")";
  return factory;
}

// Linear search. The lists hold at most five entries.
bool Offers(const Subject& s, REFIID iid) {
  for (const IID& o : s.offered) {
    if (o == iid) return true;
  }
  return false;
}

// Walks one subject through the whole IUnknown contract on raw pointers, so every AddRef and
// Release result can be checked exactly. First it checks the counts, then identity across all
// offered interfaces, then refusals, and finally release down to zero with the server or adapter
// gone.
void CheckCountsAndIdentity(const Subject& s) {
  const std::string who = s.name;
  // Snapshot taken before the subject exists, so the adapter check at the end compares against the
  // count without it.
  const long adapters_before = com::LiveObjects().load();
  // Detach moves the single reference out of the smart pointer. From here the test alone owns it
  // and the count starts at 1.
  IUnknown* first = s.make().Detach();
  if (first == nullptr) {
    ADD_FAILURE() << who + ": made";
    return;
  }
  // Exact return values are demanded: 1 goes to 2 and 3, then back to 2 and 1.
  EXPECT_EQ(first->AddRef(), 2UL) << who + ": AddRef of one reference";
  EXPECT_EQ(first->AddRef(), 3UL) << who + ": AddRef again";
  EXPECT_EQ(first->Release(), 2UL) << who + ": Release";
  EXPECT_EQ(first->Release(), 1UL) << who + ": Release again";

  IUnknown* identity = nullptr;
  // This identity reference is held until the end and raises the count to 2.
  EXPECT_EQ(HrText(first->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))),
            HrText(S_OK))
      << who + ": IUnknown";
  // The expected count so far: the first reference plus the identity reference.
  ULONG refs = 2;
  // One reference held per offered interface; they share the object's count.
  std::vector<IUnknown*> held;
  // All interfaces share one count. If the first offered is IID_IUnknown, the query makes it 3, an
  // AddRef through p returns 4 and the Release returns 3.
  for (const IID& iid : s.offered) {
    IUnknown* p = nullptr;
    const HRESULT hr = first->QueryInterface(iid, reinterpret_cast<void**>(&p));
    EXPECT_TRUE(hr == S_OK && p != nullptr)
        << who + ": offers an interface it names (" + HrText(hr) + ")";
    // Ends the check of this subject. The pairing of held and offered by position would no longer
    // hold.
    if (p == nullptr) return;
    ++refs;
    EXPECT_EQ(p->AddRef(), refs + 1) << who + ": AddRef through an interface counts for the object";
    EXPECT_EQ(p->Release(), refs) << who + ": Release through an interface";
    held.push_back(p);
  }
  // Every query succeeded to get here, so held has one entry per offered interface.
  for (std::size_t i = 0; i < held.size(); ++i) {
    for (std::size_t j = 0; j < held.size(); ++j) {
      // Reflexive, symmetric and transitive: every interface reaches every
      // other as the same pointer, and IUnknown is the same from each.
      IUnknown* p = nullptr;
      // The HRESULT is not checked separately. The pointer comparison below covers both a failure
      // and a different pointer.
      held[i]->QueryInterface(s.offered[j], reinterpret_cast<void**>(&p));
      EXPECT_TRUE(p == held[j]) << who + ": interface " + std::to_string(i) +
                                       " reaches interface " + std::to_string(j) +
                                       " as the same pointer";
      // Gives back the reference the query took, so the running count stays as computed.
      if (p != nullptr) p->Release();
    }
    IUnknown* unknown = nullptr;
    // IUnknown must come back as the identity pointer taken first, whichever interface asks.
    held[i]->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
    EXPECT_TRUE(unknown == identity)
        << who + ": IUnknown is the same from interface " + std::to_string(i);
    if (unknown != nullptr) unknown->Release();
  }
  // Interfaces the subject offers are skipped. For example, IID_IClassFactory is tested only
  // against the non-factory subjects.
  for (const IID& iid : kForeign) {
    if (Offers(s, iid)) continue;
    // A non-null value goes in, so the null check after the call proves the server wrote the
    // out-pointer rather than leaving it.
    void* p = reinterpret_cast<void*>(1);  // garbage in
    EXPECT_EQ(HrText(first->QueryInterface(iid, &p)), HrText(E_NOINTERFACE))
        << who + ": an interface it does not offer";
    EXPECT_TRUE(p == nullptr) << who + ": the out-pointer is emptied on E_NOINTERFACE";
  }
  // A null out-pointer must be answered with E_POINTER.
  EXPECT_EQ(HrText(first->QueryInterface(IID_IUnknown, nullptr)), HrText(E_POINTER))
      << who + ": QueryInterface without an out-pointer";
  // Checks the count is unchanged by the refused queries. AddRef must return one more than the
  // running count.
  EXPECT_EQ(first->AddRef(), refs + 1) << who + ": failed queries took no reference";
  EXPECT_EQ(first->Release(), refs) << who + ": count after the failed queries";

  // Each release lowers the shared count. KernelInformation offers five interfaces, so refs is 7
  // here and the releases return 6, 5, 4, 3 and 2.
  for (IUnknown* p : held) EXPECT_EQ(p->Release(), --refs) << who + ": Release of an interface";
  // Leaves only the reference from make.
  EXPECT_EQ(identity->Release(), 1UL) << who + ": Release of IUnknown";
  // With one reference still held, the server must refuse to be unloaded.
  if (s.ofTheServer) {
    EXPECT_EQ(HrText(ServerEntry<CanUnload>("DllCanUnloadNow")()), HrText(S_FALSE))
        << who + ": alive, the server stays";
  }
  EXPECT_EQ(first->Release(), 0UL) << who + ": the last Release";
  if (s.ofTheServer) {
    // S_OK also needs no other server object alive, which is why the test runs with a host of its
    // own.
    EXPECT_EQ(HrText(ServerEntry<CanUnload>("DllCanUnloadNow")()), HrText(S_OK))
        << who + ": gone, the server may be unloaded";
  } else {
    // The adapter's destruction must bring the live-object count back to its value before the
    // subject was made.
    EXPECT_EQ(com::LiveObjects().load(), adapters_before) << who + ": the adapter is gone";
  }
}

TEST(ServerUnderAbuse, EveryKindOfObjectCountsReferencesAndKeepsItsIdentity) {
  // A host of its own, with no server object alive besides the subject.
  refhost::RefHostOptions options;
  options.registerItems = false;
  refhost::RefHost host(options);
  // Five subjects: the two classes, their two class objects, and an adapter of a host-library
  // variable.
  const Subject subjects[] = {
      {"KernelInformation",
       [] { return Create<IUnknown>(__uuidof(::KernelInformation)); },
       {IID_IUnknown, IID_IDispatch, __uuidof(_KernelInformation), __uuidof(IKernelInformation),
        IID_ISupportErrorInfo},
       true},
      {"DDDataModel",
       [] { return Create<IUnknown>(__uuidof(::DDDataModel)); },
       {IID_IUnknown, IID_IDispatch, __uuidof(_DDDataModel), __uuidof(IDDDataModel),
        IID_ISupportErrorInfo},
       true},
      {"the class object of KernelInformation",
       [] { return ClassObject(__uuidof(::KernelInformation)); },
       {IID_IUnknown, IID_IClassFactory, IID_ISupportErrorInfo},
       true},
      {"the class object of DDDataModel",
       [] { return ClassObject(__uuidof(::DDDataModel)); },
       {IID_IUnknown, IID_IClassFactory, IID_ISupportErrorInfo},
       true},
      {"a variable definition of the host library",
       [&host] {
         // ToCom wraps the host library's variable in this program's COM adapter. That adapter is
         // the object under test here, not the server.
         auto def = com::ToCom(host.NewVariable("abused"));
         return def.As<IUnknown>();
       },
       {IID_IUnknown, __uuidof(IHostDefinition), __uuidof(IHostVariableDef), IID_ISupportErrorInfo},
       false},
  };
  // Subjects run one after another, so each DllCanUnloadNow check sees only that subject.
  for (const auto& s : subjects) CheckCountsAndIdentity(s);
}

// ---- null out-pointers -----------------------------------------------------------

// A member called with one out-pointer null, and the text of its error.
struct NullCall {
  std::string what;
  std::function<HRESULT()> call;
  // A null here means only the HRESULT is checked.
  const char* missing;  // what the error text names, or null: no error object
};

// Runs each call and demands E_POINTER. Where an error text is named, it also demands that text
// and the interface's GUID in the error object.
void ExpectPointerErrors(const std::vector<NullCall>& calls, REFIID iid) {
  for (const auto& c : calls) {
    // Clears the thread's error object, so one left by an earlier call cannot satisfy the checks
    // below.
    SetErrorInfo(0, nullptr);
    // TakeFailure pairs the HRESULT with the error object's description and GUID, the three fields
    // read below.
    const Failure f = TakeFailure(c.call());
    EXPECT_EQ(HrText(f.hr), HrText(E_POINTER)) << c.what;
    if (c.missing == nullptr) continue;
    // For example, the text must read "Name is missing".
    EXPECT_EQ(f.description, std::string(c.missing) + " is missing") << c.what + ": error text";
    EXPECT_TRUE(f.guid == iid) << c.what + ": error object of the interface";
  }
}

TEST(ServerUnderAbuse, EveryKernelInformationMemberRefusesNullOutPointers) {
  auto info = Create<IKernelInformation>(kKernelInformationProgId);
  using I = IKernelInformation;
  std::vector<NullCall> calls;
  // These getters share the signature HRESULT(BSTR*), so one table of member pointers lets one
  // loop build all seven calls.
  const std::pair<const char*, HRESULT (STDMETHODCALLTYPE I::*)(BSTR*)> texts[] = {
      {"DeviceDescription", &I::get_DeviceDescription},
      {"DeviceName", &I::get_DeviceName},
      {"ExternalHelpFile", &I::get_ExternalHelpFile},
      {"GetLocalVersion", &I::get_GetLocalVersion},
      {"ManufacturerName", &I::get_ManufacturerName},
      {"ServerName", &I::get_ServerName},
      {"ServerPath", &I::get_ServerPath},
  };
  for (const auto& [name, get] : texts) {
    // The member pointer is captured by value. The lambda outlives the loop variable.
    calls.push_back({name, [&info, get] { return (info->*get)(nullptr); }, "the result argument"});
  }
  // Members with other signatures are added by hand. The menu entries are asked for index 0.
  calls.push_back(
      {"DeviceIcon", [&] { return info->get_DeviceIcon(nullptr); }, "the result argument"});
  calls.push_back({"ManufacturerIcon", [&] { return info->get_ManufacturerIcon(nullptr); },
                   "the result argument"});
  calls.push_back(
      {"ExtMenuEntry", [&] { return info->get_ExtMenuEntry(0, nullptr); }, "the result argument"});
  calls.push_back(
      {"StdMenuEntry", [&] { return info->get_StdMenuEntry(0, nullptr); }, "the result argument"});
  // Valid out-pointers shared by the three calls. Each call leaves exactly one argument null.
  LONG id = 0;
  BSTR text = nullptr;
  calls.push_back({"GetExtMenuDescription without ApplicationID",
                   [&] { return info->GetExtMenuDescription(0, nullptr, &text, &text); },
                   "ApplicationID"});
  calls.push_back({"GetExtMenuDescription without Name",
                   [&] { return info->GetExtMenuDescription(0, &id, nullptr, &text); }, "Name"});
  calls.push_back({"GetExtMenuDescription without Description",
                   [&] { return info->GetExtMenuDescription(0, &id, &text, nullptr); },
                   "Description"});
  ExpectPointerErrors(calls, __uuidof(IKernelInformation));
  // Proves that no failing call wrote a string into the out-pointer it was given.
  EXPECT_TRUE(text == nullptr) << "GetExtMenuDescription: nothing written on failure";
}

// The three null-argument calls of one Compute member: Name, Obj and the
// result. A result that is an interface is emptied on failure.
template <class I, class R>
void AddCompute(std::vector<NullCall>& calls, IDDDataModel* model, HostPair& pair,
                const char* member,
                HRESULT (STDMETHODCALLTYPE IDDDataModel::*op)(::IKernel*, ::IComponentModel*, BSTR*,
                                                              I**, R*)) {
  // Wrapped once and captured by value in all three lambdas, so they stay usable after AddCompute
  // returns.
  auto kernel = com::ToCom(host::Ptr<host::IKernel>(pair.viaCom.kernel));
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(pair.viaCom.componentModel));
  // Three calls per member, each with exactly one of Name, Obj and the result null.
  for (const char* missing : {"Name", "Obj", "the result argument"}) {
    // A std::string, so the comparisons in the lambda compare text rather than pointers.
    const std::string m = missing;
    calls.push_back({std::string(member) + " without " + m,
                     [=] {
                       // A fresh string per call, freed after the call whatever the server
                       // answered.
                       BSTR name = com::NewBstr("tag");
                       I* obj = nullptr;
                       R result{};
                       // For an interface result, a non-null value is put in, so the check after
                       // the call proves the server emptied it. Non-pointer results start
                       // value-initialized and are not checked.
                       if constexpr (std::is_pointer_v<R>) result = reinterpret_cast<R>(1);
                       const HRESULT hr = (model->*op)(
                           kernel, cm, m == "Name" ? nullptr : &name, m == "Obj" ? nullptr : &obj,
                           m == "the result argument" ? nullptr : &result);
                       SysFreeString(name);
                       if constexpr (std::is_pointer_v<R>) {
                         // When the result itself is the null argument, there is nothing to
                         // inspect.
                         if (m != "the result argument") {
                           EXPECT_TRUE(result == nullptr)
                               << std::string(member) + ": the result is emptied on failure";
                         }
                       }
                       EXPECT_TRUE(obj == nullptr) << std::string(member) + ": Obj left as passed";
                       // Returned so that ExpectPointerErrors checks the HRESULT and the error
                       // object.
                       return hr;
                     },
                     missing});
  }
}

TEST(ServerUnderAbuse, EveryDataModelMemberRefusesNullOutPointers) {
  HostPair pair(Create<IDDDataModel>(kDataModelProgId));
  IDDDataModel* m = pair.model;
  using D = IDDDataModel;
  std::vector<NullCall> calls;
  // Thirteen Compute members at three calls each make 39 calls. ExecuteMethodBody and
  // GetCompilerAttrs bring the total to 43.
  AddCompute(calls, m, pair, "ComputeArrayAttrs", &D::ComputeArrayAttrs);
  AddCompute(calls, m, pair, "ComputeCmdAttrs", &D::ComputeCmdAttrs);
  AddCompute(calls, m, pair, "ComputeCollectionAttrs", &D::ComputeCollectionAttrs);
  AddCompute(calls, m, pair, "ComputeEditDisplayAttrs", &D::ComputeEditDisplayAttrs);
  AddCompute(calls, m, pair, "ComputeMenuAttrs", &D::ComputeMenuAttrs);
  AddCompute(calls, m, pair, "ComputeMethodAttrs", &D::ComputeMethodAttrs);
  AddCompute(calls, m, pair, "ComputeMethodValidity", &D::ComputeMethodValidity);
  AddCompute(calls, m, pair, "ComputeRefreshSpecifier", &D::ComputeRefreshSpecifier);
  AddCompute(calls, m, pair, "ComputeUnitSpecifier", &D::ComputeUnitSpecifier);
  AddCompute(calls, m, pair, "ComputeVarAttrs", &D::ComputeVarAttrs);
  AddCompute(calls, m, pair, "ComputeVarType", &D::ComputeVarType);
  AddCompute(calls, m, pair, "ComputeVarValidity", &D::ComputeVarValidity);
  AddCompute(calls, m, pair, "ComputeWriteAsOneSpecifier", &D::ComputeWriteAsOneSpecifier);
  auto kernel = com::ToCom(host::Ptr<host::IKernel>(pair.viaCom.kernel));
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(pair.viaCom.componentModel));
  // ExecuteMethodBody has InAbort where the Compute members have their result.
  for (const char* missing : {"Name", "Obj", "InAbort"}) {
    const std::string which = missing;
    calls.push_back({std::string("ExecuteMethodBody without ") + missing,
                     [=] {
                       // A name that matches no method. The answer must still be E_POINTER, so the
                       // missing pointer is reported, not the unknown name.
                       BSTR name = com::NewBstr("no_such_method");
                       IUnknown* obj = nullptr;
                       VARIANT_BOOL abort = VARIANT_FALSE;
                       const HRESULT hr = m->ExecuteMethodBody(
                           kernel, cm, which == "Name" ? nullptr : &name,
                           which == "Obj" ? nullptr : &obj, which == "InAbort" ? nullptr : &abort);
                       SysFreeString(name);
                       return hr;
                     },
                     missing});
  }
  calls.push_back(
      {"GetCompilerAttrs", [=] { return m->GetCompilerAttrs(nullptr); }, "the result argument"});
  // Every member of IDDDataModel reports through an error object of that interface.
  ExpectPointerErrors(calls, __uuidof(IDDDataModel));
}

// ---- IDispatch -------------------------------------------------------------------

// One Invoke: its member, flags, arguments and what it must answer (S_OK:
// any failure, for calls whose exact answer COM leaves open).
struct InvokeRow {
  const char* what;
  DISPID id;
  // A pointer, so each row can name an IID constant.
  const IID* riid;
  WORD flags;
  UINT args;
  UINT named;
  // Counts arguments in cArgs but leaves rgvarg null.
  bool noArgArray;
  // Passes no DISPPARAMS at all.
  bool noParams;
  // S_OK here stands for any failed HRESULT.
  HRESULT expected;
};

// Sends every row of malformed Invoke calls to one IDispatch. It then checks that no argument was
// kept, freed or written, and that the other three IDispatch members refuse missing or foreign
// arguments.
void AbuseDispatch(IDispatch* dispatch, const std::string& who) {
  // Passed as an object argument. Its count shows whether the server took or dropped a reference.
  Counted counted;
  BSTR text = com::NewBstr("left as it was");
  // The BSTR's address is kept, so a string freed or replaced by the server can be detected.
  const BSTR text_before = text;
  LONG by_ref = 7;
  VARIANT args[4];
  // All four start VT_EMPTY. Rows take the first cArgs of them.
  for (auto& a : args) VariantInit(&a);
  args[0].vt = VT_I4;
  args[0].lVal = 1;
  args[1].vt = VT_BSTR;
  args[1].bstrVal = text;
  args[2].vt = VT_UNKNOWN;
  args[2].punkVal = &counted;
  args[3].vt = VT_BYREF | VT_I4;
  args[3].plVal = &by_ref;
  // The named argument a property put needs, used when a row names exactly one argument.
  DISPID put_id = DISPID_PROPERTYPUT;
  // Used when a row names more than one. For example, four named against one argument.
  DISPID named_ids[4] = {DISPID_PROPERTYPUT, 1, 2, 3};
  const InvokeRow rows[] = {
      {"a method without arguments", 1, &IID_NULL, DISPATCH_METHOD, 0, 0, false, false,
       DISP_E_MEMBERNOTFOUND},
      {"the value property", DISPID_VALUE, &IID_NULL, DISPATCH_PROPERTYGET, 0, 0, false, false,
       DISP_E_MEMBERNOTFOUND},
      {"an unknown member", DISPID_UNKNOWN, &IID_NULL, DISPATCH_METHOD, 0, 0, false, false,
       DISP_E_MEMBERNOTFOUND},
      {"a property put of an integer", DISPID_VALUE, &IID_NULL, DISPATCH_PROPERTYPUT, 1, 1, false,
       false, DISP_E_MEMBERNOTFOUND},
      {"a property put without its named argument", 1, &IID_NULL, DISPATCH_PROPERTYPUT, 1, 0, false,
       false, DISP_E_MEMBERNOTFOUND},
      {"four arguments of four types", 1, &IID_NULL, DISPATCH_METHOD, 4, 0, false, false,
       DISP_E_MEMBERNOTFOUND},
      {"more named arguments than arguments", 1, &IID_NULL, DISPATCH_METHOD, 1, 4, false, false,
       S_OK},
      {"arguments counted but not passed", 1, &IID_NULL, DISPATCH_METHOD, 3, 0, true, false, S_OK},
      {"no flags", 1, &IID_NULL, 0, 0, 0, false, false, S_OK},
      {"all flags", 1, &IID_NULL, 0xFFFF, 2, 0, false, false, S_OK},
      {"no parameter block", 1, &IID_NULL, DISPATCH_METHOD, 0, 0, false, true, S_OK},
      {"an interface other than IID_NULL", 1, &IID_IUnknown, DISPATCH_METHOD, 0, 0, false, false,
       DISP_E_UNKNOWNINTERFACE},
  };
  for (const auto& r : rows) {
    DISPPARAMS params{};
    params.cArgs = r.args;
    params.rgvarg = r.noArgArray ? nullptr : args;
    params.cNamedArgs = r.named;
    // A named count of 0 passes null, 1 passes &put_id, and more pass named_ids.
    params.rgdispidNamedArgs = r.named == 0 ? nullptr : (r.named == 1 ? &put_id : named_ids);
    VARIANT result;
    VariantInit(&result);
    // Zeroed, so freeing its strings below is harmless when the server filled nothing, because
    // SysFreeString ignores null.
    EXCEPINFO exception{};
    UINT arg_error = 0;
    const HRESULT hr = dispatch->Invoke(r.id, *r.riid, 0, r.flags, r.noParams ? nullptr : &params,
                                        &result, &exception, &arg_error);
    const std::string what = who + ": Invoke with " + r.what;
    if (r.expected == S_OK) {
      EXPECT_TRUE(FAILED(hr)) << what + " fails (" + HrText(hr) + ")";
    } else {
      EXPECT_EQ(HrText(hr), HrText(r.expected)) << what;
    }
    // No row may produce a result, so the VARIANT must stay as initialized.
    EXPECT_EQ(result.vt, static_cast<VARTYPE>(VT_EMPTY)) << what + ": no result";
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  }
  // All twelve Invoke calls together must leave the object at its caller's single reference.
  EXPECT_EQ(counted.refs, 1UL) << who + ": an object argument is neither kept nor released";
  EXPECT_TRUE(args[1].bstrVal == text_before && com::FromBstr(text) == "left as it was")
      << who + ": a string argument is left to its caller";
  EXPECT_EQ(by_ref, 7L) << who + ": a by-reference argument is left unchanged";
  // The caller kept ownership of the string, so the test frees it itself.
  SysFreeString(text);

  // The other IDispatch members with missing or wrong arguments.
  EXPECT_EQ(HrText(dispatch->GetTypeInfoCount(nullptr)), HrText(E_POINTER))
      << who + ": GetTypeInfoCount without result";
  ComPtr<ITypeInfo> type;
  // Index 1 must be refused. A dispatch offers at most type index 0.
  EXPECT_EQ(HrText(dispatch->GetTypeInfo(1, 0, type.Out())), HrText(DISP_E_BADINDEX))
      << who + ": GetTypeInfo of a second type";
  EXPECT_TRUE(!type) << who + ": no type for a bad index";
  EXPECT_EQ(HrText(dispatch->GetTypeInfo(0, 0, nullptr)), HrText(E_POINTER))
      << who + ": GetTypeInfo without result";
  // A writable array, because GetIDsOfNames takes non-const name pointers.
  OLECHAR member[] = L"Value";
  LPOLESTR names[] = {member};
  DISPID id = 0;
  // Names may be asked only for IID_NULL.
  EXPECT_EQ(HrText(dispatch->GetIDsOfNames(IID_IUnknown, names, 1, 0, &id)),
            HrText(DISP_E_UNKNOWNINTERFACE))
      << who + ": GetIDsOfNames of another interface";
  // For these three only a failure is demanded, not a particular HRESULT.
  EXPECT_TRUE(FAILED(dispatch->GetIDsOfNames(IID_NULL, nullptr, 1, 0, &id)))
      << who + ": GetIDsOfNames without names fails";
  EXPECT_TRUE(FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, nullptr)))
      << who + ": GetIDsOfNames without a place for the identifiers fails";
  LPOLESTR no_name[] = {nullptr};
  EXPECT_TRUE(FAILED(dispatch->GetIDsOfNames(IID_NULL, no_name, 1, 0, &id)))
      << who + ": GetIDsOfNames of a null name fails";
}

TEST(ServerUnderAbuse, DispatchCallsWithWrongArgumentsFailCleanly) {
  auto info = Create<IKernelInformation>(kKernelInformationProgId).As<IDispatch>();
  auto model = Create<IDDDataModel>(kDataModelProgId).As<IDispatch>();
  EXPECT_TRUE(info && model) << "both classes offer IDispatch";
  // Each object is checked only when it was obtained, and the expectation above reports when it
  // was not.
  if (info) AbuseDispatch(info, "KernelInformation");
  if (model) AbuseDispatch(model, "DDDataModel");
}

// ---- current values of wrong types -------------------------------------------------

// A host whose kernel hands out one variable, whose current value is
// whatever VARIANT the test puts there; everything else it refuses.
class OddValueVariable : public IHostVariableDef {
 public:
  // Hands out the same IHostVariableDef pointer for all three interfaces it answers, with one
  // reference each.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != __uuidof(IHostDefinition) &&
        riid != __uuidof(IHostVariableDef)) {
      return E_NOINTERFACE;
    }
    *ppv = static_cast<IHostVariableDef*>(this);
    AddRef();
    return S_OK;
  }
  // Never frees anything. The object lives on the test's stack and refs is read after the server
  // is done with it.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  // Hands out the test's current value as a new VARIANT the caller owns and counts each read.
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* out) override {
    ++reads;
    VariantInit(out);
    *out = value;  // a shallow copy: the caller's VariantClear must not free ours
    // The copied BSTR is replaced by a fresh copy, so the caller's VariantClear frees only its
    // own.
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
      out->bstrVal = SysAllocStringLen(value.bstrVal, SysStringLen(value.bstrVal));
    }
    if ((value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH) && value.punkVal != nullptr) {
      // The caller's release of the handed-out interface balances this AddRef, leaving the test's
      // object at its count.
      value.punkVal->AddRef();
    }
    // The copied array pointer is replaced by a copy of the array. By-reference values are not
    // copied, and clearing a VT_BYREF VARIANT frees nothing.
    if (value.vt == (VT_ARRAY | VT_I4)) SafeArrayCopy(value.parray, &out->parray);
    return S_OK;
  }
// Expands to an override that answers E_NOTIMPL. It is used for both test classes and undefined
// after the kernel's members.
#define GNX_REFUSED(member, ...) \
  HRESULT STDMETHODCALLTYPE member(__VA_ARGS__) override { return E_NOTIMPL; }
  // Every member besides the IUnknown ones and get_Value is refused.
  GNX_REFUSED(get_Ref, IHostItemRef**)
  GNX_REFUSED(putref_Ref, IHostItemRef*)
  GNX_REFUSED(get_Item, IHostItemHandle**)
  GNX_REFUSED(get_Label, BSTR*)
  GNX_REFUSED(put_Label, BSTR)
  GNX_REFUSED(get_Help, BSTR*)
  GNX_REFUSED(put_Help, BSTR)
  GNX_REFUSED(get_Class, IHostFlagSet**)
  GNX_REFUSED(SetHandling, LONG, VARIANT_BOOL)
  GNX_REFUSED(Handling, LONG, VARIANT_BOOL*)
  GNX_REFUSED(get_Type, IHostVarType**)
  GNX_REFUSED(putref_Type, IHostVarType*)
  GNX_REFUSED(get_Validity, VARIANT_BOOL*)
  GNX_REFUSED(put_Validity, VARIANT_BOOL)
  GNX_REFUSED(get_ConstantUnit, BSTR*)
  GNX_REFUSED(put_ConstantUnit, BSTR)
  GNX_REFUSED(put_Value, VARIANT)
  GNX_REFUSED(get_PreEditActions, IHostActionList**)
  GNX_REFUSED(putref_PreEditActions, IHostActionList*)
  GNX_REFUSED(get_PostEditActions, IHostActionList**)
  GNX_REFUSED(putref_PostEditActions, IHostActionList*)
  GNX_REFUSED(get_PreReadActions, IHostActionList**)
  GNX_REFUSED(putref_PreReadActions, IHostActionList*)
  GNX_REFUSED(get_PostReadActions, IHostActionList**)
  GNX_REFUSED(putref_PostReadActions, IHostActionList*)
  GNX_REFUSED(get_PostWriteActions, IHostActionList**)
  GNX_REFUSED(putref_PostWriteActions, IHostActionList*)

  VARIANT value{};
  // Starts at 1 for the test's own reference, which is the value expected at the end.
  ULONG refs = 1;
  // Reset before each row, so exactly one read per row can be checked.
  int reads = 0;
};

class OddValueKernel : public ::IKernel {
 public:
  // Borrows the variable. The kernel does not own it.
  explicit OddValueKernel(OddValueVariable& variable) : variable_(variable) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != __uuidof(::IKernel)) return E_NOINTERFACE;
    *ppv = static_cast<::IKernel*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  // Ignores which item is asked for and always hands out the one variable with a new reference.
  // The final checks show the server releases each one.
  HRESULT STDMETHODCALLTYPE GetVariable(IHostItemRef*, IHostVariableDef** def) override {
    variable_.AddRef();
    *def = &variable_;
    return S_OK;
  }
  GNX_REFUSED(GetArray, IHostItemRef*, IHostArrayDef**)
  GNX_REFUSED(GetCollection, IHostItemRef*, IHostCollectionDef**)
  GNX_REFUSED(GetMethod, IHostItemRef*, IHostMethodDef**)
  GNX_REFUSED(ResolveArrayElement, IHostArrayDef*, LONG, IHostItemHandle**)
  GNX_REFUSED(ResolveMember, IHostCollectionDef*, BSTR, IHostItemHandle**)
#undef GNX_REFUSED
  ULONG refs = 1;

 private:
  // A reference, so the variable must outlive the kernel. Both live on the test's stack.
  OddValueVariable& variable_;
};

// Shows the kind and the text of a value. Integer 42 gives "integer 42", and a value neither
// integer nor real gives "text " followed by its text.
std::string Shown(const host::VarValue& v) {
  return std::string(v.IsInteger() ? "integer " : v.IsReal() ? "real " : "text ") + v.AsText();
}

// A current value of every wrong VARIANT type, in both directions of
// IHostVariableDef::Value, the one member taking a VARIANT: set into the host
// library's variable, and read by the server from a host's variable (the
// validity of parProcessConditionSolid depends on parMediaType). What is not
// a number or a text is refused with DISP_E_TYPEMISMATCH (the host's value
// stays as it was; the server's call fails with that error); numbers in other
// forms, by reference included, are taken as what they hold.
TEST(ServerUnderAbuse, CurrentValuesOfWrongTypesAreRefusedInBothDirections) {
  // The pair supplies a host-library variable to write into and a model to read through.
  HostPair pair(Create<IDDDataModel>(kDataModelProgId));
  auto variable = pair.viaCom.NewVariable("abused");
  // The COM adapter of that variable, whose put_Value is the first direction.
  auto def = com::ToCom(variable);
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(pair.viaCom.componentModel));
  // The kernel hands this object to the server, so each row's VARIANT reaches the server through
  // get_Value.
  OddValueVariable odd;
  OddValueKernel kernel(odd);
  Counted counted;
  // A real dispatch object that has no value of its own.
  auto dispatch = Create<IKernelInformation>(kKernelInformationProgId).As<IDispatch>();
  // A two-element vector of VT_I4, shared by the array rows.
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
  LONG by_ref = 5;
  BSTR text = com::NewBstr("12.5");
  VARIANT inner;
  VariantInit(&inner);
  inner.vt = VT_I4;
  // The VARIANT a VT_BYREF | VT_VARIANT row points at. It is expected back as integer 9.
  inner.lVal = 9;

  struct Row {
    const char* what;
    VARTYPE vt;
    std::function<void(VARIANT&)> fill;
    const char* accepted;  // the value as read back, or null: refused
  };
  // Ten rows are refused and five accepted. VT_CY stores ten-thousandths, so 25000 reads back as
  // real 2.5.
  const Row rows[] = {
      {"VT_NULL", VT_NULL, [](VARIANT&) {}, nullptr},
      {"VT_ERROR", VT_ERROR, [](VARIANT& v) { v.scode = DISP_E_PARAMNOTFOUND; }, nullptr},
      {"a null VT_DISPATCH", VT_DISPATCH, [](VARIANT& v) { v.pdispVal = nullptr; }, nullptr},
      {"a VT_DISPATCH without a value", VT_DISPATCH,
       [&](VARIANT& v) { v.pdispVal = dispatch.Get(); }, nullptr},
      {"a null VT_UNKNOWN", VT_UNKNOWN, [](VARIANT& v) { v.punkVal = nullptr; }, nullptr},
      {"a VT_UNKNOWN", VT_UNKNOWN, [&](VARIANT& v) { v.punkVal = &counted; }, nullptr},
      {"an array of VT_I4", VT_ARRAY | VT_I4, [&](VARIANT& v) { v.parray = array; }, nullptr},
      {"a bare VT_VARIANT", VT_VARIANT, [](VARIANT&) {}, nullptr},
      {"an unknown type", 0x0FFF, [](VARIANT&) {}, nullptr},
      {"a null VT_BYREF | VT_I4", VT_BYREF | VT_I4, [](VARIANT& v) { v.plVal = nullptr; }, nullptr},
      {"VT_BYREF | VT_I4", VT_BYREF | VT_I4, [&](VARIANT& v) { v.plVal = &by_ref; }, "integer 5"},
      {"VT_BYREF | VT_BSTR", VT_BYREF | VT_BSTR, [&](VARIANT& v) { v.pbstrVal = &text; },
       "text 12.5"},
      {"VT_BYREF | VT_VARIANT", VT_BYREF | VT_VARIANT, [&](VARIANT& v) { v.pvarVal = &inner; },
       "integer 9"},
      {"a null VT_BSTR", VT_BSTR, [](VARIANT& v) { v.bstrVal = nullptr; }, "text "},
      {"VT_CY", VT_CY, [](VARIANT& v) { v.cyVal.int64 = 25000; }, "real 2.5"},
  };
  for (const auto& r : rows) {
    // Never cleared. Its pointers belong to the test's objects, which are freed only at the end.
    VARIANT v;
    VariantInit(&v);
    v.vt = r.vt;
    r.fill(v);
    const std::string what = std::string("a current value of ") + r.what;

    // Reset to 42 before each row, so a refused write can be seen leaving the value alone.
    variable->SetValue(host::VarValue(std::int64_t{42}));
    SetErrorInfo(0, nullptr);
    const Failure set = TakeFailure(def->put_Value(v));
    if (r.accepted == nullptr) {
      EXPECT_EQ(HrText(set.hr), HrText(DISP_E_TYPEMISMATCH))
          << what + ": refused by the host library";
      EXPECT_TRUE(!set.description.empty()) << what + ": the refusal says why";
      EXPECT_EQ(Shown(variable->Value()), std::string("integer 42")) << what + ": the value stays";
    } else {
      EXPECT_EQ(HrText(set.hr), HrText(S_OK)) << what + ": accepted by the host library";
      EXPECT_EQ(Shown(variable->Value()), std::string(r.accepted)) << what + ": the value taken";
    }

    // Shallow. get_Value copies strings, interfaces and arrays per read.
    odd.value = v;
    odd.reads = 0;
    BSTR name = com::NewBstr("parProcessConditionSolid");
    // The host-library variable passed as Obj. The server's answer about it depends on the odd
    // variable read through the kernel.
    auto slot = com::ToCom(pair.viaCom.NewVariable("parProcessConditionSolid"));
    IHostVariableDef* obj = slot.Get();
    // Obj is passed by reference, so the server may replace it. The call is given its own
    // reference, and whatever Obj holds afterwards is released below.
    obj->AddRef();
    VARIANT_BOOL valid = VARIANT_TRUE;
    SetErrorInfo(0, nullptr);
    const Failure read =
        TakeFailure(pair.model->ComputeVarValidity(&kernel, cm, &name, &obj, &valid));
    SysFreeString(name);
    if (obj != nullptr) obj->Release();
    // Exactly one read per row: the server read the value once.
    EXPECT_EQ(odd.reads, 1) << what + ": the server read it";
    if (r.accepted == nullptr) {
      // The server answers a refused value with the same HRESULT and its own error object.
      EXPECT_EQ(HrText(read.hr), HrText(DISP_E_TYPEMISMATCH)) << what + ": refused by the server";
      EXPECT_TRUE(read.guid == __uuidof(IDDDataModel)) << what + ": the server's error object";
    } else {
      // Accepted values need not succeed here. Either the call succeeds, or the failure carries a
      // description.
      EXPECT_TRUE(SUCCEEDED(read.hr) || !read.description.empty())
          << what + ": the server takes it or says why (" + HrText(read.hr) + ")";
    }
  }
  // After fifteen rows in both directions, the counts must be back at the test's own single
  // references.
  EXPECT_EQ(counted.refs, 1UL) << "an object passed as value is neither kept nor released";
  EXPECT_EQ(odd.refs, 1UL) << "the host's variable is released by the server";
  EXPECT_EQ(kernel.refs, 1UL) << "the host's kernel is released by the server";
  EXPECT_EQ(by_ref, 5L) << "a value passed by reference is left unchanged";
  // The array and string are freed only after all rows, because rows shared them.
  SafeArrayDestroy(array);
  SysFreeString(text);
}

}  // namespace
}  // namespace gnx::wintest
