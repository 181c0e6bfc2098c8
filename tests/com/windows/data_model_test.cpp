// DDDataModel through COM: every member, for every registered name and for
// names outside the registries, against the portable build: the same
// definitions (the JSON of ddhost), the same host calls in the same order.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/com/windows/com_client.h"
#include "tests/com/windows/host_pair.h"
#include "tests/com/windows/test_context.h"
#include "views/describe_json.h"

namespace gnx::wintest {
namespace {

using tools::Json;
using Describer = Json (*)(refhost::RefHost&, tools::DataModelPort&, const std::string&);

// The key serves twice: it lists the registered names through RegisteredNames and it indexes
// ddhost's JSON in the ddhost test.
struct Kind {
  const char* key;  // of DescribeRegistry
  Describer describe;
};

// The casts fix every entry to the Describer signature. The variable entry must stay first,
// because the ComputeVarType test uses kKinds[0].
const Kind kKinds[] = {
    {"variable", static_cast<Describer>(tools::DescribeVariable)},
    {"command", static_cast<Describer>(tools::DescribeCommand)},
    {"menu", static_cast<Describer>(tools::DescribeMenu)},
    {"method", static_cast<Describer>(tools::DescribeMethod)},
    {"relation", static_cast<Describer>(tools::DescribeRelation)},
    {"array", static_cast<Describer>(tools::DescribeArray)},
    {"collection", static_cast<Describer>(tools::DescribeCollection)},
};

// Embedded NULs become the two characters \0 so that names with them stay readable in messages.
// For example, "x" followed by a NUL shows as 'x\0'.
std::string Shown(const std::string& name) {
  std::string out;
  for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return "'" + out + "'";
}

// Describes `name` in both hosts and compares definitions and traces.
void Compare(HostPair& pair, ComDataModelPort& port, const Kind& kind, const std::string& name) {
  // Clearing first makes the trace comparison cover only the host calls for this one name.
  pair.ClearTraces();
  // The portable host is answered in-process by LocalDataModel, while viaCom goes through the COM
  // port with the same describer.
  const Json expected = kind.describe(pair.portable, tools::LocalDataModel(), name);
  const Json actual = kind.describe(pair.viaCom, port, name);
  const std::string what = std::string(kind.key) + " " + Shown(name);
  if (actual != expected) {
    // Each side is cut to 300 characters so that large definitions keep the message readable.
    ADD_FAILURE() << what + ": through COM " + actual.dump().substr(0, 300) + " but " +
                         expected.dump().substr(0, 300);
  }
  ExpectSameTrace(pair.portable, pair.viaCom, what);
}

TEST(DataModelThroughCom, RegistrationThroughComMatchesThePortableBuild) {
  refhost::RefHostOptions options;
  options.registerItems = false;
  // Both hosts start unregistered so that items come only from the explicit calls below:
  // RegisterItems for one and the Init members through COM for the other.
  refhost::RefHost portable(options);
  refhost::RefHost via_com(options);
  UsingFactory use(via_com.factory);
  // The model is created by CLSID to exercise the CLSID overload of Create; the other tests go
  // through the ProgID.
  auto model = Create<IDDDataModel>(__uuidof(::DDDataModel));  // by CLSID
  portable.RegisterItems();
  RegisterThroughCom(model, via_com);
  ExpectSameTrace(portable, via_com, "the eight Init operations");
  EXPECT_TRUE(tools::DescribeRegistry(via_com) == tools::DescribeRegistry(portable))
      << "the same names, kinds and order";
  EXPECT_EQ(via_com.items->Count(), portable.items->Count()) << "registered items";
  // This guards against both sides registering nothing and still comparing equal.
  EXPECT_TRUE(via_com.items->Count() > 0) << "items were registered";
  // Each list entry becomes [name, kind]. Entries that are not RefItemRef, or that lack a field,
  // become "?" or -1 so that they still count in the comparison.
  const auto list = [](const refhost::RefActionList& l) {
    Json out = Json::array();
    for (const auto& r : l.items) {
      const auto* ref = dynamic_cast<const refhost::RefItemRef*>(r.get());
      out.push_back({ref && ref->name ? *ref->name : "?", ref && ref->kind ? *ref->kind : -1});
    }
    return out;
  };
  EXPECT_TRUE(list(*via_com.commandList) == list(*portable.commandList)) << "CommandList";
  EXPECT_TRUE(list(*via_com.relationList) == list(*portable.relationList)) << "RelationList";

  // InitEditDisplays registers nothing; every Init registers again.
  const auto before = via_com.items->Count();
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(via_com.componentModel));
  auto commands = com::ToCom(host::Ptr<host::ActionList>(via_com.commandList));
  auto relations = com::ToCom(host::Ptr<host::ActionList>(via_com.relationList));
  // This calls InitEditDisplays a second time, after RegisterThroughCom has already run it once.
  EXPECT_TRUE(SUCCEEDED(model->InitEditDisplays(cm, commands, relations))) << "InitEditDisplays";
  EXPECT_EQ(via_com.items->Count(), before) << "InitEditDisplays leaves the items alone";
}

// Anomalies pile up over every kind and name and are reported once at the end.
TEST(DataModelThroughCom, EveryRegisteredItemThroughComMatchesThePortableBuild) {
  HostPair pair(NewModel());
  ComDataModelPort port(pair.model);
  for (const auto& kind : kKinds) {
    for (const auto& name : RegisteredNames(pair.portable, kind.key))
      Compare(pair, port, kind, name);
  }
  for (const auto& a : port.anomalies) ADD_FAILURE() << a;
}

TEST(DataModelThroughCom, NamesOutsideTheRegistriesComeBackUntouched) {
  HostPair pair(NewModel());
  ComDataModelPort port(pair.model);
  for (const auto& kind : kKinds) {
    for (const auto& name : UnregisteredNames()) {
      Compare(pair, port, kind, name);
      // A name of another kind is outside this kind's registry.
      Compare(pair, port, kind, std::string(kind.key) == "variable" ? "root_menu" : "tag");
    }
  }
  for (const auto& a : port.anomalies) ADD_FAILURE() << a;
}

TEST(DataModelThroughCom, ComputeVarTypeFillsWhatComputeVarAttrsFills) {
  HostPair pair(NewModel());
  // The flag true sends every variable attribute request as ComputeVarType, while the portable
  // side keeps its usual path.
  ComDataModelPort as_type(pair.model, true);
  for (const auto& name : RegisteredNames(pair.portable, "variable")) {
    Compare(pair, as_type, kKinds[0], name);
  }
  // ISONLINE is compared as well, beyond the variable registry's names.
  Compare(pair, as_type, kKinds[0], "ISONLINE");
  for (const auto& a : as_type.anomalies) ADD_FAILURE() << a;
}

// ComputeEditDisplayAttrs and ComputeWriteAsOneSpecifier hand back the
// object passed, for any name, without a host call.
TEST(DataModelThroughCom, EditDisplaysAndWriteAsOneReturnTheObjectPassed) {
  HostPair pair(NewModel());
  auto kernel = com::ToCom(host::Ptr<host::IKernel>(pair.viaCom.kernel));
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(pair.viaCom.componentModel));
  using Op = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(::IKernel*, ::IComponentModel*, BSTR*,
                                                         IUnknown**, IUnknown**);
  for (Op op :
       {&IDDDataModel::ComputeEditDisplayAttrs, &IDDDataModel::ComputeWriteAsOneSpecifier}) {
    // The empty string is included, so the identity check also covers a zero-length Name.
    for (const std::string name : {"tag", "root_menu", "ISONLINE", ""}) {
      pair.ClearTraces();
      auto passed = com::ToCom(host::Ptr<host::Object>(pair.viaCom.NewVariable("tag")));
      IUnknown* slot = passed.Get();
      // The extra reference belongs to the in/out slot, and whatever comes back in it is released
      // below. `passed` keeps its own reference.
      slot->AddRef();
      ComPtr<IUnknown> result;
      BSTR bname = com::NewBstr(name);
      EXPECT_TRUE(SUCCEEDED((pair.model.Get()->*op)(kernel, cm, &bname, &slot, result.Out())))
          << "succeeds for " + Shown(name);
      SysFreeString(bname);
      // The in/out slot and the result must both be the very pointer that was passed.
      EXPECT_TRUE(slot == passed.Get() && result.Get() == passed.Get())
          << "the same object comes back for " + Shown(name);
      if (slot != nullptr) slot->Release();
      EXPECT_EQ(pair.viaCom.trace->Entries().size(), std::size_t{0})
          << "no host call for " + Shown(name);
    }
  }
}

