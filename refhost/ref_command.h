// Command definitions and their parts in the reference host.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/command_def.h"
#include "refhost/ref_definition.h"
#include "refhost/ref_list.h"
#include "refhost/ref_property.h"
#include "refhost/traced.h"

namespace gnx::refhost {

// Each of the following list aliases reuses the one RefList template, pairing a host list
// interface with the host element interface it holds.
GNX_REF_PROPERTY_OBJECT(DataItem, GNX_DATA_ITEM_PROPERTIES)

using RefDataItemList = RefList<host::DataItemList, host::DataItem>;
using RefTransactionList = RefList<host::TransactionList, host::TransactionDef>;
using RefResponseCodeList = RefList<host::ResponseCodeList, host::ResponseCode>;

// The transaction and response-code objects are the element types of the transaction and
// response-code lists named by the aliases above.
GNX_REF_PROPERTY_OBJECT(TransactionDef, GNX_TRANSACTION_DEF_PROPERTIES)
GNX_REF_PROPERTY_OBJECT(ResponseCode, GNX_RESPONSE_CODE_PROPERTIES)

GNX_REF_PROPERTY_DEFINITION(CommandDef, host::kind::kCommand, GNX_COMMAND_DEF_PROPERTIES)

}  // namespace gnx::refhost
