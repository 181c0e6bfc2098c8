#include "refhost/ref_factory.h"

#include "refhost/ref_command.h"
#include "refhost/ref_component_model.h"
#include "refhost/ref_menu.h"
#include "refhost/ref_structure.h"
#include "refhost/ref_variable.h"

namespace gnx::refhost {

template <class T, class... A>
std::shared_ptr<T> RefFactory::Make(const char* member, A&&... args) {
  auto obj = std::make_shared<T>(trace_, std::forward<A>(args)...);
  trace_->Record("Factory", member, "", obj->TraceName());
  return obj;
}

// clang-format off
host::Ptr<host::ItemRef> RefFactory::CreateItemRef() { return Make<RefItemRef>("CreateItemRef"); }
host::Ptr<host::VariableDef> RefFactory::CreateVariableDef() { return Make<RefVariableDef>("CreateVariableDef", initialValidity_); }
host::Ptr<host::VarType> RefFactory::CreateVarType() { return Make<RefVarType>("CreateVarType"); }
host::Ptr<host::EnumValue> RefFactory::CreateEnumValue() { return Make<RefEnumValue>("CreateEnumValue", "EnumValue"); }
host::Ptr<host::BitEnumValue> RefFactory::CreateBitEnumValue() { return Make<RefEnumValue>("CreateBitEnumValue", "BitEnumValue"); }
host::Ptr<host::StatusClass> RefFactory::CreateStatusClass() { return Make<RefStatusClass>("CreateStatusClass"); }
host::Ptr<host::StatusClassList> RefFactory::CreateStatusClassList() { return Make<RefStatusClassList>("CreateStatusClassList"); }
host::Ptr<host::OutputStatus> RefFactory::CreateOutputStatus() { return Make<RefOutputStatus>("CreateOutputStatus"); }
host::Ptr<host::IndexValueList> RefFactory::CreateIndexValueList() { return Make<RefIndexValueList>("CreateIndexValueList"); }
host::Ptr<host::ActionList> RefFactory::CreateActionList() { return Make<RefActionList>("CreateActionList", "ActionList"); }
host::Ptr<host::RefList> RefFactory::CreateRefList() { return Make<RefRefList>("CreateRefList", "RefList"); }
host::Ptr<host::CommandDef> RefFactory::CreateCommandDef() { return Make<RefCommandDef>("CreateCommandDef"); }
host::Ptr<host::TransactionDef> RefFactory::CreateTransactionDef() { return Make<RefTransactionDef>("CreateTransactionDef"); }
host::Ptr<host::TransactionList> RefFactory::CreateTransactionList() { return Make<RefTransactionList>("CreateTransactionList", "TransactionList"); }
host::Ptr<host::DataItem> RefFactory::CreateDataItem() { return Make<RefDataItem>("CreateDataItem"); }
host::Ptr<host::DataItemList> RefFactory::CreateDataItemList() { return Make<RefDataItemList>("CreateDataItemList", "DataItemList"); }
host::Ptr<host::ResponseCode> RefFactory::CreateResponseCode() { return Make<RefResponseCode>("CreateResponseCode"); }
host::Ptr<host::ResponseCodeList> RefFactory::CreateResponseCodeList() { return Make<RefResponseCodeList>("CreateResponseCodeList", "ResponseCodeList"); }
host::Ptr<host::MenuDef> RefFactory::CreateMenuDef() { return Make<RefMenuDef>("CreateMenuDef"); }
host::Ptr<host::MenuItem> RefFactory::CreateMenuItem() { return Make<RefMenuItem>("CreateMenuItem"); }
host::Ptr<host::MenuItemList> RefFactory::CreateMenuItemList() { return Make<RefMenuItemList>("CreateMenuItemList", "MenuItemList"); }
host::Ptr<host::MethodDef> RefFactory::CreateMethodDef() { return Make<RefMethodDef>("CreateMethodDef", initialValidity_); }
host::Ptr<host::CollectionDef> RefFactory::CreateCollectionDef() { return Make<RefCollectionDef>("CreateCollectionDef"); }
host::Ptr<host::CollectionMember> RefFactory::CreateCollectionMember() { return Make<RefCollectionMember>("CreateCollectionMember"); }
host::Ptr<host::MemberList> RefFactory::CreateMemberList() { return Make<RefMemberList>("CreateMemberList", "MemberList"); }
host::Ptr<host::ArrayDef> RefFactory::CreateArrayDef() { return Make<RefArrayDef>("CreateArrayDef"); }
host::Ptr<host::ArrayElement> RefFactory::CreateArrayElement() { return Make<RefArrayElement>("CreateArrayElement"); }
host::Ptr<host::ElementList> RefFactory::CreateElementList() { return Make<RefElementList>("CreateElementList", "ElementList"); }
host::Ptr<host::UnitRelation> RefFactory::CreateUnitRelation() { return Make<RefUnitRelation>("CreateUnitRelation"); }
host::Ptr<host::RefreshRelation> RefFactory::CreateRefreshRelation() { return Make<RefRefreshRelation>("CreateRefreshRelation"); }
host::Ptr<host::Collection> RefFactory::CreateCollection() { return Make<RefCollection>("CreateCollection", "Collection"); }
host::Ptr<host::StatusBytes> RefFactory::CreateStatusBytes() { return Make<RefStatusBytes>("CreateStatusBytes"); }
// clang-format on

}  // namespace gnx::refhost
