/*
 * Gives the Windows tests the client side of the COM server: it formats HRESULTs, reads the
 * thread's error object after a failed call, finds the loaded server and drives IDDDataModel as a
 * host would. Every ComDataModelPort member goes through the one Compute template. Compute
 * converts the reference host's kernel, component model and definition to COM, calls the chosen
 * IDDDataModel member and converts Obj back. It records broken promises in `anomalies` before and
 * after com::Check turns a failed HRESULT into a thrown error. RegisterThroughCom runs the eight
 * Init members in a fixed order against one host's lists.
 */
#include "tests/com/windows/com_client.h"

#include <cstdio>

#include "com/module_path.h"

namespace gnx::wintest {

std::string HrText(HRESULT hr) {
  char text[16];
  // The value prints as 0x and eight uppercase hex digits; E_POINTER gives "0x80004003". That is
  // 10 characters plus the terminator, which fits in 16 bytes.
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

// The HRESULT is copied as given. GetErrorInfo hands over the thread's error object and clears it,
// so a second call finds none. Without an error object, or when a getter fails, the texts stay
// empty and the GUID stays GUID_NULL.
Failure TakeFailure(HRESULT hr) {
  Failure f{hr, {}, GUID_NULL, {}};
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Out()) == S_OK && info) {
    BSTR text = nullptr;
    if (SUCCEEDED(info->GetDescription(&text))) f.description = com::FromBstr(text);
    SysFreeString(text);
    // The pointer is reset because a failing GetSource might leave it untouched, and the
    // description would then be freed twice.
    text = nullptr;
    if (SUCCEEDED(info->GetSource(&text))) f.source = com::FromBstr(text);
    SysFreeString(text);
    // This is the interface the error was reported for; ExpectFailure compares it with
    // IDDDataModel.
    info->GetGUID(&f.guid);
  }
  return f;
}

std::wstring LoadedServerPath() {
  // GetModuleHandleW neither loads the DLL nor adds a reference, so this only reports whether the
  // server is already in the process.
  HMODULE module = GetModuleHandleW(kServerFile);
  return module == nullptr ? std::wstring() : com::ModulePath(module);
}

template <class R, class I, class H>
R ComDataModelPort::Compute(refhost::RefHost& host,
                            HRESULT (STDMETHODCALLTYPE IDDDataModel::*op)(::IKernel*,
                                                                          ::IComponentModel*, BSTR*,
                                                                          I**, R*),
                            const std::string& name, std::shared_ptr<H>& obj) {
  auto kernel = com::ToCom(host::Ptr<host::IKernel>(host.kernel));
  auto model = com::ToCom(host::Ptr<host::IComponentModel>(host.componentModel));
  // Detach moves our reference into the in/out slot. The server may keep it or replace it, and
  // Attach at the end takes over whatever reference is left there.
  I* slot = com::ToCom(obj).Detach();
  BSTR bname = com::NewBstr(name);
  // The sent pointer is kept so that a server which frees the string and substitutes an equal-text
  // copy is still caught.
  const BSTR sent = bname;
  com::OutValue<R> result;
  const HRESULT hr = (model_.Get()->*op)(kernel, model, &bname, &slot, result.Ptr());
  if (bname != sent || com::FromBstr(bname) != name)
    anomalies.push_back(name + ": Name was changed");
  // This frees whatever string the slot now holds, whether it is the original or the server's
  // replacement.
  SysFreeString(bname);
  auto back = ComPtr<I>::Attach(slot);
  // Obj is written back before com::Check so that the host sees what the server stored even when
  // the call failed, and so that nothing leaks if it throws.
  obj = com::FromCom(back.Get());
  com::Check(hr, model_, __uuidof(IDDDataModel));
  if constexpr (std::is_pointer_v<R>) {
    // The two pointers are compared raw after a cast to IUnknown*, with no QueryInterface. Callers
    // ignore pointer results, so only the anomaly matters.
    if (static_cast<IUnknown*>(result.Value()) != static_cast<IUnknown*>(back.Get())) {
      anomalies.push_back(name + ": the result is not the object stored back into Obj");
    }
    return nullptr;
  } else {
    // The VARIANT_BOOL goes back to the validity members for com::Bool.
    return result.Value();
  }
}

