// The host factory of the Windows server: every host object the component
// needs is a new instance of the host library's class, made through COM.
#pragma once

#include "host/factory.h"

namespace gnx::com {

// Concrete host::HostFactory for the COM server. It overrides 32 creation methods, one per host
// object kind, covering item references and definitions, their lists, relations, collections and
// status bytes. Each method returns a host::Ptr to the object it makes.
class ComHostFactory : public host::HostFactory {
 public:
  // Callers receive objects through the abstract host types, so code that holds only a
  // host::HostFactory, such as DDDataModel, works with this class unchanged.
  host::Ptr<host::ItemRef> CreateItemRef() override;
  host::Ptr<host::VariableDef> CreateVariableDef() override;
  host::Ptr<host::VarType> CreateVarType() override;
  host::Ptr<host::EnumValue> CreateEnumValue() override;
  host::Ptr<host::BitEnumValue> CreateBitEnumValue() override;
  host::Ptr<host::StatusClass> CreateStatusClass() override;
  host::Ptr<host::StatusClassList> CreateStatusClassList() override;
  host::Ptr<host::OutputStatus> CreateOutputStatus() override;
  host::Ptr<host::IndexValueList> CreateIndexValueList() override;
  host::Ptr<host::ActionList> CreateActionList() override;
  host::Ptr<host::RefList> CreateRefList() override;
  host::Ptr<host::CommandDef> CreateCommandDef() override;
  host::Ptr<host::TransactionDef> CreateTransactionDef() override;
  host::Ptr<host::TransactionList> CreateTransactionList() override;
  host::Ptr<host::DataItem> CreateDataItem() override;
  host::Ptr<host::DataItemList> CreateDataItemList() override;
  host::Ptr<host::ResponseCode> CreateResponseCode() override;
  host::Ptr<host::ResponseCodeList> CreateResponseCodeList() override;
  host::Ptr<host::MenuDef> CreateMenuDef() override;
  host::Ptr<host::MenuItem> CreateMenuItem() override;
  host::Ptr<host::MenuItemList> CreateMenuItemList() override;
  host::Ptr<host::MethodDef> CreateMethodDef() override;
  host::Ptr<host::CollectionDef> CreateCollectionDef() override;
  host::Ptr<host::CollectionMember> CreateCollectionMember() override;
  host::Ptr<host::MemberList> CreateMemberList() override;
  host::Ptr<host::ArrayDef> CreateArrayDef() override;
  host::Ptr<host::ArrayElement> CreateArrayElement() override;
  host::Ptr<host::ElementList> CreateElementList() override;
  host::Ptr<host::UnitRelation> CreateUnitRelation() override;
  host::Ptr<host::RefreshRelation> CreateRefreshRelation() override;
  // DDDataModel::GetCompilerAttrs returns the result of this call straight to the host, so each
  // compiler-attributes request gets the object made here.
  host::Ptr<host::Collection> CreateCollection() override;
  host::Ptr<host::StatusBytes> CreateStatusBytes() override;
};

}  // namespace gnx::com
