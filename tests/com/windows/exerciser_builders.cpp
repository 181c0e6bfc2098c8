/*
 * Fills the descriptions of the items listed in ExerciserBuilders by driving each host interface.
 * Most setters are followed by their getter. Lists are filled, then counted and indexed. Kernel
 * and component-model lookups are made both where they succeed and where they yield nothing. Each
 * builder takes a BuildContext (its factory, kernel and model) and the definition to fill; method
 * bodies take a MethodRun instead. Values sit at range ends (negative, beyond 32 bits, empty,
 * kText), so a value changed on the way shows up in the host-call trace. The set is a
 * function-local static, built once on the first call.
 */
#include "tests/com/windows/exerciser_builders.h"

#include <cstdint>
#include <string>

#include "host/host_error.h"

namespace gnx::wintest {

namespace {

using common::BuildContext;
namespace k = host::kind;

// Multilingual text with line breaks, accents and a character outside the
// basic plane.
const std::string kText =
    "Label|de|Bezeichnung \xC3\xA4\xC3\xB6\xC3\xBC\r\n|fr|\xC3\x89tiquette |kt|\xF0\x9D\x84\x9E";

// `p`, or the host error for a missing object.
template <class T>
std::shared_ptr<T> Must(std::shared_ptr<T> p, const char* what) {
  host::Need(p, what);
  return p;
}

// Every reference in this file is made here, through common::MakeRef with the context's factory,
// so a name and kind always go through the same path.
host::Ptr<host::ItemRef> Ref(const BuildContext& ctx, const char* name, std::int32_t kind) {
  return common::MakeRef(ctx.factory, name, kind);
}

// Every member of a reference list: Add front and back, Count, Item.
host::Ptr<host::RefList> Refs(const BuildContext& ctx, const char* first, const char* second) {
  // Two entries are added at positions 0 and 1; the one-entry lists below read Item(1), so Item
  // counts from 1 while Add's position counts from 0.
  auto list = ctx.factory.CreateRefList();
  list->Add(Ref(ctx, first, k::kVariable), 0, 0);
  list->Add(Ref(ctx, second, k::kVariable), 1, 0);
  // Results of getters here and below are discarded; each call exists only so that it appears in
  // the host-call trace.
  list->Count();
  list->Item(1)->Name();
  return list;
}

host::Ptr<host::ActionList> Actions(const BuildContext& ctx, const char* method) {
  auto list = ctx.factory.CreateActionList();
  list->Add(Ref(ctx, method, k::kMethod), 0, 0);
  list->Count();
  list->Item(1)->GetKind();
  return list;
}

// Builds a type whose attributes each take an unusual value, so a narrowed or reinterpreted value
// differs between the two hosts.
host::Ptr<host::VarType> Type(const BuildContext& ctx) {
  auto& f = ctx.factory;
  auto t = f.CreateVarType();
  t->SetTypeCode(5);
  t->TypeCode();
  t->SetSize(4);
  t->Size();
  t->SetScalingFactor(0.001);
  t->ScalingFactor();
  t->SetDisplayFormat("8.3f");
  t->DisplayFormat();
  t->SetEditFormat("");
  t->EditFormat();
  t->SetArithmeticOptions(-1);
  t->ArithmeticOptions();
  // The minimum and maximum go through different first arguments, 1 and 2, and the minimum is
  // close to the double range limit.
  t->SetMinValue(1, -1.5e300);
  t->SetMaxValue(2, 3.25);
  // 1 << 40 is 1099511627776, which does not fit in 32 bits, so a narrowing path would change it.
  t->SetHighestEnumValue(std::int64_t{1} << 40);
  t->HighestEnumValue();
  // -2 has every bit set except the lowest, which tests sign handling of the mask.
  t->SetHighestBitMask(-2);
  t->HighestBitMask();
  auto entry = f.CreateEnumValue();
  entry->SetValue(-3);
  entry->Value();
  entry->SetDescription(kText);
  entry->Description();
  entry->SetHelp("");
  entry->Help();
  t->AddEnumValue(-3, entry);
  // -3 was just added, so Must expects a hit; the lookup of 99 below has no entry and is expected
  // to yield nothing.
  Must(t->EnumValue(-3), "entry")->Description();
  t->EnumValue(99);  // Nothing
  auto bits = f.CreateBitEnumValue();
  bits->SetValue(0x80);
  bits->SetFunctionalClass(f.CreateCollection());
  bits->FunctionalClass();
  auto classes = f.CreateStatusClassList();
  classes->SetFlag(2, true);
  classes->Flag(2);
  // Flag 3 was never set, so this reads a default, while flag 2 was set on the line before.
  classes->Flag(3);
  auto status = f.CreateStatusClass();
  auto output = f.CreateOutputStatus();
  output->SetKind(1);
  output->Kind();
  output->SetFlag(0, true);
  output->SetFlag(1, false);
  output->Flag(0);
  status->SetOutputStatus(output);
  status->OutputStatus();
  classes->Add(status, 0, 0);
  classes->Count();
  classes->Item(1);
  bits->SetStatusClasses(classes);
  bits->StatusClasses();
  bits->SetAction(Ref(ctx, "read_MaxDist", k::kMethod));
  bits->Action();
  t->AddBitEnumValue(0x80, bits);
  // A freshly made, unfilled array definition is set, and is then read back.
  t->SetIndexArray(f.CreateArrayDef());
  t->IndexArray();
  auto values = f.CreateIndexValueList();
  // -7 is negative and 32767 is the largest 16-bit signed value; Item(2) reads the second of them.
  values->Add(-7);
  values->Add(32767);
  values->Count();
  values->Item(2);
  t->SetIndexValues(values);
  t->IndexValues();
  return t;
}

// Fills the variable "tag". Every action list, a type from Type and extreme values all go through
// one definition.
void Variable(const BuildContext& ctx, host::VariableDef& def) {
  def.SetLabel(kText);
  def.Label();
  def.SetHelp("");
  def.Help();
  auto classes = Must(def.Class(), "Class");
  classes->SetFlag(7, true);
  classes->SetFlag(12, false);
  classes->Flag(7);
  def.SetHandling(0, true);
  def.SetHandling(1, false);
  def.Handling(0);
  def.SetType(Type(ctx));
  def.Type();
  def.SetValidity(false);
  def.Validity();
  def.SetConstantUnit("mm");
  def.ConstantUnit();
  // The value is read before any is set, then an integer beyond 32 bits, a double and a text are
  // set in turn, so each variant kind crosses once.
  def.Value();
  def.SetValue(host::VarValue(std::int64_t{1} << 40));
  def.SetValue(host::VarValue(-0.125));
  def.SetValue(host::VarValue(kText));
  def.Value();
  // Each action list is built separately by Actions, with a different method name, so mixing up
  // the pre and post lists would show up in the description.
  def.SetPreEditActions(Actions(ctx, "parDistanceUnit_pre_edit"));
  def.PreEditActions();
  def.SetPostEditActions(Actions(ctx, "parDistanceUnit_post_edit"));
  def.PostEditActions();
  def.SetPreReadActions(Actions(ctx, "read_MaxDist"));
  def.PreReadActions();
  def.SetPostReadActions(Actions(ctx, "post_read_parStartMappingRecord"));
  def.PostReadActions();
  def.SetPostWriteActions(Actions(ctx, "setIsOnline"));
  def.PostWriteActions();
  // The definition's own reference is set back on it, a round trip through getter and setter.
  def.SetRef(def.Ref());
  // The item handle is asked for every view, including those of other kinds than a variable.
  auto handle = Must(def.Item(), "Item");
  handle->Ref();
  handle->AsVariable();
  handle->AsMethod();
  handle->AsArray();
  handle->AsCollection();
}

// The kernel, the component model, the item list and the error log.
void Kernel(const BuildContext& ctx, host::VariableDef& def) {
  // Each lookup uses a name registered by this set: parOperationCode, hart_var element 0 (filled
  // by Array), DTMData's member_tag (filled by Collection) and setIsOnline.
  auto& kernel = ctx.Kernel();
  Must(kernel.GetVariable(Ref(ctx, "parOperationCode", k::kVariable)), "variable")->Value();
  auto array = kernel.GetArray(Ref(ctx, "hart_var", k::kArray));
  auto element = Must(kernel.ResolveArrayElement(array, 0), "element");
  element->Ref()->Name();
  Must(element->AsVariable(), "view")->Label();
  // Index 99 is past the single element that Array adds.
  kernel.ResolveArrayElement(array, 99);  // Nothing
  auto collection = kernel.GetCollection(Ref(ctx, "DTMData", k::kCollection));
  Must(kernel.ResolveMember(collection, "member_tag"), "member")->Ref();
  kernel.ResolveMember(collection, "no member");  // Nothing
  Must(kernel.GetMethod(Ref(ctx, "setIsOnline", k::kMethod)), "method")->Label();
  auto& model = ctx.Model();
  auto items = Must(model.Items(), "Items");
  items->Count();
  // At(1) takes a position in the item list; Item below looks up by reference.
  items->At(1)->Ref()->GetKind();
  Must(items->Item(Ref(ctx, "tag", k::kVariable)), "item")->AsVariable();
  auto log = Must(model.ErrorLog(), "ErrorLog");
  log->Add("5D\\4A\\0401\\Krt60x010400.ddl:6949, 39: reference evaluates to Nothing");
  // Items count from 1, so Item(Count()) reads the entry just added.
  log->Item(log->Count());
  // The class flag is set only after all the lookups, so the trace shows these calls in their
  // order against the definition.
  def.Class()->SetFlag(8, true);
}

// A host call that fails: the kernel knows no such variable. (A command: the
// reference host builds variables on its own too, for their current values.)
void Failing(const BuildContext& ctx, host::CommandDef& def) {
  // The number is set to 0 before the failing lookup. The test expects that lookup to end the
  // request with a not-found error, so -1 is written only if the lookup returns.
  def.SetNumber(0);
  ctx.Kernel().GetVariable(Ref(ctx, "no_such_variable", k::kVariable));
  def.SetNumber(-1);
}

// Builds a request or reply list of one field, which refers to tag, and one constant; the constant
// is -32768 for the request and 32767 for the reply, the two ends of the 16-bit range.
host::Ptr<host::DataItemList> Fields(const BuildContext& ctx, std::int16_t constant) {
  auto& f = ctx.factory;
  auto list = f.CreateDataItemList();
  auto field = f.CreateDataItem();
  field->SetItemType(1);
  field->ItemType();
  field->SetRef(Ref(ctx, "tag", k::kVariable));
  field->Ref();
  // 0xFF000000 does not fit in a signed 32-bit value; cast, it becomes -16777216, so the sign bit
  // is set.
  field->SetMask(static_cast<std::int32_t>(0xFF000000u));
  field->Mask();
  field->SetIndexQualifier(true);
  field->IndexQualifier();
  field->SetInfoQualifier(false);
  field->InfoQualifier();
  auto fixed = f.CreateDataItem();
  fixed->SetItemType(0);
  fixed->SetConstant(constant);
  fixed->Constant();
  list->Add(field, 1, 0);
  // Both entries are added at position 1; Item(2) then reads whichever ended second.
  list->Add(fixed, 1, 0);
  list->Count();
  list->Item(2);
  return list;
}

void Command(const BuildContext& ctx, host::CommandDef& def) {
  auto& f = ctx.factory;
  // Command 175 and response code 16 are the same numbers MethodBody passes to
  // DisplayResponseStatus and SendWithStatus.
  def.SetNumber(175);
  def.Number();
  def.SetOperation(2);
  def.Operation();
  auto transaction = f.CreateTransactionDef();
  transaction->SetNumber(0);
  transaction->Number();
  transaction->SetRequest(Fields(ctx, -32768));
  transaction->Request();
  transaction->SetReply(Fields(ctx, 32767));
  transaction->Reply();
  auto transactions = f.CreateTransactionList();
  transactions->Add(transaction, 0, 0);
  transactions->Count();
  transactions->Item(1);
  def.SetTransactions(transactions);
  def.Transactions();
  auto code = f.CreateResponseCode();
  code->SetValue(16);
  code->Value();
  code->SetType(3);
  code->Type();
  code->SetDescription(kText);
  code->Description();
  code->SetHelp("");
  code->Help();
  auto codes = f.CreateResponseCodeList();
  codes->Add(code, 0, 0);
  codes->Count();
  codes->Item(1);
  def.SetResponseCodes(codes);
  def.ResponseCodes();
}

void Menu(const BuildContext& ctx, host::MenuDef& def) {
  def.SetLabel(kText);
  def.Label();
  auto item = ctx.factory.CreateMenuItem();
  item->SetRef(Ref(ctx, "tag", k::kVariable));
  item->Ref();
  item->SetQualifier(1, true);
  item->Qualifier(1);
  auto items = ctx.factory.CreateMenuItemList();
  items->Add(item, 0, 0);
  // The second menu item is left empty, with no reference or qualifier set.
  items->Add(ctx.factory.CreateMenuItem(), 1, 0);
  items->Count();
  items->Item(2);
  def.SetItems(items);
  def.Items();
}

// Attribute builder of setIsOnline: the validity is set to true here, and MethodValidity, its
// separate validity builder, sets it to false.
void MethodAttrs(const BuildContext&, host::MethodDef& def) {
  def.SetLabel(kText);
  def.Label();
  def.SetHelp("help");
  def.Help();
  auto classes = Must(def.Class(), "Class");
  classes->SetFlag(9, true);
  classes->Flag(9);
  def.SetValidity(true);
  def.Validity();
  def.Item()->AsMethod();
}

void MethodValidity(const BuildContext&, host::MethodDef& def) { def.SetValidity(false); }

// Every built-in, the unlock code of the settings, and a nested abort method.
void MethodBody(const common::MethodRun& run) {
  auto builtins = Must(run.ctx.Model().GetBuiltins(run.obj, run.name), "built-ins");
  // Each reaction setter is called once with 0 and once with 1; 0x7F and 0x80 lie on either side
  // of the signed byte limit.
  for (int reaction = 0; reaction < 2; ++reaction) {
    builtins->SetReactionA(0x7F, reaction);
    builtins->SetReactionB(0x80, reaction);
    builtins->SetReactionC(reaction);
    builtins->SetReactionD(reaction);
    builtins->SetReactionE(-1, reaction);
    builtins->SetReactionF(reaction);
  }
  builtins->GetAbortFlag();
  builtins->AddAbortMethod("read_MaxDist");
  builtins->AbortMethods()->Count();
  auto prompt_items = run.ctx.factory.CreateCollection();
  prompt_items->Add(run.obj, 0, 0);
  prompt_items->Count();
  prompt_items->Item(1);
  builtins->SetPromptItems(prompt_items);
  builtins->Acknowledge(kText, 0);
  builtins->DisplayResponseStatus(175, 16);
  builtins->GetInt("parOperationCode");
  builtins->GetLong("parOperationCode");
  builtins->GetFloat("parEmptyCalibration");
  builtins->PutInt("parOperationCode", -2);
  // The unlock code comes from the run's settings; the registry test looks for this exact PutLong
  // in the built-in calls.
  builtins->PutLong("parOperationCode", run.settings.downloadUnlockCode);
  builtins->PutFloat("parEmptyCalibration", 1.5f);
  builtins->Assign("parDistanceUnit", "parDistanceUnit_cache");
  builtins->SaveValues();
  builtins->SendCommand(1);
  builtins->SendTransaction(174, 0);
  auto status = run.ctx.factory.CreateStatusBytes();
  status->SetSize(3);
  status->Size();
  builtins->SendWithStatus(175, status);
  status->GetByte(0);
  status->SetByte(1, 0x80);
  status->GetByte(1);
  // read_MaxDist, whose body is AbortBody, is run as a nested method in abort mode. The guard
  // keeps a run already in abort from starting another.
  if (!run.inAbort) run.runMethod("read_MaxDist", true);
}

void AbortBody(const common::MethodRun& run) {
  auto builtins = Must(run.ctx.Model().GetBuiltins(run.obj, run.name), "built-ins");
  // parOperationCode is read only when the body runs in abort mode, as in the nested call from
  // MethodBody.
  if (run.inAbort) builtins->GetLong("parOperationCode");
  builtins->GetAbortFlag();
}

void Array(const BuildContext& ctx, host::ArrayDef& def) {
  def.SetLabel(kText);
  def.Label();
  auto element = ctx.factory.CreateArrayElement();
  // Index 0 is the element that Kernel resolves through hart_var.
  element->SetIndex(0);
  element->Index();
  element->SetDescription(kText);
  element->Description();
  element->SetHelp("");
  element->Help();
  element->SetRef(Ref(ctx, "tag", k::kVariable));
  element->Ref();
  auto elements = ctx.factory.CreateElementList();
  elements->Add(element, 0, 0);
  elements->Count();
  elements->Item(1);
  def.SetElements(elements);
  def.Elements();
}

void Collection(const BuildContext& ctx, host::CollectionDef& def) {
  def.SetLabel(kText);
  def.Label();
  auto member = ctx.factory.CreateCollectionMember();
  // The name matches Kernel's ResolveMember lookup; any other name is expected to yield nothing
  // there.
  member->SetName("member_tag");
  member->Name();
  member->SetDescription(kText);
  member->Description();
  member->SetHelp("");
  member->Help();
  member->SetRef(Ref(ctx, "tag", k::kVariable));
  member->Ref();
  auto members = ctx.factory.CreateMemberList();
  members->Add(member, 0, 0);
  members->Count();
  members->Item(1);
  def.SetMembers(members);
  def.Members();
}

void Unit(const BuildContext& ctx, host::UnitRelation& def) {
  def.SetUnitVariable(Ref(ctx, "parDistanceUnit", k::kVariable));
  def.UnitVariable();
  // Refs builds a new list on each call, so the unit relation and the refresh relation below do
  // not share a list object.
  def.SetDependents(Refs(ctx, "parEmptyCalibration", "parFullCalibration"));
  def.Dependents();
}

void Refresh(const BuildContext& ctx, host::RefreshRelation& def) {
  def.SetRefreshedItems(Refs(ctx, "parEmptyCalibration", "parFullCalibration"));
  def.RefreshedItems();
  def.SetTriggerItems(Refs(ctx, "parMediaType", "tag"));
  def.TriggerItems();
}

}  // namespace

const common::BuilderSet& ExerciserBuilders() {
  // Some slots take nullptr: tag's variable builder has no second function, and read_MaxDist has
  // only a body, with no attribute or validity builder.
  static const common::BuilderSet set = [] {
    common::BuilderSet s;
    s.AddVariable("tag", Variable, nullptr);
    s.AddVariable("descriptor", Kernel, nullptr);
    s.AddCommand("read_pv", Command);
    s.AddCommand("read_unique_identifier", Failing);
    s.AddMenu("root_menu", Menu);
    s.AddMethod("setIsOnline", MethodAttrs, MethodValidity, MethodBody);
    s.AddMethod("read_MaxDist", nullptr, nullptr, AbortBody);
    s.AddArray("hart_var", Array);
    s.AddCollection("DTMData", Collection);
    s.AddUnitRelation("parDistanceUnit_relation", Unit);
    s.AddRefreshRelation("parMediaType_refresh", Refresh);
    return s;
  }();
  return set;
}

}  // namespace gnx::wintest
