// Command definitions: transactions, data items and response codes.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"
#include "host/property.h"

namespace gnx::host {

// Command operations (CommandDef::Operation).
namespace operation {
inline constexpr std::int32_t kRead = 0;
inline constexpr std::int32_t kWrite = 1;
inline constexpr std::int32_t kCommand = 2;
}  // namespace operation

// Data item types (DataItem::ItemType).
namespace item_type {
// The values the DataItem item type property takes.
inline constexpr std::int32_t kConstant = 0;
inline constexpr std::int32_t kReference = 1;
}  // namespace item_type

// GNX_HOST_PROPERTY turns each property properties.def lists for this class into a pure virtual
// getter and setter, which the host implements.
class DataItem : public Object {
 public:
  GNX_DATA_ITEM_PROPERTIES(GNX_HOST_PROPERTY)
};

// A 1-based ordered list; Add follows the before/after insertion convention of List.
class DataItemList : public List<DataItem> {};

class TransactionDef : public Object {
 public:
  GNX_TRANSACTION_DEF_PROPERTIES(GNX_HOST_PROPERTY)
};

class TransactionList : public List<TransactionDef> {};

// Created through HostFactory::CreateResponseCode, like the other classes in this header.
class ResponseCode : public Object {
 public:
  GNX_RESPONSE_CODE_PROPERTIES(GNX_HOST_PROPERTY)
};

class ResponseCodeList : public List<ResponseCode> {};

// As a Definition it also carries the item reference properties and Item(), the host's handle of
// the command.
class CommandDef : public Definition {
 public:
  GNX_COMMAND_DEF_PROPERTIES(GNX_HOST_PROPERTY)
};

}  // namespace gnx::host
