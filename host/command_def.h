// Command definitions: transactions, data items and response codes.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"

namespace gnx::host {

// Command operations (CommandDef::Operation).
namespace operation {
inline constexpr std::int32_t kRead = 0;
inline constexpr std::int32_t kWrite = 1;
inline constexpr std::int32_t kCommand = 2;
}  // namespace operation

// Data item types (DataItem::ItemType).
namespace item_type {
inline constexpr std::int32_t kConstant = 0;
inline constexpr std::int32_t kReference = 1;
}  // namespace item_type

class DataItem : public Object {
 public:
  virtual std::int32_t ItemType() const = 0;
  virtual void SetItemType(std::int32_t type) = 0;
  virtual std::int16_t Constant() const = 0;
  virtual void SetConstant(std::int16_t value) = 0;
  virtual Ptr<ItemRef> Ref() const = 0;
  virtual void SetRef(Ptr<ItemRef> ref) = 0;
  virtual std::int32_t Mask() const = 0;
  virtual void SetMask(std::int32_t mask) = 0;
  // The two qualifiers of an index field: the field carries the index
  // (INDEX) and its value selects the element fields of the transaction (INFO).
  virtual bool IndexQualifier() const = 0;
  virtual void SetIndexQualifier(bool on) = 0;
  virtual bool InfoQualifier() const = 0;
  virtual void SetInfoQualifier(bool on) = 0;
};

class DataItemList : public List<DataItem> {};

class TransactionDef : public Object {
 public:
  virtual std::int32_t Number() const = 0;
  virtual void SetNumber(std::int32_t number) = 0;
  virtual Ptr<DataItemList> Request() const = 0;
  virtual void SetRequest(Ptr<DataItemList> items) = 0;
  virtual Ptr<DataItemList> Reply() const = 0;
  virtual void SetReply(Ptr<DataItemList> items) = 0;
};

class TransactionList : public List<TransactionDef> {};

class ResponseCode : public Object {
 public:
  virtual std::int32_t Value() const = 0;
  virtual void SetValue(std::int32_t value) = 0;
  virtual std::int32_t Type() const = 0;
  virtual void SetType(std::int32_t type) = 0;
  virtual std::string Description() const = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual std::string Help() const = 0;
  virtual void SetHelp(const std::string& text) = 0;
};

class ResponseCodeList : public List<ResponseCode> {};

class CommandDef : public Definition {
 public:
  virtual std::int32_t Number() const = 0;
  virtual void SetNumber(std::int32_t number) = 0;
  virtual std::int32_t Operation() const = 0;
  virtual void SetOperation(std::int32_t operation) = 0;
  virtual Ptr<TransactionList> Transactions() const = 0;
  virtual void SetTransactions(Ptr<TransactionList> transactions) = 0;
  virtual Ptr<ResponseCodeList> ResponseCodes() const = 0;
  virtual void SetResponseCodes(Ptr<ResponseCodeList> codes) = 0;
};

}  // namespace gnx::host