TEST(DataModelThroughCom, CompilerAttributesAreAFreshEmptyCollectionEachTime) {
  HostPair pair(NewModel());
  ComPtr<IHostCollection> first;
  ComPtr<IHostCollection> second;
  EXPECT_TRUE(SUCCEEDED(pair.model->GetCompilerAttrs(first.Out()))) << "GetCompilerAttrs";
  EXPECT_TRUE(SUCCEEDED(pair.model->GetCompilerAttrs(second.Out()))) << "GetCompilerAttrs again";
  EXPECT_TRUE(first && second && first.Get() != second.Get()) << "two different collections";
  // The portable host makes the same two calls so that both traces show two GetCompilerAttrs
  // requests.
  pair.portable.dataModel->GetCompilerAttrs();
  pair.portable.dataModel->GetCompilerAttrs();
  ExpectSameTrace(pair.portable, pair.viaCom, "GetCompilerAttrs");
  for (IHostCollection* c : {first.Get(), second.Get()}) {
    // The count starts at -1, so a null collection fails the check instead of reading as empty.
    LONG count = -1;
    if (c != nullptr) c->get_Count(&count);
    EXPECT_EQ(count, 0L) << "no entries";
  }
}

// Kernel values are flattened to name=value; in the kernel's iteration order. Equal strings
// therefore mean the same values in the same order.
std::string Values(const refhost::RefHost& host) {
  std::string out;
  for (const auto& [name, value] : host.kernel->Values()) {
    out += name + "=" + refhost::Traced::Fmt(value) + ";";
  }
  return out;
}

}  // namespace

