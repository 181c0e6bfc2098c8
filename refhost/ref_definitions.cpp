// Members of the reference host's command, menu, method, collection, array and
// relation definitions that do more than read or write one property.
#include "host/host_error.h"
#include "refhost/ref_command.h"
#include "refhost/ref_menu.h"
#include "refhost/ref_structure.h"

namespace gnx::refhost {

// Constructors and members of the command, menu, method, collection, array and relation
// definitions that go beyond reading or writing one property. Each constructor hands the trace, a
// class name and its kind to RefDefinition. The list-bearing definitions also start with an empty
// list of the matching class on the same trace, so a getter has a list to return before any setter
// runs. Each list setter records the call, replaces the list and sets its written flag, whatever
// list it was given. Every getter and setter records its call first, so reads show in the trace as
// well as writes.
RefCommandDef::RefCommandDef(std::shared_ptr<CallTrace> trace)
    : RefDefinition(trace, "CommandDef", host::kind::kCommand),
      transactions(std::make_shared<RefTransactionList>(trace, "TransactionList")),
      responseCodes(std::make_shared<RefResponseCodeList>(trace, "ResponseCodeList")) {}

host::Ptr<host::TransactionList> RefCommandDef::Transactions() const {
  Rec("Transactions");
  return transactions;
}
void RefCommandDef::SetTransactions(host::Ptr<host::TransactionList> l) {
  Rec("SetTransactions", Args(l));
  transactions = std::move(l);
  transactionsWritten = true;
}
host::Ptr<host::ResponseCodeList> RefCommandDef::ResponseCodes() const {
  Rec("ResponseCodes");
  return responseCodes;
}
void RefCommandDef::SetResponseCodes(host::Ptr<host::ResponseCodeList> l) {
  Rec("SetResponseCodes", Args(l));
  responseCodes = std::move(l);
  responseCodesWritten = true;
}

void RefMenuItem::SetQualifier(std::int32_t code, bool on) {
  Rec("SetQualifier", Args(code, on));
  // operator[] inserts a new code or overwrites an old one, so writing false keeps an entry that
  // reads false.
  qualifiers[code] = on;
}
bool RefMenuItem::Qualifier(std::int32_t code) const {
  Rec("Qualifier", Args(code));
  auto it = qualifiers.find(code);
  // A code never set reads false, the same as one set to false.
  return it != qualifiers.end() && it->second;
}

RefMenuDef::RefMenuDef(std::shared_ptr<CallTrace> trace)
    : RefDefinition(trace, "MenuDef", host::kind::kMenu),
      items(std::make_shared<RefMenuItemList>(trace, "MenuItemList")) {}

host::Ptr<host::MenuItemList> RefMenuDef::Items() const {
  Rec("Items");
  return items;
}
void RefMenuDef::SetItems(host::Ptr<host::MenuItemList> l) {
  Rec("SetItems", Args(l));
  items = std::move(l);
  itemsWritten = true;
}

RefMethodDef::RefMethodDef(std::shared_ptr<CallTrace> trace, bool initial_validity)
    : RefDefinition(trace, "MethodDef", host::kind::kMethod),
      classes(std::make_shared<RefFlagSet>(trace, "MethodClassSet")),
      initialValidity(initial_validity) {}

host::Ptr<host::MethodClassSet> RefMethodDef::Class() const {
  Rec("Class");
  return classes;
}
bool RefMethodDef::Validity() const {
  Rec("Validity");
  // validityWritten stays empty until a validity is written, and until then the value given at
  // construction answers; made with false and never written, Validity is false.
  return validityWritten.value_or(initialValidity);
}

RefCollectionDef::RefCollectionDef(std::shared_ptr<CallTrace> trace)
    : RefDefinition(trace, "CollectionDef", host::kind::kCollection),
      members(std::make_shared<RefMemberList>(trace, "MemberList")) {}

host::Ptr<host::MemberList> RefCollectionDef::Members() const {
  Rec("Members");
  return members;
}
void RefCollectionDef::SetMembers(host::Ptr<host::MemberList> l) {
  Rec("SetMembers", Args(l));
  members = std::move(l);
  membersWritten = true;
}

RefArrayDef::RefArrayDef(std::shared_ptr<CallTrace> trace)
    : RefDefinition(trace, "ArrayDef", host::kind::kArray),
      elements(std::make_shared<RefElementList>(trace, "ElementList")) {}

host::Ptr<host::ElementList> RefArrayDef::Elements() const {
  Rec("Elements");
  return elements;
}
void RefArrayDef::SetElements(host::Ptr<host::ElementList> l) {
  Rec("SetElements", Args(l));
  elements = std::move(l);
  elementsWritten = true;
}

// The two relation definitions carry no lists; they differ only in class name and kind.
RefUnitRelation::RefUnitRelation(std::shared_ptr<CallTrace> trace)
    : RefDefinition(std::move(trace), "UnitRelation", host::kind::kUnitRelation) {}

RefRefreshRelation::RefRefreshRelation(std::shared_ptr<CallTrace> trace)
    : RefDefinition(std::move(trace), "RefreshRelation", host::kind::kRefreshRelation) {}

}  // namespace gnx::refhost
