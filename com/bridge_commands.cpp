// Command definitions: transactions, data items and response codes, in both
// directions.
#include "com/marshal.h"

namespace gnx::com {

namespace {

// Classes of nothing but properties: their proxies and stubs.
GNX_COM_PROPERTY_OBJECT(DataItem, GNX_DATA_ITEM_PROPERTIES)
GNX_COM_PROPERTY_OBJECT(TransactionDef, GNX_TRANSACTION_DEF_PROPERTIES)
GNX_COM_PROPERTY_OBJECT(ResponseCode, GNX_RESPONSE_CODE_PROPERTIES)
GNX_COM_PROPERTY_DEFINITION(CommandDef, GNX_COMMAND_DEF_PROPERTIES)

// Their lists.
GNX_COM_LIST(DataItemList, DataItem)
GNX_COM_LIST(TransactionList, TransactionDef)
GNX_COM_LIST(ResponseCodeList, ResponseCode)

}  // namespace

GNX_COM_DEFINE_BINDING(DataItem, DataItemStub, DataItemProxy)
GNX_COM_DEFINE_BINDING(DataItemList, DataItemListStub, DataItemListProxy)
GNX_COM_DEFINE_BINDING(TransactionDef, TransactionDefStub, TransactionDefProxy)
GNX_COM_DEFINE_BINDING(TransactionList, TransactionListStub, TransactionListProxy)
GNX_COM_DEFINE_BINDING(ResponseCode, ResponseCodeStub, ResponseCodeProxy)
GNX_COM_DEFINE_BINDING(ResponseCodeList, ResponseCodeListStub, ResponseCodeListProxy)
GNX_COM_DEFINE_BINDING(CommandDef, CommandDefStub, CommandDefProxy)

}  // namespace gnx::com