// Every registered method and every outside name runs twice, with InAbort false and then true.
// Each run compares the outcome, the built-in calls, the host trace and the kernel values
// afterwards.
void CompareMethodRuns(HostPair& pair, const std::string& what) {
  auto names = RegisteredNames(pair.portable, "method");
  EXPECT_TRUE(!names.empty()) << "methods are registered";
  for (const auto& n : UnregisteredNames()) names.push_back(n);
  for (const auto& name : names) {
    for (bool in_abort : {false, true}) {
      // Built-ins of the reference host for both: every send succeeds and
      // every prompt is acknowledged.
      refhost::MethodSession expected(pair.portable);
      refhost::MethodSession actual(pair.viaCom);
      pair.ClearTraces();
      const std::string label = what + " " + Shown(name) + (in_abort ? " (in abort)" : "");
      EXPECT_EQ(RunThroughCom(pair.model, pair.viaCom, name, in_abort),
                RunPortable(pair.portable, name, in_abort))
          << label + " outcome";
      EXPECT_TRUE(BuiltinCalls(actual) == BuiltinCalls(expected))
          << label + ": the same built-in calls";
      ExpectSameTrace(pair.portable, pair.viaCom, label);
      EXPECT_EQ(Values(pair.viaCom), Values(pair.portable)) << label + " values afterwards";
    }
  }
}

namespace {

TEST(DataModelThroughCom, EveryMethodRunsThroughComAsInThePortableBuild) {
  HostPair pair(NewModel());
  CompareMethodRuns(pair, "method");
}

// The answers through COM are those `ddhost --json describe` of the portable
// build gives (the identity apart from ServerPath, which names this server's
// directory).
TEST(DataModelThroughCom, AnswersThroughComAreThoseOfDdhost) {
  // The missing file is reported as a failure and then the test returns, instead of opening an
  // empty path.
  EXPECT_TRUE(!Context().expectFile.empty()) << "--expect names the JSON of ddhost --json describe";
  if (Context().expectFile.empty()) return;
  std::ifstream in(Context().expectFile, std::ios::binary);
  EXPECT_TRUE(in.good()) << "reading " + Context().expectFile;
  if (!in) return;
  // Json::parse throws on malformed input, which fails the test.
  const Json expected = Json::parse(in);
  HostPair pair(NewModel());
  ComDataModelPort port(pair.model);
  Json actual = tools::DescribeAll(pair.viaCom, port, com::Utf8(RegisteredServerPath()));
  Json info_expected = expected["info"];
  Json info_actual = DescribeInfoThroughCom(Create<IKernelInformation>(kKernelInformationProgId));
  // ServerPath is removed from both sides, because the registered server's directory differs from
  // the portable build's.
  info_expected.erase("ServerPath");
  info_actual.erase("ServerPath");
  if (info_actual != info_expected) {
    ADD_FAILURE() << "info through COM " + info_actual.dump() + " but " + info_expected.dump();
  }
  for (const auto& kind : kKinds) {
    const Json& want = expected[kind.key];
    const Json& got = actual[kind.key];
    // The loop below walks only the expected items, so this size check is what catches extra items
    // through COM.
    EXPECT_EQ(got.size(), want.size()) << std::string(kind.key) + " items";
    for (const auto& [name, item] : want.items()) {
      if (!got.contains(name) || got[name] != item) {
        ADD_FAILURE() << (std::string(kind.key) + " " + name + " differs from ddhost: " +
                          (got.contains(name) ? got[name].dump().substr(0, 300) : "absent"));
      }
    }
  }
  for (const auto& a : port.anomalies) ADD_FAILURE() << a;
}

}  // namespace
}  // namespace gnx::wintest
