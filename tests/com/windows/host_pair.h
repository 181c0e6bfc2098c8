// Two reference hosts side by side: one whose requests go to the portable
// data model in this process, one whose requests go through the COM server.
// Both start alike, so the same requests must leave the same definitions and
// the same call traces in both.
#pragma once

#include <string>
#include <vector>

#include "refhost/method_session.h"
#include "refhost/ref_host.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/host_library.h"

namespace gnx::wintest {

class HostPair {
 public:
  // Registers the items in both: in `portable` through its own data model,
  // in `viaCom` through `model`.
  // `builders` (null: the description's own) are those of both hosts' own
  // data models, which their kernels use; they must be those behind `model`.
  explicit HostPair(ComPtr<IDDDataModel> model, common::DataModelSettings settings = {},
                    const common::BuilderSet* builders = nullptr);

  refhost::RefHost portable;
  refhost::RefHost viaCom;
  ComPtr<IDDDataModel> model;

  void ClearTraces() {
    portable.trace->Clear();
    viaCom.trace->Clear();
  }

 private:
  UsingFactory using_;
};

// The trace as text lines.
std::vector<std::string> TraceLines(const refhost::RefHost& host);

// Records a failure naming the first difference of two traces.
void ExpectSameTrace(const refhost::RefHost& expected, const refhost::RefHost& actual,
                     const std::string& what);

// The registered names of a kind key of DescribeRegistry ("variable", ...).
std::vector<std::string> RegisteredNames(refhost::RefHost& host, const std::string& key);

// Runs every registered method (and names outside the registry), normally and
// as abort method, in both hosts and compares outcome, built-in calls, host
// calls and the values left behind.
void CompareMethodRuns(HostPair& pair, const std::string& what);

// One method run, in the portable build and through COM (with Obj a new
// MethodDef): "ok" or the failure's HRESULT and text.
std::string RunPortable(refhost::RefHost& host, const std::string& name, bool in_abort);
std::string RunThroughCom(IDDDataModel* model, refhost::RefHost& host, const std::string& name,
                          bool in_abort);

// The built-in calls a method session recorded, as "Fn(args) -> result".
std::vector<std::string> BuiltinCalls(const refhost::MethodSession& session);

// Names that no registry holds: case, blanks, an embedded NUL, non-ASCII.
const std::vector<std::string>& UnregisteredNames();

}  // namespace gnx::wintest
