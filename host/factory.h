// Creates host objects. The host hands one factory to the data model when it
// constructs it; the component creates every host object through it.
#pragma once

#include "host/command_def.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/kernel.h"
#include "host/menu_def.h"
#include "host/structure_defs.h"
#include "host/variable_def.h"

namespace gnx::host {

// The classes the component creates, in the order of HostFactory's members.
// clang-format off
#define GNX_HOST_CREATED_CLASSES(X)                                                                    \
  X(ItemRef) X(VariableDef) X(VarType) X(EnumValue) X(BitEnumValue) X(StatusClass)                     \
  X(StatusClassList) X(OutputStatus) X(IndexValueList) X(ActionList) X(RefList) X(CommandDef)          \
  X(TransactionDef) X(TransactionList) X(DataItem) X(DataItemList) X(ResponseCode) X(ResponseCodeList) \
  X(MenuDef) X(MenuItem) X(MenuItemList) X(MethodDef) X(CollectionDef) X(CollectionMember)             \
  X(MemberList) X(ArrayDef) X(ArrayElement) X(ElementList) X(UnitRelation) X(RefreshRelation)          \
  X(Collection) X(StatusBytes)
// clang-format on

// Create<Class>(): a new object of that class.
#define GNX_HOST_CREATE(Class) virtual ::gnx::host::Ptr<::gnx::host::Class> Create##Class() = 0;

class HostFactory {
 public:
  virtual ~HostFactory() = default;

  GNX_HOST_CREATED_CLASSES(GNX_HOST_CREATE)
};

}  // namespace gnx::host
