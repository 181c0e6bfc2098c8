// Menus, methods, collections, arrays and relations, in both directions.
#include "server/com/marshal.h"

namespace gnx::com {

namespace {

using host::Ptr;

// ---- proxies ------------------------------------------------------------------

class MenuItemProxy : public Proxy<host::MenuItem, IHostMenuItem> {
 public:
  using Proxy::Proxy;
  using I = IHostMenuItem;
  // Ref travels as an interface reference through putref_Ref. Qualifiers are keyed by a code, so
  // they cannot be plain properties.
  Ptr<host::ItemRef> Ref() const override { return Get<Ptr<host::ItemRef>>(&I::get_Ref); }
  void SetRef(Ptr<host::ItemRef> r) override { Call(&I::putref_Ref, r); }
  // SetQualifier is an ordinary interface method taking two arguments, the code and the flag,
  // rather than a put_ property.
  void SetQualifier(std::int32_t code, bool on) override { Call(&I::SetQualifier, code, on); }
  // Get receives the code as an extra argument, which it passes to Qualifier ahead of the out
  // value.
  bool Qualifier(std::int32_t code) const override { return Get<bool>(&I::Qualifier, code); }
};

// A menu has a label and a list of menu items. The list is read and replaced as one object.
class MenuDefProxy : public DefinitionProxy<host::MenuDef, IHostMenuDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostMenuDef;
  std::string Label() const override { return Get<std::string>(&I::get_Label); }
  void SetLabel(const std::string& t) override { Call(&I::put_Label, t); }
  Ptr<host::MenuItemList> Items() const override {
    return Get<Ptr<host::MenuItemList>>(&I::get_Items);
  }
  void SetItems(Ptr<host::MenuItemList> items) override { Call(&I::putref_Items, items); }
};

// Class has a getter and no setter: the method class set is read from the interface but never
// replaced through this proxy. Help and Validity are plain properties.
class MethodDefProxy : public DefinitionProxy<host::MethodDef, IHostMethodDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostMethodDef;
  std::string Label() const override { return Get<std::string>(&I::get_Label); }
  void SetLabel(const std::string& t) override { Call(&I::put_Label, t); }
  std::string Help() const override { return Get<std::string>(&I::get_Help); }
  void SetHelp(const std::string& t) override { Call(&I::put_Help, t); }
  Ptr<host::MethodClassSet> Class() const override {
    return Get<Ptr<host::MethodClassSet>>(&I::get_Class);
  }
  // Validity here is a stored bool property of the definition, read with get_Validity and written
  // with put_Validity.
  bool Validity() const override { return Get<bool>(&I::get_Validity); }
  void SetValidity(bool v) override { Call(&I::put_Validity, v); }
};

// Collection members and array elements: a key (name or index), texts and a
// reference.
class CollectionMemberProxy : public Proxy<host::CollectionMember, IHostCollectionMember> {
 public:
  using Proxy::Proxy;
  using I = IHostCollectionMember;
  // The key of a collection member is its Name, a string. The array element proxy below has the
  // same texts and reference but keys by an integer Index.
  std::string Name() const override { return Get<std::string>(&I::get_Name); }
  void SetName(const std::string& n) override { Call(&I::put_Name, n); }
  std::string Description() const override { return Get<std::string>(&I::get_Description); }
  void SetDescription(const std::string& t) override { Call(&I::put_Description, t); }
  std::string Help() const override { return Get<std::string>(&I::get_Help); }
  void SetHelp(const std::string& t) override { Call(&I::put_Help, t); }
  Ptr<host::ItemRef> Ref() const override { return Get<Ptr<host::ItemRef>>(&I::get_Ref); }
  void SetRef(Ptr<host::ItemRef> r) override { Call(&I::putref_Ref, r); }
};

// Mirrors CollectionMemberProxy except for the key, which is an int32 Index carried as a LONG
// property.
class ArrayElementProxy : public Proxy<host::ArrayElement, IHostArrayElement> {
 public:
  using Proxy::Proxy;
  using I = IHostArrayElement;
  std::int32_t Index() const override { return Get<std::int32_t>(&I::get_Index); }
  void SetIndex(std::int32_t i) override { Call(&I::put_Index, i); }
  std::string Description() const override { return Get<std::string>(&I::get_Description); }
  void SetDescription(const std::string& t) override { Call(&I::put_Description, t); }
  std::string Help() const override { return Get<std::string>(&I::get_Help); }
  void SetHelp(const std::string& t) override { Call(&I::put_Help, t); }
  Ptr<host::ItemRef> Ref() const override { return Get<Ptr<host::ItemRef>>(&I::get_Ref); }
  void SetRef(Ptr<host::ItemRef> r) override { Call(&I::putref_Ref, r); }
};

