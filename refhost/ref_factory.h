// Creates the reference host's objects; every creation is recorded.
#pragma once

#include <memory>

#include "host/factory.h"
#include "refhost/call_trace.h"

namespace gnx::refhost {

class RefFactory : public host::HostFactory {
 public:
  RefFactory(std::shared_ptr<CallTrace> trace, bool initial_validity)
      : trace_(std::move(trace)), initialValidity_(initial_validity) {}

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
  host::Ptr<host::Collection> CreateCollection() override;
  host::Ptr<host::StatusBytes> CreateStatusBytes() override;

  const std::shared_ptr<CallTrace>& Trace() const { return trace_; }
  bool InitialValidity() const { return initialValidity_; }

 private:
  template <class T, class... A>
  std::shared_ptr<T> Make(const char* member, A&&... args);

  std::shared_ptr<CallTrace> trace_;
  bool initialValidity_;
};

}  // namespace gnx::refhost
