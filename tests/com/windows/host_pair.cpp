/*
 * Sets up two reference hosts with the same settings and builders, plus helpers that compare what
 * they do. portable registers its items directly, and viaCom registers them through the data model
 * under test. While the pair lives, viaCom's factory is the one HostLibrary uses, so host objects
 * created on the COM side land in viaCom's trace. The helpers turn traces and built-in records
 * into text lines and compare them, read names from the registry, and run method bodies directly
 * or through COM, reducing the outcome to "ok" or an HRESULT text.
 */
#include "tests/com/windows/host_pair.h"

#include <gtest/gtest.h>

#include "views/describe_json.h"

namespace gnx::wintest {

namespace {
refhost::RefHostOptions Options(common::DataModelSettings settings,
                                const common::BuilderSet* builders) {
  refhost::RefHostOptions o;
  o.settings = settings;
  o.builders = builders;
  // Automatic registration is off so the constructor can register each host its own way.
  o.registerItems = false;
  return o;
}
}  // namespace

HostPair::HostPair(ComPtr<IDDDataModel> m, common::DataModelSettings settings,
                   const common::BuilderSet* builders)
    : portable(Options(settings, builders)),
      viaCom(Options(settings, builders)),
      model(std::move(m)),
      using_(viaCom.factory) {
  portable.RegisterItems();
  RegisterThroughCom(model, viaCom);
  // Registration calls are cleared so that later traces start with the calls under test.
  ClearTraces();
}

std::vector<std::string> TraceLines(const refhost::RefHost& host) {
  std::vector<std::string> lines;
  for (const auto& e : host.trace->Entries()) lines.push_back(e.ToString());
  return lines;
}

void ExpectSameTrace(const refhost::RefHost& expected, const refhost::RefHost& actual,
                     const std::string& what) {
  const auto a = TraceLines(expected);
  const auto b = TraceLines(actual);
  // The shorter trace is padded with "<end>", and only the first difference is reported.
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string x = i < a.size() ? a[i] : "<end>";
    const std::string y = i < b.size() ? b[i] : "<end>";
    if (x != y) {
      ADD_FAILURE() << what + ": host call " + std::to_string(i + 1) + " is " + y +
                           " through COM, " + x + " in the portable build";
      return;
    }
  }
}

std::vector<std::string> BuiltinCalls(const refhost::MethodSession& session) {
  std::vector<std::string> calls;
  for (const auto& call : session.Record().calls) calls.push_back(refhost::CallText(call));
  return calls;
}

std::vector<std::string> RegisteredNames(refhost::RefHost& host, const std::string& key) {
  std::vector<std::string> names;
  const tools::Json registry = tools::DescribeRegistry(host);
  for (const auto& n : registry[key]) {
    // A registry entry is either an object whose "name" field is taken, or a plain string.
    names.push_back(n.is_object() ? n["name"].get<std::string>() : n.get<std::string>());
  }
  return names;
}

// The outcome of a method run: "ok" or the failure's number and text.
std::string RunPortable(refhost::RefHost& host, const std::string& name, bool in_abort) {
  host::Ptr<host::Object> obj = host.NewMethod(name);
  try {
    host.dataModel->ExecuteMethodBody(host.kernel, host.componentModel, name, obj, in_abort);
    return "ok";
  } catch (const host::HostError& e) {
    return HrText(com::HresultOf(e.Number())) + " " + e.Text();
  }
}

std::string RunThroughCom(IDDDataModel* model, refhost::RefHost& host, const std::string& name,
                          bool in_abort) {
  auto kernel = com::ToCom(host::Ptr<host::IKernel>(host.kernel));
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(host.componentModel));
  // The object is passed by address as a raw pointer; whatever it holds after the call is released
  // below.
  IUnknown* obj = com::ToCom(host::Ptr<host::Object>(host.NewMethod(name))).Detach();
  BSTR bname = com::NewBstr(name);
  VARIANT_BOOL abort = com::ComBool(in_abort);
  const HRESULT hr = model->ExecuteMethodBody(kernel, cm, &bname, &obj, &abort);
  SysFreeString(bname);
  if (obj != nullptr) obj->Release();
  if (SUCCEEDED(hr)) return "ok";
  // TakeFailure supplies the description that goes with a failed HRESULT.
  return HrText(hr) + " " + TakeFailure(hr).description;
}

const std::vector<std::string>& UnregisteredNames() {
  static const std::vector<std::string> names = {
      "ISONLINE", "", "tag ", " tag", std::string("tag\0x", 5), "T\xC3\xA4g", "no_such_item"};
  return names;
}

}  // namespace gnx::wintest
