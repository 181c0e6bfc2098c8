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

class HostFactory {
 public:
  virtual ~HostFactory() = default;

  virtual Ptr<ItemRef> CreateItemRef() = 0;
  virtual Ptr<VariableDef> CreateVariableDef() = 0;
  virtual Ptr<VarType> CreateVarType() = 0;
  virtual Ptr<EnumValue> CreateEnumValue() = 0;
  virtual Ptr<BitEnumValue> CreateBitEnumValue() = 0;
  virtual Ptr<StatusClass> CreateStatusClass() = 0;
  virtual Ptr<StatusClassList> CreateStatusClassList() = 0;
  virtual Ptr<OutputStatus> CreateOutputStatus() = 0;
  virtual Ptr<IndexValueList> CreateIndexValueList() = 0;
  virtual Ptr<ActionList> CreateActionList() = 0;
  virtual Ptr<RefList> CreateRefList() = 0;
  virtual Ptr<CommandDef> CreateCommandDef() = 0;
  virtual Ptr<TransactionDef> CreateTransactionDef() = 0;
  virtual Ptr<TransactionList> CreateTransactionList() = 0;
  virtual Ptr<DataItem> CreateDataItem() = 0;
  virtual Ptr<DataItemList> CreateDataItemList() = 0;
  virtual Ptr<ResponseCode> CreateResponseCode() = 0;
  virtual Ptr<ResponseCodeList> CreateResponseCodeList() = 0;
  virtual Ptr<MenuDef> CreateMenuDef() = 0;
  virtual Ptr<MenuItem> CreateMenuItem() = 0;
  virtual Ptr<MenuItemList> CreateMenuItemList() = 0;
  virtual Ptr<MethodDef> CreateMethodDef() = 0;
  virtual Ptr<CollectionDef> CreateCollectionDef() = 0;
  virtual Ptr<CollectionMember> CreateCollectionMember() = 0;
  virtual Ptr<MemberList> CreateMemberList() = 0;
  virtual Ptr<ArrayDef> CreateArrayDef() = 0;
  virtual Ptr<ArrayElement> CreateArrayElement() = 0;
  virtual Ptr<ElementList> CreateElementList() = 0;
  virtual Ptr<UnitRelation> CreateUnitRelation() = 0;
  virtual Ptr<RefreshRelation> CreateRefreshRelation() = 0;
  virtual Ptr<Collection> CreateCollection() = 0;
  virtual Ptr<StatusBytes> CreateStatusBytes() = 0;
};

}  // namespace gnx::host