// A collection has a label and a member list; an array has a label and an element list. Each list
// is read and replaced whole.
class CollectionDefProxy : public DefinitionProxy<host::CollectionDef, IHostCollectionDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostCollectionDef;
  std::string Label() const override { return Get<std::string>(&I::get_Label); }
  void SetLabel(const std::string& t) override { Call(&I::put_Label, t); }
  Ptr<host::MemberList> Members() const override {
    return Get<Ptr<host::MemberList>>(&I::get_Members);
  }
  void SetMembers(Ptr<host::MemberList> m) override { Call(&I::putref_Members, m); }
};

class ArrayDefProxy : public DefinitionProxy<host::ArrayDef, IHostArrayDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostArrayDef;
  std::string Label() const override { return Get<std::string>(&I::get_Label); }
  void SetLabel(const std::string& t) override { Call(&I::put_Label, t); }
  Ptr<host::ElementList> Elements() const override {
    return Get<Ptr<host::ElementList>>(&I::get_Elements);
  }
  void SetElements(Ptr<host::ElementList> e) override { Call(&I::putref_Elements, e); }
};

// A unit relation links one unit variable to a list of dependent references. Both are interface
// references, set through putref_.
class UnitRelationProxy : public DefinitionProxy<host::UnitRelation, IHostUnitRelation> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostUnitRelation;
  Ptr<host::ItemRef> UnitVariable() const override {
    return Get<Ptr<host::ItemRef>>(&I::get_UnitVariable);
  }
  void SetUnitVariable(Ptr<host::ItemRef> r) override { Call(&I::putref_UnitVariable, r); }
  Ptr<host::RefList> Dependents() const override {
    return Get<Ptr<host::RefList>>(&I::get_Dependents);
  }
  void SetDependents(Ptr<host::RefList> r) override { Call(&I::putref_Dependents, r); }
};

// A refresh relation holds two reference lists of the same type: the items that trigger a refresh
// and the items refreshed. Each list has its own property, so they are never mixed up by type.
class RefreshRelationProxy : public DefinitionProxy<host::RefreshRelation, IHostRefreshRelation> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostRefreshRelation;
  Ptr<host::RefList> RefreshedItems() const override {
    return Get<Ptr<host::RefList>>(&I::get_RefreshedItems);
  }
  void SetRefreshedItems(Ptr<host::RefList> r) override { Call(&I::putref_RefreshedItems, r); }
  Ptr<host::RefList> TriggerItems() const override {
    return Get<Ptr<host::RefList>>(&I::get_TriggerItems);
  }
  void SetTriggerItems(Ptr<host::RefList> r) override { Call(&I::putref_TriggerItems, r); }
};

using MenuItemListProxy = ListProxy<host::MenuItemList, IHostMenuItemList, host::MenuItem>;
using MemberListProxy = ListProxy<host::MemberList, IHostMemberList, host::CollectionMember>;
using ElementListProxy = ListProxy<host::ElementList, IHostElementList, host::ArrayElement>;

// ---- stubs ------------------------------------------------------------------

// The label of menus, collections and arrays.
template <class Host, class I>
class LabelledStub : public DefinitionStub<Host, I> {
 public:
  using DefinitionStub<Host, I>::DefinitionStub;
  // The base is a dependent template type, so its Get, Run and Obj must be reached through this->;
  // unqualified names would not be found in a dependent base. Menu, method, collection and array
  // stubs all take get_Label and put_Label from here.
  HRESULT STDMETHODCALLTYPE get_Label(BSTR* out) override {
    return this->Get(out, [&] { return this->Obj().Label(); });
  }
  HRESULT STDMETHODCALLTYPE put_Label(BSTR t) override {
    return this->Run([&] { this->Obj().SetLabel(FromBstr(t)); });
  }
};

