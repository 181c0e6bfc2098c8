// Command definitions: transactions, data items and response codes, in both
// directions.
#include "server/com/marshal.h"

namespace gnx::com {

namespace {

using host::Ptr;

// ---- proxies ------------------------------------------------------------------

class DataItemProxy : public Proxy<host::DataItem, IHostDataItem> {
 public:
  using Proxy::Proxy;
  using I = IHostDataItem;
  // Each getter hands Get a pointer to the interface's matching get_ member and names the host
  // type it must return. Each setter hands Call the put_ member and the value. The host types here
  // are std::int32_t, std::int16_t and bool, while the interface uses LONG, SHORT and
  // VARIANT_BOOL, so converting between them falls to Get and Call.
  std::int32_t ItemType() const override { return Get<std::int32_t>(&I::get_ItemType); }
  void SetItemType(std::int32_t t) override { Call(&I::put_ItemType, t); }
  std::int16_t Constant() const override { return Get<std::int16_t>(&I::get_Constant); }
  void SetConstant(std::int16_t v) override { Call(&I::put_Constant, v); }
  // References travel through putref_ rather than put_, because they are interface pointers rather
  // than plain values. This matches putref_Ref on the stub side.
  Ptr<host::ItemRef> Ref() const override { return Get<Ptr<host::ItemRef>>(&I::get_Ref); }
  void SetRef(Ptr<host::ItemRef> r) override { Call(&I::putref_Ref, r); }
  std::int32_t Mask() const override { return Get<std::int32_t>(&I::get_Mask); }
  void SetMask(std::int32_t m) override { Call(&I::put_Mask, m); }
  bool IndexQualifier() const override { return Get<bool>(&I::get_IndexQualifier); }
  void SetIndexQualifier(bool on) override { Call(&I::put_IndexQualifier, on); }
  bool InfoQualifier() const override { return Get<bool>(&I::get_InfoQualifier); }
  void SetInfoQualifier(bool on) override { Call(&I::put_InfoQualifier, on); }
};

// A transaction holds two data item lists, one for the request and one for the reply. Each is read
// and replaced as a whole list object; no single item is set here.
class TransactionDefProxy : public Proxy<host::TransactionDef, IHostTransactionDef> {
 public:
  using Proxy::Proxy;
  using I = IHostTransactionDef;
  // The transaction number is a plain LONG property, read with get_Number and written with
  // put_Number.
  std::int32_t Number() const override { return Get<std::int32_t>(&I::get_Number); }
  void SetNumber(std::int32_t n) override { Call(&I::put_Number, n); }
  Ptr<host::DataItemList> Request() const override {
    return Get<Ptr<host::DataItemList>>(&I::get_Request);
  }
  void SetRequest(Ptr<host::DataItemList> items) override { Call(&I::putref_Request, items); }
  Ptr<host::DataItemList> Reply() const override {
    return Get<Ptr<host::DataItemList>>(&I::get_Reply);
  }
  void SetReply(Ptr<host::DataItemList> items) override { Call(&I::putref_Reply, items); }
};

// The texts are requested from Get as std::string and passed to Call as std::string, while the
// interface's own Description and Help members work in BSTR.
class ResponseCodeProxy : public Proxy<host::ResponseCode, IHostResponseCode> {
 public:
  using Proxy::Proxy;
  using I = IHostResponseCode;
  std::int32_t Value() const override { return Get<std::int32_t>(&I::get_Value); }
  void SetValue(std::int32_t v) override { Call(&I::put_Value, v); }
  std::int32_t Type() const override { return Get<std::int32_t>(&I::get_Type); }
  void SetType(std::int32_t t) override { Call(&I::put_Type, t); }
  std::string Description() const override { return Get<std::string>(&I::get_Description); }
  void SetDescription(const std::string& t) override { Call(&I::put_Description, t); }
  std::string Help() const override { return Get<std::string>(&I::get_Help); }
  void SetHelp(const std::string& t) override { Call(&I::put_Help, t); }
};

// Derives from DefinitionProxy rather than Proxy, like the other definition proxies. The members
// here cover only what is specific to a command: its number, its operation, and its transaction
// and response code lists.
class CommandDefProxy : public DefinitionProxy<host::CommandDef, IHostCommandDef> {
 public:
  using DefinitionProxy::DefinitionProxy;
  using I = IHostCommandDef;
  std::int32_t Number() const override { return Get<std::int32_t>(&I::get_Number); }
  void SetNumber(std::int32_t n) override { Call(&I::put_Number, n); }
  std::int32_t Operation() const override { return Get<std::int32_t>(&I::get_Operation); }
  void SetOperation(std::int32_t o) override { Call(&I::put_Operation, o); }
  Ptr<host::TransactionList> Transactions() const override {
    return Get<Ptr<host::TransactionList>>(&I::get_Transactions);
  }
  // Both lists are replaced as whole objects through putref_, so the command then refers to the
  // list passed in.
  void SetTransactions(Ptr<host::TransactionList> t) override { Call(&I::putref_Transactions, t); }
  Ptr<host::ResponseCodeList> ResponseCodes() const override {
    return Get<Ptr<host::ResponseCodeList>>(&I::get_ResponseCodes);
  }
  void SetResponseCodes(Ptr<host::ResponseCodeList> c) override {
    Call(&I::putref_ResponseCodes, c);
  }
};

using DataItemListProxy = ListProxy<host::DataItemList, IHostDataItemList, host::DataItem>;
using TransactionListProxy =
    ListProxy<host::TransactionList, IHostTransactionList, host::TransactionDef>;
using ResponseCodeListProxy =
    ListProxy<host::ResponseCodeList, IHostResponseCodeList, host::ResponseCode>;

// ---- stubs ------------------------------------------------------------------

class DataItemStub : public HostStub<host::DataItem, IHostDataItem> {
 public:
  using HostStub::HostStub;
  // Each get_ runs a lambda that reads the host object given by Obj() and passes the result, along
  // with the out pointer, to Get, which produces the returned HRESULT. Each put_ runs the host
  // setter inside Run, which produces the HRESULT in the same way.
  HRESULT STDMETHODCALLTYPE get_ItemType(LONG* out) override {
    return Get(out, [&] { return Obj().ItemType(); });
  }
  HRESULT STDMETHODCALLTYPE put_ItemType(LONG t) override {
    return Run([&] { Obj().SetItemType(t); });
  }
  HRESULT STDMETHODCALLTYPE get_Constant(SHORT* out) override {
    // The host value is std::int16_t and is written through a SHORT out pointer.
    return Get(out, [&] { return Obj().Constant(); });
  }
  HRESULT STDMETHODCALLTYPE put_Constant(SHORT v) override {
    return Run([&] { Obj().SetConstant(v); });
  }
  HRESULT STDMETHODCALLTYPE get_Ref(IHostItemRef** out) override {
    return Get(out, [&] { return Obj().Ref(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Ref(IHostItemRef* r) override {
    // FromCom turns the incoming interface pointer into a host Ptr before the host setter sees it.
    return Run([&] { Obj().SetRef(FromCom(r)); });
  }
  HRESULT STDMETHODCALLTYPE get_Mask(LONG* out) override {
    return Get(out, [&] { return Obj().Mask(); });
  }
  HRESULT STDMETHODCALLTYPE put_Mask(LONG m) override {
    return Run([&] { Obj().SetMask(m); });
  }
  HRESULT STDMETHODCALLTYPE get_IndexQualifier(VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().IndexQualifier(); });
  }
  HRESULT STDMETHODCALLTYPE put_IndexQualifier(VARIANT_BOOL on) override {
    // Bool maps the VARIANT_BOOL to a C++ bool for the host setter. The matching getter returns
    // the host bool and leaves the VARIANT_BOOL form to Get.
    return Run([&] { Obj().SetIndexQualifier(Bool(on)); });
  }
  HRESULT STDMETHODCALLTYPE get_InfoQualifier(VARIANT_BOOL* out) override {
    return Get(out, [&] { return Obj().InfoQualifier(); });
  }
  HRESULT STDMETHODCALLTYPE put_InfoQualifier(VARIANT_BOOL on) override {
    return Run([&] { Obj().SetInfoQualifier(Bool(on)); });
  }
};

// Request and Reply are exchanged as IHostDataItemList pointers. On the host side they are the
// same Ptr<host::DataItemList> values that the proxy's getters return.
class TransactionDefStub : public HostStub<host::TransactionDef, IHostTransactionDef> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE get_Number(LONG* out) override {
    return Get(out, [&] { return Obj().Number(); });
  }
  HRESULT STDMETHODCALLTYPE put_Number(LONG n) override {
    return Run([&] { Obj().SetNumber(n); });
  }
  HRESULT STDMETHODCALLTYPE get_Request(IHostDataItemList** out) override {
    return Get(out, [&] { return Obj().Request(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Request(IHostDataItemList* items) override {
    return Run([&] { Obj().SetRequest(FromCom(items)); });
  }
  HRESULT STDMETHODCALLTYPE get_Reply(IHostDataItemList** out) override {
    return Get(out, [&] { return Obj().Reply(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Reply(IHostDataItemList* items) override {
    return Run([&] { Obj().SetReply(FromCom(items)); });
  }
};

// The value and type are plain LONG properties. The texts arrive as BSTR and reach the host
// setters as std::string through FromBstr.
class ResponseCodeStub : public HostStub<host::ResponseCode, IHostResponseCode> {
 public:
  using HostStub::HostStub;
  HRESULT STDMETHODCALLTYPE get_Value(LONG* out) override {
    return Get(out, [&] { return Obj().Value(); });
  }
  HRESULT STDMETHODCALLTYPE put_Value(LONG v) override {
    return Run([&] { Obj().SetValue(v); });
  }
  HRESULT STDMETHODCALLTYPE get_Type(LONG* out) override {
    return Get(out, [&] { return Obj().Type(); });
  }
  HRESULT STDMETHODCALLTYPE put_Type(LONG t) override {
    return Run([&] { Obj().SetType(t); });
  }
  // The getter returns the host std::string; producing the BSTR for the out pointer is left to
  // Get.
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* out) override {
    return Get(out, [&] { return Obj().Description(); });
  }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR t) override {
    return Run([&] { Obj().SetDescription(FromBstr(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_Help(BSTR* out) override {
    return Get(out, [&] { return Obj().Help(); });
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR t) override {
    return Run([&] { Obj().SetHelp(FromBstr(t)); });
  }
};

// Derives from DefinitionStub, mirroring CommandDefProxy's DefinitionProxy base. Only the
// command-specific properties are served here.
class CommandDefStub : public DefinitionStub<host::CommandDef, IHostCommandDef> {
 public:
  using DefinitionStub::DefinitionStub;
  HRESULT STDMETHODCALLTYPE get_Number(LONG* out) override {
    return Get(out, [&] { return Obj().Number(); });
  }
  HRESULT STDMETHODCALLTYPE put_Number(LONG n) override {
    return Run([&] { Obj().SetNumber(n); });
  }
  HRESULT STDMETHODCALLTYPE get_Operation(LONG* out) override {
    return Get(out, [&] { return Obj().Operation(); });
  }
  HRESULT STDMETHODCALLTYPE put_Operation(LONG o) override {
    return Run([&] { Obj().SetOperation(o); });
  }
  // The list pointers returned here are served by the ListStub aliases below, so a client can walk
  // the transactions and response codes item by item.
  HRESULT STDMETHODCALLTYPE get_Transactions(IHostTransactionList** out) override {
    return Get(out, [&] { return Obj().Transactions(); });
  }
  HRESULT STDMETHODCALLTYPE putref_Transactions(IHostTransactionList* t) override {
    return Run([&] { Obj().SetTransactions(FromCom(t)); });
  }
  HRESULT STDMETHODCALLTYPE get_ResponseCodes(IHostResponseCodeList** out) override {
    return Get(out, [&] { return Obj().ResponseCodes(); });
  }
  HRESULT STDMETHODCALLTYPE putref_ResponseCodes(IHostResponseCodeList* c) override {
    return Run([&] { Obj().SetResponseCodes(FromCom(c)); });
  }
};

using DataItemListStub = ListStub<host::DataItemList, IHostDataItemList, IHostDataItem>;
using TransactionListStub =
    ListStub<host::TransactionList, IHostTransactionList, IHostTransactionDef>;
using ResponseCodeListStub =
    ListStub<host::ResponseCodeList, IHostResponseCodeList, IHostResponseCode>;

}  // namespace

// Each binding names a host type together with its stub, which serves the COM interface from a
// host object, and its proxy, which serves the host interface from a COM object. All seven types
// in this file are bound, including the three lists.
GNX_COM_DEFINE_BINDING(DataItem, DataItemStub, DataItemProxy)
GNX_COM_DEFINE_BINDING(DataItemList, DataItemListStub, DataItemListProxy)
GNX_COM_DEFINE_BINDING(TransactionDef, TransactionDefStub, TransactionDefProxy)
GNX_COM_DEFINE_BINDING(TransactionList, TransactionListStub, TransactionListProxy)
GNX_COM_DEFINE_BINDING(ResponseCode, ResponseCodeStub, ResponseCodeProxy)
GNX_COM_DEFINE_BINDING(ResponseCodeList, ResponseCodeListStub, ResponseCodeListProxy)
GNX_COM_DEFINE_BINDING(CommandDef, CommandDefStub, CommandDefProxy)

}  // namespace gnx::com
