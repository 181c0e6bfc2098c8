/*
 * Exposes the device description to the host as a COM object over IDDDataModel, forwarding every
 * call to one server::DDDataModel core. The Compute methods share one path: the kernel, component
 * model, name and by-reference definition are turned into portable values with FromCom and
 * FromBstr, and the core member chosen by a member pointer runs. The definition the core ends with
 * is then written back into the caller's slot, and the answer is stored into the result argument.
 * The Init methods pass a model and two action lists to the core. Every call runs under Guard for
 * IDDDataModel, so what the core throws comes back as a failed HRESULT.
 */
#include "com/dd_data_model_object.h"

#include "GNX5D_4A_0501.h"
#include "com/com_host_factory.h"
#include "com/dual_object.h"
#include "com/marshal.h"
#include "com/settings_registry.h"
#include "server/dd_data_model.h"

namespace gnx::com {

namespace {

using Core = server::DDDataModel;

class DDDataModelObject : public DualObject<_DDDataModel, IDDDataModel> {
 public:
  // The core is built once per object, with its own host factory, the data model settings read at
  // construction and the builder set from DescriptionBuilders. The server links that set as null,
  // so the description's own builders serve.
  DDDataModelObject()
      : core_(std::make_shared<ComHostFactory>(), ReadDataModelSettings(), DescriptionBuilders()) {}