void ComDataModelPort::ComputeVarAttrs(refhost::RefHost& host, const std::string& name,
                                       host::Ptr<host::VariableDef>& obj) {
  // ComputeVarType has the same signature, so the flag only picks which member pointer Compute
  // calls.
  Compute(host, varType_ ? &IDDDataModel::ComputeVarType : &IDDDataModel::ComputeVarAttrs, name,
          obj);
}
bool ComDataModelPort::ComputeVarValidity(refhost::RefHost& host, const std::string& name,
                                          host::Ptr<host::VariableDef>& obj) {
  return com::Bool(Compute(host, &IDDDataModel::ComputeVarValidity, name, obj));
}
void ComDataModelPort::ComputeCmdAttrs(refhost::RefHost& host, const std::string& name,
                                       host::Ptr<host::CommandDef>& obj) {
  Compute(host, &IDDDataModel::ComputeCmdAttrs, name, obj);
}
void ComDataModelPort::ComputeMenuAttrs(refhost::RefHost& host, const std::string& name,
                                        host::Ptr<host::MenuDef>& obj) {
  Compute(host, &IDDDataModel::ComputeMenuAttrs, name, obj);
}
void ComDataModelPort::ComputeCollectionAttrs(refhost::RefHost& host, const std::string& name,
                                              host::Ptr<host::CollectionDef>& obj) {
  Compute(host, &IDDDataModel::ComputeCollectionAttrs, name, obj);
}
void ComDataModelPort::ComputeArrayAttrs(refhost::RefHost& host, const std::string& name,
                                         host::Ptr<host::ArrayDef>& obj) {
  Compute(host, &IDDDataModel::ComputeArrayAttrs, name, obj);
}
void ComDataModelPort::ComputeUnitSpecifier(refhost::RefHost& host, const std::string& name,
                                            host::Ptr<host::UnitRelation>& obj) {
  Compute(host, &IDDDataModel::ComputeUnitSpecifier, name, obj);
}
void ComDataModelPort::ComputeRefreshSpecifier(refhost::RefHost& host, const std::string& name,
                                               host::Ptr<host::RefreshRelation>& obj) {
  Compute(host, &IDDDataModel::ComputeRefreshSpecifier, name, obj);
}
void ComDataModelPort::ComputeMethodAttrs(refhost::RefHost& host, const std::string& name,
                                          host::Ptr<host::MethodDef>& obj) {
  Compute(host, &IDDDataModel::ComputeMethodAttrs, name, obj);
}
bool ComDataModelPort::ComputeMethodValidity(refhost::RefHost& host, const std::string& name,
                                             host::Ptr<host::MethodDef>& obj) {
  return com::Bool(Compute(host, &IDDDataModel::ComputeMethodValidity, name, obj));
}

// Every Init gets the same three converted objects. The first failing HRESULT throws through
// com::Check, and the rest are then skipped.
void RegisterThroughCom(IDDDataModel* model, refhost::RefHost& host) {
  auto cm = com::ToCom(host::Ptr<host::IComponentModel>(host.componentModel));
  auto commands = com::ToCom(host::Ptr<host::ActionList>(host.commandList));
  auto relations = com::ToCom(host::Ptr<host::ActionList>(host.relationList));
  using Init = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(::IComponentModel*, IHostActionList*,
                                                           IHostActionList*);
  // The order must match the reference host's registration, because the tests compare the two
  // hosts' traces call by call.
  const Init inits[] = {&IDDDataModel::InitVariables,   &IDDDataModel::InitCommands,
                        &IDDDataModel::InitMenus,       &IDDDataModel::InitMethods,
                        &IDDDataModel::InitRelations,   &IDDDataModel::InitArrays,
                        &IDDDataModel::InitCollections, &IDDDataModel::InitEditDisplays};
  for (Init init : inits)
    com::Check((model->*init)(cm, commands, relations), model, __uuidof(IDDDataModel));
}

}  // namespace gnx::wintest