// Derives from plain HostStub rather than DefinitionStub, matching MenuItemProxy's plain Proxy
// base.
class MenuItemStub : public HostStub<host::MenuItem, IHostMenuItem> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE get_Ref(IHostItemRef** out) override {
    return Get(out, [&] { return Obj().Ref(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Ref(IHostItemRef* r) override {
    return Run([&] { Obj().SetRef(FromCom(r)); });
  }
  // Bool converts the flag before the host setter runs, and the code is passed through as a LONG.
  HRESULT STDMETHODCALLTYPE SetQualifier(LONG code, VARIANT_BOOL on) override {
    return Run([&] { Obj().SetQualifier(code, Bool(on)); });
  }
  // The code comes first and the out value last, the COM order. Get writes the host bool to the
  // VARIANT_BOOL out pointer.
  HRESULT STDMETHODCALLTYPE Qualifier(LONG code, VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().Qualifier(code); });
  }
};

// Only Items is added here; the label comes from LabelledStub.
class MenuDefStub : public LabelledStub<host::MenuDef, IHostMenuDef> {
 public:
  using LabelledStub::LabelledStub;
  HRESULT STDMETHODCALLTYPE get_Items(IHostMenuItemList** out) override {
    return Get(out, [&] { return Obj().Items(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Items(IHostMenuItemList* items) override {
    return Run([&] { Obj().SetItems(FromCom(items)); });
  }
};

// Also built on LabelledStub, so a method's label is served by the same get_Label and put_Label as
// a menu's.
class MethodDefStub : public LabelledStub<host::MethodDef, IHostMethodDef> {
 public:
  using LabelledStub::LabelledStub;
  HRESULT STDMETHODCALLTYPE get_Help(BSTR* out) override {
    return Get(out, [&] { return Obj().Help(); });
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR t) override {
    return Run([&] { Obj().SetHelp(FromBstr(t)); });
  }
  // There is no put_Class, matching the read-only Class of MethodDefProxy.
  HRESULT STDMETHODCALLTYPE get_Class(IHostMethodClassSet** out) override {
    return Get(out, [&] { return Obj().Class(); });
  }
  HRESULT STDMETHODCALLTYPE get_Validity(VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().Validity(); });
  }
  // Bool converts the incoming VARIANT_BOOL before the host setter runs.
  HRESULT STDMETHODCALLTYPE put_Validity(VARIANT_BOOL v) override {
    return Run([&] { Obj().SetValidity(Bool(v)); });
  }
};

// Texts and reference of collection members and array elements.
template <class Host, class I>
class EntryStub : public HostStub<Host, I> {
 public:
  using HostStub<Host, I>::HostStub;
  // Shared by collection members and array elements, which differ only in their key. this-> is
  // required for the same dependent-base reason as in LabelledStub.
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* out) override {
    return this->Get(out, [&] { return this->Obj().Description(); });
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR t) override {
    return this->Run([&] { this->Obj().SetDescription(FromBstr(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_Help(BSTR* out) override {
    return this->Get(out, [&] { return this->Obj().Help(); });
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR t) override {
    return this->Run([&] { this->Obj().SetHelp(FromBstr(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_Ref(IHostItemRef** out) override {
    return this->Get(out, [&] { return this->Obj().Ref(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Ref(IHostItemRef* r) override {
    return this->Run([&] { this->Obj().SetRef(FromCom(r)); });
  }
};

// Adds the string key, Name, converted from BSTR by FromBstr.
class CollectionMemberStub : public EntryStub<host::CollectionMember, IHostCollectionMember> {
 public:
  using EntryStub::EntryStub;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    return Get(out, [&] { return Obj().Name(); });
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR n) override {
    return Run([&] { Obj().SetName(FromBstr(n)); });
  }
};

// Adds the integer key, Index, passed straight through as a LONG.
class ArrayElementStub : public EntryStub<host::ArrayElement, IHostArrayElement> {
 public:
  using EntryStub::EntryStub;
  HRESULT STDMETHODCALLTYPE get_Index(LONG* out) override {
    return Get(out, [&] { return Obj().Index(); });
  }
  HRESULT STDMETHODCALLTYPE put_Index(LONG i) override {
    return Run([&] { Obj().SetIndex(i); });
  }
};

// The member list is exchanged as an IHostMemberList pointer and turned into a host Ptr by
// FromCom.
class CollectionDefStub : public LabelledStub<host::CollectionDef, IHostCollectionDef> {
 public:
  using LabelledStub::LabelledStub;
  HRESULT STDMETHODCALLTYPE get_Members(IHostMemberList** out) override {
    return Get(out, [&] { return Obj().Members(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Members(IHostMemberList* m) override {
    return Run([&] { Obj().SetMembers(FromCom(m)); });
  }
};

// The element list is exchanged as an IHostElementList pointer, in the same way as the
// collection's members.
class ArrayDefStub : public LabelledStub<host::ArrayDef, IHostArrayDef> {
 public:
  using LabelledStub::LabelledStub;
  HRESULT STDMETHODCALLTYPE get_Elements(IHostElementList** out) override {
    return Get(out, [&] { return Obj().Elements(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Elements(IHostElementList* e) override {
    return Run([&] { Obj().SetElements(FromCom(e)); });
  }
};

// Relations have no label, so this stub and the refresh relation stub use DefinitionStub directly.
class UnitRelationStub : public DefinitionStub<host::UnitRelation, IHostUnitRelation> {
 public:
  using DefinitionStub::DefinitionStub;
  HRESULT STDMETHODCALLTYPE get_UnitVariable(IHostItemRef** out) override {
    return Get(out, [&] { return Obj().UnitVariable(); });
  }
  HRESULT STDMETHODCALLTYPE putref_UnitVariable(IHostItemRef* r) override {
    return Run([&] { Obj().SetUnitVariable(FromCom(r)); });
  }
  HRESULT STDMETHODCALLTYPE get_Dependents(IHostRefList** out) override {
    return Get(out, [&] { return Obj().Dependents(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Dependents(IHostRefList* r) override {
    return Run([&] { Obj().SetDependents(FromCom(r)); });
  }
};

// The refreshed and trigger lists share the IHostRefList type, so which one a call changes depends
// only on the property it uses.
class RefreshRelationStub : public DefinitionStub<host::RefreshRelation, IHostRefreshRelation> {
 public:
  using DefinitionStub::DefinitionStub;
  HRESULT STDMETHODCALLTYPE get_RefreshedItems(IHostRefList** out) override {
    return Get(out, [&] { return Obj().RefreshedItems(); });
  }
  HRESULT STDMETHODCALLTYPE putref_RefreshedItems(IHostRefList* r) override {
    return Run([&] { Obj().SetRefreshedItems(FromCom(r)); });
  }
  HRESULT STDMETHODCALLTYPE get_TriggerItems(IHostRefList** out) override {
    return Get(out, [&] { return Obj().TriggerItems(); });
  }
  HRESULT STDMETHODCALLTYPE putref_TriggerItems(IHostRefList* r) override {
    return Run([&] { Obj().SetTriggerItems(FromCom(r)); });
  }
};

using MenuItemListStub = ListStub<host::MenuItemList, IHostMenuItemList, IHostMenuItem>;
using MemberListStub = ListStub<host::MemberList, IHostMemberList, IHostCollectionMember>;
using ElementListStub = ListStub<host::ElementList, IHostElementList, IHostArrayElement>;

}  // namespace

// Binds each host type in this file to its stub and proxy. This covers twelve types, including the
// three list types.
GNX_COM_DEFINE_BINDING(MenuItem, MenuItemStub, MenuItemProxy)
GNX_COM_DEFINE_BINDING(MenuItemList, MenuItemListStub, MenuItemListProxy)
GNX_COM_DEFINE_BINDING(MenuDef, MenuDefStub, MenuDefProxy)
GNX_COM_DEFINE_BINDING(MethodDef, MethodDefStub, MethodDefProxy)
GNX_COM_DEFINE_BINDING(CollectionMember, CollectionMemberStub, CollectionMemberProxy)
GNX_COM_DEFINE_BINDING(MemberList, MemberListStub, MemberListProxy)
GNX_COM_DEFINE_BINDING(CollectionDef, CollectionDefStub, CollectionDefProxy)
GNX_COM_DEFINE_BINDING(ArrayElement, ArrayElementStub, ArrayElementProxy)
GNX_COM_DEFINE_BINDING(ElementList, ElementListStub, ElementListProxy)
GNX_COM_DEFINE_BINDING(ArrayDef, ArrayDefStub, ArrayDefProxy)
GNX_COM_DEFINE_BINDING(UnitRelation, UnitRelationStub, UnitRelationProxy)
GNX_COM_DEFINE_BINDING(RefreshRelation, RefreshRelationStub, RefreshRelationProxy)

}  // namespace gnx::com
