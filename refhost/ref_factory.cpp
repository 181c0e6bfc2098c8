/*
 * Implements RefFactory's Create members: each makes the reference class that stands for one host
 * class through Make. Make passes the shared trace as the first constructor argument and, while
 * the trace is recording, adds one entry with the member's name and the new object's trace id.
 * Variable and method definitions get initialValidity_. Several list and value classes get a class
 * name string, so one implementation class serves more than one host class.
 */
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
  // With recording off the object is made all the same, only without the entry.
  if (trace_->Recording()) trace_->Add({{"Factory"}, member, {}, obj->TraceId(), {}});
  return obj;
}

// The class of the reference host that each host class is made of, with the
// arguments of its constructor after the trace.
#define GNX_REF_CREATE(Class, Impl, ...)                           \
  host::Ptr<host::Class> RefFactory::Create##Class() {             \
    return Make<Impl>("Create" #Class __VA_OPT__(, ) __VA_ARGS__); \
  }
// For example, the EnumValue line expands to CreateEnumValue returning
// Make<RefEnumValue>("CreateEnumValue", "EnumValue"); with no extra arguments __VA_OPT__ drops the
// comma.
GNX_REF_CREATE(ItemRef, RefItemRef)
GNX_REF_CREATE(VariableDef, RefVariableDef, initialValidity_)
GNX_REF_CREATE(VarType, RefVarType)
GNX_REF_CREATE(EnumValue, RefEnumValue, "EnumValue")
GNX_REF_CREATE(BitEnumValue, RefEnumValue, "BitEnumValue")
GNX_REF_CREATE(StatusClass, RefStatusClass)
GNX_REF_CREATE(StatusClassList, RefStatusClassList)
GNX_REF_CREATE(OutputStatus, RefOutputStatus)
GNX_REF_CREATE(IndexValueList, RefIndexValueList)
GNX_REF_CREATE(ActionList, RefActionList, "ActionList")
GNX_REF_CREATE(RefList, RefRefList, "RefList")
GNX_REF_CREATE(CommandDef, RefCommandDef)
GNX_REF_CREATE(TransactionDef, RefTransactionDef)
GNX_REF_CREATE(TransactionList, RefTransactionList, "TransactionList")
GNX_REF_CREATE(DataItem, RefDataItem)
GNX_REF_CREATE(DataItemList, RefDataItemList, "DataItemList")
GNX_REF_CREATE(ResponseCode, RefResponseCode)
GNX_REF_CREATE(ResponseCodeList, RefResponseCodeList, "ResponseCodeList")
GNX_REF_CREATE(MenuDef, RefMenuDef)
GNX_REF_CREATE(MenuItem, RefMenuItem)
GNX_REF_CREATE(MenuItemList, RefMenuItemList, "MenuItemList")
GNX_REF_CREATE(MethodDef, RefMethodDef, initialValidity_)
GNX_REF_CREATE(CollectionDef, RefCollectionDef)
GNX_REF_CREATE(CollectionMember, RefCollectionMember)
GNX_REF_CREATE(MemberList, RefMemberList, "MemberList")
GNX_REF_CREATE(ArrayDef, RefArrayDef)
GNX_REF_CREATE(ArrayElement, RefArrayElement)
GNX_REF_CREATE(ElementList, RefElementList, "ElementList")
GNX_REF_CREATE(UnitRelation, RefUnitRelation)
GNX_REF_CREATE(RefreshRelation, RefRefreshRelation)
GNX_REF_CREATE(Collection, RefCollection, "Collection")
GNX_REF_CREATE(StatusBytes, RefStatusBytes)
#undef GNX_REF_CREATE

}  // namespace gnx::refhost
