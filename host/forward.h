// Forward declarations of the host classes and their shared-pointer names.
#pragma once

#include <memory>

namespace gnx::host {

// Declared here so that headers can name each other's classes through Ptr without including one
// another.
class Object;
class ItemRef;
class ItemHandle;
class ItemList;
class FlagSet;
class MethodClassSet;
class VariableDef;
class VarType;
class EnumValue;
class BitEnumValue;
class StatusClass;
class OutputStatus;
class StatusClassList;
class IndexValueList;
class ActionList;
class RefList;
class CommandDef;
class TransactionDef;
class TransactionList;
class DataItem;
class DataItemList;
class ResponseCode;
class ResponseCodeList;
class MenuDef;
class MenuItem;
class MenuItemList;
class MethodDef;
class CollectionDef;
class CollectionMember;
class MemberList;
class ArrayDef;
class ArrayElement;
class ElementList;
class UnitRelation;
class RefreshRelation;
class Collection;
class ErrorLog;
class StatusBytes;
// The host's interfaces that the component calls, as against the definition objects it fills.
class IKernel;
class IComponentModel;
class IBuiltins;
class IBuiltins2;
class HostFactory;

// Host objects are shared between host and component through std::shared_ptr; a null Ptr is
// Nothing, which Need turns into a HostError.
template <class T>
using Ptr = std::shared_ptr<T>;

}  // namespace gnx::host