  HRESULT STDMETHODCALLTYPE ComputeArrayAttrs(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                              IHostArrayDef** obj,
                                              IHostArrayDef** result) override {
    return Compute(&Core::ComputeArrayAttrs, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeCmdAttrs(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                            IHostCommandDef** obj,
                                            IHostCommandDef** result) override {
    return Compute(&Core::ComputeCmdAttrs, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeCollectionAttrs(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                                   IHostCollectionDef** obj,
                                                   IHostCollectionDef** result) override {
    return Compute(&Core::ComputeCollectionAttrs, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeEditDisplayAttrs(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                                    IUnknown** obj, IUnknown** result) override {
    return Compute(&Core::ComputeEditDisplayAttrs, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeMenuAttrs(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                             IHostMenuDef** obj, IHostMenuDef** result) override {
    return Compute(&Core::ComputeMenuAttrs, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeMethodAttrs(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                               IHostMethodDef** obj,
                                               IHostMethodDef** result) override {
    return Compute(&Core::ComputeMethodAttrs, k, m, name, obj, result);
  }
  // Validity answers come back as VARIANT_BOOL, so Store converts the core's bool with ComBool;
  // the definition slot is still written back.
  HRESULT STDMETHODCALLTYPE ComputeMethodValidity(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                                  IHostMethodDef** obj,
                                                  VARIANT_BOOL* result) override {
    return Compute(&Core::ComputeMethodValidity, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeRefreshSpecifier(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                                    IHostRefreshRelation** obj,
                                                    IHostRefreshRelation** result) override {
    return Compute(&Core::ComputeRefreshSpecifier, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeUnitSpecifier(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                                 IHostUnitRelation** obj,
                                                 IHostUnitRelation** result) override {
    return Compute(&Core::ComputeUnitSpecifier, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeVarAttrs(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                            IHostVariableDef** obj,
                                            IHostVariableDef** result) override {
    return Compute(&Core::ComputeVarAttrs, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeVarType(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                           IHostVariableDef** obj,
                                           IHostVariableDef** result) override {
    return Compute(&Core::ComputeVarType, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeVarValidity(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                               IHostVariableDef** obj,
                                               VARIANT_BOOL* result) override {
    return Compute(&Core::ComputeVarValidity, k, m, name, obj, result);
  }
  HRESULT STDMETHODCALLTYPE ComputeWriteAsOneSpecifier(::IKernel* k, ::IComponentModel* m,
                                                       BSTR* name, IUnknown** obj,
                                                       IUnknown** result) override {
    return Compute(&Core::ComputeWriteAsOneSpecifier, k, m, name, obj, result);
  }
  // Converts its arguments as Compute does but has no result argument. InAbort is only read. Name,
  // Obj and InAbort are checked in that order, so when several are null the first one in that
  // order is reported.
  HRESULT STDMETHODCALLTYPE ExecuteMethodBody(::IKernel* k, ::IComponentModel* m, BSTR* name,
                                              IUnknown** obj, VARIANT_BOOL* in_abort) override {
    return Run([&] {
      Required(name, "Name");
      Required(obj, "Obj");
      const bool abort = Bool(*Required(in_abort, "InAbort"));
      auto def = FromCom(*obj);
      core_.ExecuteMethodBody(FromCom(k), FromCom(m), FromBstr(*name), def, abort);
      StoreBack(obj, def);
    });
  }
  // GuardedGet checks and clears the result before asking the core, then stores the collection as
  // a new reference the caller owns.
  HRESULT STDMETHODCALLTYPE GetCompilerAttrs(IHostCollection** result) override {
    return GuardedGet(__uuidof(IDDDataModel), result, [&] { return core_.GetCompilerAttrs(); });
  }
  // A null model or list becomes a null portable pointer, since FromCom returns null for null, and
  // the core receives it as such.
  HRESULT STDMETHODCALLTYPE InitArrays(::IComponentModel* m, IHostActionList* commands,
                                       IHostActionList* relations) override {
    return Init(&Core::InitArrays, m, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitCommands(::IComponentModel* m, IHostActionList* commands,
                                         IHostActionList* relations) override {
    return Init(&Core::InitCommands, m, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitCollections(::IComponentModel* m, IHostActionList* commands,
                                            IHostActionList* relations) override {
    return Init(&Core::InitCollections, m, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitEditDisplays(::IComponentModel* m, IHostActionList* commands,
                                             IHostActionList* relations) override {
    return Init(&Core::InitEditDisplays, m, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitMenus(::IComponentModel* m, IHostActionList* commands,
                                      IHostActionList* relations) override {
    return Init(&Core::InitMenus, m, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitMethods(::IComponentModel* m, IHostActionList* commands,
                                        IHostActionList* relations) override {
    return Init(&Core::InitMethods, m, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitRelations(::IComponentModel* m, IHostActionList* commands,
                                          IHostActionList* relations) override {
    return Init(&Core::InitRelations, m, commands, relations);
  }
  HRESULT STDMETHODCALLTYPE InitVariables(::IComponentModel* m, IHostActionList* commands,
                                          IHostActionList* relations) override {
    return Init(&Core::InitVariables, m, commands, relations);
  }

 private:
  // Reports every failure under IDDDataModel's IID.
  template <class F>
  HRESULT Run(F&& f) {
    return Guard(__uuidof(IDDDataModel), std::forward<F>(f));
  }

  // One Compute operation: the host's object goes in, is filled by the core
  // and stored back into Obj; the operation's result goes to `result`.
  template <class Op, class I, class R>
  HRESULT Compute(Op op, ::IKernel* kernel, ::IComponentModel* model, BSTR* name, I** obj,
                  R* result) {
    // The result is emptied before any check, so even when Name or Obj is null the caller gets
    // back a null pointer or VARIANT_FALSE. A null result is skipped here and then reported by
    // Required.
    if (result != nullptr) Clear(result);
    return Run([&] {
      Required(name, "Name");
      Required(obj, "Obj");
      Required(result, "the result argument");
      // A null *obj yields a null def. StoreBack comes before Store, so if writing the definition
      // back throws, the result argument is still empty and holds no reference.
      auto def = FromCom(*obj);
      auto answer = (core_.*op)(FromCom(kernel), FromCom(model), FromBstr(*name), def);
      StoreBack(obj, def);
      Store(result, answer);
    });
  }

  // The model and both action lists are converted as in Compute; any value the op returns is
  // dropped.
  template <class Op>
  HRESULT Init(Op op, ::IComponentModel* model, IHostActionList* commands,
               IHostActionList* relations) {
    return Run([&] { (core_.*op)(FromCom(model), FromCom(commands), FromCom(relations)); });
  }

  // Puts the object the core handed back into the by-reference argument,
  // replacing what was there only when it is another object.
  template <class I, class H>
  static void StoreBack(I** slot, const std::shared_ptr<H>& def) {
    // ToCom hands back a new reference: for a proxy it queries the COM object the proxy stands
    // for, and otherwise it makes a new stub. When that is the very pointer already in the slot,
    // back's destructor drops the extra reference and the slot is left alone. Example: a null *obj
    // gives a null def and a null back, so nothing changes.
    auto back = ToCom(def);
    if (back.Get() == *slot) return;
    I* before = *slot;
    *slot = back.Detach();
    // The old reference is released only after the slot holds the new one, so the slot never
    // points at a released object.
    if (before != nullptr) before->Release();
  }

  // The portable data model every method forwards to.
  Core core_;
};

}  // namespace

// The cast through IDDDataModel fixes which IUnknown the caller receives.
IUnknown* NewDDDataModel() { return static_cast<IDDDataModel*>(new DDDataModelObject()); }

}  // namespace gnx::com
