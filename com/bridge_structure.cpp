// Menus, methods, collections, arrays and relations, in both directions.
#include "com/marshal.h"

namespace gnx::com {

namespace {

// Classes of nothing but properties: their proxies and stubs.
GNX_COM_PROPERTY_DEFINITION(MenuDef, GNX_MENU_DEF_PROPERTIES)
GNX_COM_PROPERTY_OBJECT(CollectionMember, GNX_COLLECTION_MEMBER_PROPERTIES)
GNX_COM_PROPERTY_DEFINITION(CollectionDef, GNX_COLLECTION_DEF_PROPERTIES)
GNX_COM_PROPERTY_OBJECT(ArrayElement, GNX_ARRAY_ELEMENT_PROPERTIES)
GNX_COM_PROPERTY_DEFINITION(ArrayDef, GNX_ARRAY_DEF_PROPERTIES)
GNX_COM_PROPERTY_DEFINITION(UnitRelation, GNX_UNIT_RELATION_PROPERTIES)
GNX_COM_PROPERTY_DEFINITION(RefreshRelation, GNX_REFRESH_RELATION_PROPERTIES)

// Lists.
GNX_COM_LIST(MenuItemList, MenuItem)
GNX_COM_LIST(MemberList, CollectionMember)
GNX_COM_LIST(ElementList, ArrayElement)

// ---- proxies ------------------------------------------------------------------

class MenuItemProxy : public Proxy<host::MenuItem, IHostMenuItem> {
 public:
  using Proxy::Proxy;
  // The property list macro expands into one proxy member per menu item property, and
  // GNX_COM_PROXY_FLAGS adds the flag members named SetQualifier and Qualifier.
  GNX_MENU_ITEM_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  GNX_COM_PROXY_FLAGS(SetQualifier, Qualifier)
};

// DefinitionProxy supplies the members shared by definitions; only Class is written by hand,
// reading the COM property get_Class as a portable MethodClassSet.
class MethodDefProxy : public DefinitionProxy<host::MethodDef, IHostMethodDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  GNX_METHOD_DEF_PROPERTIES(GNX_COM_PROXY_PROPERTY)
  host::Ptr<host::MethodClassSet> Class() const override {
    return Get<host::Ptr<host::MethodClassSet>>(&IHostMethodDef::get_Class);
  }
};

// ---- stubs ------------------------------------------------------------------

class MenuItemStub : public HostStub<host::MenuItem, IHostMenuItem> {
 public:
  using HostStub::HostStub;
  // The stub expands the same property list as the proxy, so a property added to the list appears
  // on both sides at once.
  GNX_MENU_ITEM_PROPERTIES(GNX_COM_STUB_PROPERTY)
  GNX_COM_STUB_FLAGS(SetQualifier, Qualifier)
};

// DefinitionStub mirrors DefinitionProxy on the COM side.
class MethodDefStub : public DefinitionStub<host::MethodDef, IHostMethodDef> {
 public:
  using DefinitionStub::DefinitionStub;
  // get_Class hands the portable MethodClassSet to Get, which passes it out as an
  // IHostMethodClassSet.
  GNX_METHOD_DEF_PROPERTIES(GNX_COM_STUB_PROPERTY)
  HRESULT STDMETHODCALLTYPE get_Class(IHostMethodClassSet** out) override {
    return Get(out, [&] { return Obj().Class(); });
  }
};

}  // namespace

// Bindings cover the hand-written classes above and every class the property and list macros at
// the top generate, such as MenuDefStub and MenuDefProxy.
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
