// The generic command builder: turns one row of a command table into the
// host's CommandDef, making the host calls in the order a host expects them.
#include <string>

#include "commands/command_table.h"
#include "commands/field_resolution.h"

namespace gnx::commands {

namespace {

namespace kind = host::kind;
namespace item_type = host::item_type;

// The two status bytes that begin every reply.
const Field kResponseCode = Var("response_code");
const Field kDeviceStatus = Var("device_status");

host::Ptr<host::ItemRef> FieldRef(const common::BuildContext& ctx, const Field& field) {
  switch (field.kind) {
    case FieldKind::kMember:
      return ResolvePrimaryMember(ctx, field.name, field.position);
    case FieldKind::kElement:
      return ResolveSelectedElement(ctx, field.name, field.indexVariable, field.position);
    default:
      return common::MakeRef(ctx.factory, std::string(field.name), kind::kVariable);
  }
}

host::Ptr<host::DataItem> NewItem(const common::BuildContext& ctx, const Field& field) {
  auto item = ctx.factory.CreateDataItem();
  auto& it = host::Need(item, "DataItem");
  if (field.kind == FieldKind::kConstant) {
    it.SetItemType(item_type::kConstant);
    it.SetConstant(field.constant);
  } else {
    it.SetItemType(item_type::kReference);
    // A field whose reference cannot be resolved keeps its place without one.
    if (auto ref = FieldRef(ctx, field)) it.SetRef(std::move(ref));
  }
  it.SetMask(field.mask);
  if (field.kind == FieldKind::kIndex) {
    it.SetIndexQualifier(true);
    it.SetInfoQualifier(true);
  }
  return item;
}

// Each Add(item, 1, 0) puts the item in front, so the fields go in from the
// last to the first and the host holds them in wire order.
void AddFields(const common::BuildContext& ctx, host::DataItemList& list,
               const std::vector<Field>& fields) {
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) list.Add(NewItem(ctx, *it), 1, 0);
}

host::Ptr<host::DataItemList> NewItemList(const common::BuildContext& ctx) {
  auto list = ctx.factory.CreateDataItemList();
  host::Need(list, "DataItemList");
  return list;
}

void AddTransaction(const common::BuildContext& ctx, const Transaction& row,
                    host::TransactionList& transactions) {
  auto transaction = ctx.factory.CreateTransactionDef();
  auto& t = host::Need(transaction, "TransactionDef");
  t.SetNumber(row.number);
  auto request = NewItemList(ctx);
  t.SetRequest(request);
  AddFields(ctx, *request, row.request);
  auto reply = NewItemList(ctx);
  t.SetReply(reply);
  AddFields(ctx, *reply, row.reply);
  reply->Add(NewItem(ctx, kDeviceStatus), 1, 0);
  reply->Add(NewItem(ctx, kResponseCode), 1, 0);
  transactions.Add(std::move(transaction));
}

}  // namespace

void BuildCommand(const common::BuildContext& ctx, const CommandRow& row, host::CommandDef& def) {
  def.SetNumber(row.number);
  def.SetOperation(row.operation);
  auto transactions = def.Transactions();
  auto& list = host::Need(transactions, "TransactionList");
  for (const auto& transaction : row.transactions) AddTransaction(ctx, transaction, list);
  auto codes = ctx.factory.CreateResponseCodeList();
  def.SetResponseCodes(codes);
  auto& code_list = host::Need(codes, "ResponseCodeList");
  for (const auto& entry : row.responseCodes) {
    auto code = ctx.factory.CreateResponseCode();
    auto& c = host::Need(code, "ResponseCode");
    c.SetValue(entry.value);
    c.SetType(entry.type);
    c.SetDescription(std::string(entry.description));
    c.SetHelp("");
    code_list.Add(std::move(code));
  }
}

}  // namespace gnx::commands
