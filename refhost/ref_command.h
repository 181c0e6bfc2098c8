// Command definitions and their parts in the reference host.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/command_def.h"
#include "refhost/ref_definition.h"
#include "refhost/ref_list.h"
#include "refhost/traced.h"

namespace gnx::refhost {

class RefDataItem : public host::DataItem, public Traced {
 public:
  explicit RefDataItem(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "DataItem") {}
  std::int32_t ItemType() const override { return Get("ItemType", itemType); }
  void SetItemType(std::int32_t t) override { Put("SetItemType", itemType, t); }
  std::int16_t Constant() const override { return Get("Constant", constant); }
  void SetConstant(std::int16_t v) override { Put("SetConstant", constant, v); }
  host::Ptr<host::ItemRef> Ref() const override { return Get("Ref", ref); }
  void SetRef(host::Ptr<host::ItemRef> r) override { Put("SetRef", ref, std::move(r)); }
  std::int32_t Mask() const override { return Get("Mask", mask); }
  void SetMask(std::int32_t m) override { Put("SetMask", mask, m); }
  bool IndexQualifier() const override { return Get("IndexQualifier", indexQualifier); }
  void SetIndexQualifier(bool on) override { Put("SetIndexQualifier", indexQualifier, on); }
  bool InfoQualifier() const override { return Get("InfoQualifier", infoQualifier); }
  void SetInfoQualifier(bool on) override { Put("SetInfoQualifier", infoQualifier, on); }

  std::optional<std::int32_t> itemType, mask;
  std::optional<std::int16_t> constant;
  std::optional<host::Ptr<host::ItemRef>> ref;
  std::optional<bool> indexQualifier, infoQualifier;
};

using RefDataItemList = RefList<host::DataItemList, host::DataItem>;
using RefTransactionList = RefList<host::TransactionList, host::TransactionDef>;
using RefResponseCodeList = RefList<host::ResponseCodeList, host::ResponseCode>;

class RefTransactionDef : public host::TransactionDef, public Traced {
 public:
  explicit RefTransactionDef(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "TransactionDef") {}
  std::int32_t Number() const override { return Get("Number", number); }
  void SetNumber(std::int32_t n) override { Put("SetNumber", number, n); }
  host::Ptr<host::DataItemList> Request() const override { return Get("Request", request); }
  void SetRequest(host::Ptr<host::DataItemList> l) override {
    Put("SetRequest", request, std::move(l));
  }
  host::Ptr<host::DataItemList> Reply() const override { return Get("Reply", reply); }
  void SetReply(host::Ptr<host::DataItemList> l) override { Put("SetReply", reply, std::move(l)); }

  std::optional<std::int32_t> number;
  std::optional<host::Ptr<host::DataItemList>> request, reply;
};

class RefResponseCode : public host::ResponseCode, public Traced {
 public:
  explicit RefResponseCode(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "ResponseCode") {}
  std::int32_t Value() const override { return Get("Value", value); }
  void SetValue(std::int32_t v) override { Put("SetValue", value, v); }
  std::int32_t Type() const override { return Get("Type", type); }
  void SetType(std::int32_t t) override { Put("SetType", type, t); }
  std::string Description() const override { return Get("Description", description); }
  void SetDescription(const std::string& t) override { Put("SetDescription", description, t); }
  std::string Help() const override { return Get("Help", help); }
  void SetHelp(const std::string& t) override { Put("SetHelp", help, t); }

  std::optional<std::int32_t> value, type;
  std::optional<std::string> description, help;
};

class RefCommandDef : public RefDefinition<host::CommandDef, RefCommandDef> {
 public:
  explicit RefCommandDef(std::shared_ptr<CallTrace> trace);
  std::int32_t Number() const override { return Get("Number", number); }
  void SetNumber(std::int32_t n) override { Put("SetNumber", number, n); }
  std::int32_t Operation() const override { return Get("Operation", operation); }
  void SetOperation(std::int32_t o) override { Put("SetOperation", operation, o); }
  host::Ptr<host::TransactionList> Transactions() const override;
  void SetTransactions(host::Ptr<host::TransactionList> l) override;
  host::Ptr<host::ResponseCodeList> ResponseCodes() const override;
  void SetResponseCodes(host::Ptr<host::ResponseCodeList> l) override;

  std::optional<std::int32_t> number, operation;
  host::Ptr<host::TransactionList> transactions;    // the host supplies an empty list
  host::Ptr<host::ResponseCodeList> responseCodes;  // the host supplies an empty list
  bool transactionsWritten = false, responseCodesWritten = false;
};

}  // namespace gnx::refhost
