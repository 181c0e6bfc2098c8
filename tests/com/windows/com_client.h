// What the Windows tests use to talk to the server as a host would.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "GNX5D_4A_0501.h"
#include "com/marshal.h"
#include "refhost/ref_host.h"
#include "views/describe_json.h"

namespace gnx::wintest {

using com::ComPtr;

inline constexpr const wchar_t* kServerFile = L"GNX5D_4A_0501.dll";
inline constexpr const wchar_t* kKernelInformationProgId = L"GNX5D_4A_0501.KernelInformation";
inline constexpr const wchar_t* kDataModelProgId = L"GNX5D_4A_0501.DDDataModel";

// "0x80004003".
std::string HrText(HRESULT hr);

// Creates a class of the server by ProgID (CLSIDFromProgID, then
// CoCreateInstance) or by CLSID; throws a host error on failure.
template <class I>
ComPtr<I> Create(const wchar_t* progid) {
  CLSID clsid{};
  com::Check(CLSIDFromProgID(progid, &clsid), nullptr, __uuidof(I));
  ComPtr<I> obj;
  com::Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(I),
                              reinterpret_cast<void**>(obj.Out())),
             nullptr, __uuidof(I));
  return obj;
}
template <class I>
ComPtr<I> Create(REFCLSID clsid) {
  ComPtr<I> obj;
  com::Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(I),
                              reinterpret_cast<void**>(obj.Out())),
             nullptr, __uuidof(I));
  return obj;
}
// A new data model of the registered server.
inline ComPtr<IDDDataModel> NewModel() { return Create<IDDDataModel>(kDataModelProgId); }

// The server's entry points as the tests call them through GetProcAddress.
using CanUnload = HRESULT(STDAPICALLTYPE*)();
using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// The failure of the last call: its HRESULT and the description of the
// thread's error object (empty when there is none).
struct Failure {
  HRESULT hr;
  std::string description;
  GUID guid;
  std::string source;
};
Failure TakeFailure(HRESULT hr);

// The full path of the loaded server, or empty when it is not loaded.
std::wstring LoadedServerPath();

// Sends the requests of the descriptions through the COM server. Checks on
// the way what every Compute operation promises: Name comes back unchanged,
// and the result is the object stored back into Obj.
class ComDataModelPort : public tools::DataModelPort {
 public:
  // `var_type` sends variable attribute requests as ComputeVarType.
  explicit ComDataModelPort(ComPtr<IDDDataModel> model, bool var_type = false)
      : model_(std::move(model)), varType_(var_type) {}

  void ComputeVarAttrs(refhost::RefHost& host, const std::string& name,
                       host::Ptr<host::VariableDef>& obj) override;
  bool ComputeVarValidity(refhost::RefHost& host, const std::string& name,
                          host::Ptr<host::VariableDef>& obj) override;
  void ComputeCmdAttrs(refhost::RefHost& host, const std::string& name,
                       host::Ptr<host::CommandDef>& obj) override;
  void ComputeMenuAttrs(refhost::RefHost& host, const std::string& name,
                        host::Ptr<host::MenuDef>& obj) override;
  void ComputeCollectionAttrs(refhost::RefHost& host, const std::string& name,
                              host::Ptr<host::CollectionDef>& obj) override;
  void ComputeArrayAttrs(refhost::RefHost& host, const std::string& name,
                         host::Ptr<host::ArrayDef>& obj) override;
  void ComputeUnitSpecifier(refhost::RefHost& host, const std::string& name,
                            host::Ptr<host::UnitRelation>& obj) override;
  void ComputeRefreshSpecifier(refhost::RefHost& host, const std::string& name,
                               host::Ptr<host::RefreshRelation>& obj) override;
  void ComputeMethodAttrs(refhost::RefHost& host, const std::string& name,
                          host::Ptr<host::MethodDef>& obj) override;
  bool ComputeMethodValidity(refhost::RefHost& host, const std::string& name,
                             host::Ptr<host::MethodDef>& obj) override;

  // Broken promises seen so far.
  std::vector<std::string> anomalies;

 private:
  template <class R, class I, class H>
  R Compute(refhost::RefHost& host,
            HRESULT (STDMETHODCALLTYPE IDDDataModel::*op)(::IKernel*, ::IComponentModel*, BSTR*,
                                                          I**, R*),
            const std::string& name, std::shared_ptr<H>& obj);

  ComPtr<IDDDataModel> model_;
  bool varType_;
};

// The identity as KernelInformation gives it through COM, in the keys of
// ddhost's `info` (icons: the resource and the geometry of the picture and
// its icon resource in the loaded server).
tools::Json DescribeInfoThroughCom(IKernelInformation* info);

// The eight Init operations through COM, in the reference host's order.
void RegisterThroughCom(IDDDataModel* model, refhost::RefHost& host);

}  // namespace gnx::wintest
