/*
 * Tests RefKernel, which builds definitions on demand through the builder functions registered in
 * a BuilderSet. It also holds current values and resolves array elements and collection members
 * through those built definitions. Builders here read current values while they are being built,
 * which re-enters the kernel. The tests use that to check that self- and mutual reads end, and
 * that the kernel's own builds stay out of the caller's trace and error log. Reset must restore
 * the kernel as first built. Two smaller tests cover RefRefList's position rules and
 * RefStatusBytes' bounds.
 */
#include "refhost/ref_kernel.h"

#include <gtest/gtest.h>

#include "common/shared_routines.h"
#include "refhost/ref_host.h"
#include "refhost/ref_structure.h"
#include "refhost/ref_variable.h"
#include "tests/support/trace_match.h"

namespace gnx::refhost {
namespace {

namespace k = host::kind;
using common::BuildContext;
using common::CurrentValue;
using common::MakeRef;

// Add with position 0 and 0 appends, so elements keep the order of the calls that add them.
void AddElement(const BuildContext& ctx, host::ElementList& list, std::int32_t index,
                const std::string& target, std::int32_t kind) {
  auto e = ctx.factory.CreateArrayElement();
  e->SetIndex(index);
  e->SetRef(MakeRef(ctx.factory, target, kind));
  list.Add(e, 0, 0);
}

void AddMember(const BuildContext& ctx, host::MemberList& list, const std::string& name,
               const std::string& target, std::int32_t kind) {
  auto m = ctx.factory.CreateCollectionMember();
  m->SetName(name);
  m->SetRef(MakeRef(ctx.factory, target, kind));
  list.Add(m, 0, 0);
}

// The indices 5, 1 and 7 sit at positions 1, 2 and 3, so a lookup by index and a lookup by
// position would give different answers. Index 7 names a target that is never registered.
void DynamicVariables(const BuildContext& ctx, host::ArrayDef& def) {
  auto list = ctx.factory.CreateElementList();
  AddElement(ctx, *list, 5, "parOperationCode", k::kVariable);
  AddElement(ctx, *list, 1, "var_collection_level_1", k::kCollection);  // indices are not positions
  AddElement(ctx, *list, 7, "no_such_variable", k::kVariable);
  def.SetElements(list);
}

// Member names are matched case-sensitively, as the failed lookup of "digital_value" shows.
void LevelCollection(const BuildContext& ctx, host::CollectionDef& def) {
  auto list = ctx.factory.CreateMemberList();
  AddMember(ctx, *list, "DIGITAL_VALUE", "parMeasuredValue", k::kVariable);
  AddMember(ctx, *list, "MENU", "CALIBRATION", k::kMenu);
  def.SetMembers(list);
}

// Reads its own current value while being built.
void SelfReading(const BuildContext& ctx, host::VariableDef& def) {
  // The inner request for this same variable ends instead of recursing, and the label becomes the
  // value already set, e.g. "658".
  def.SetLabel(CurrentValue(ctx, "parOperationCode").AsText());
}
// Two variables that read each other.
void ReadsMode(const BuildContext& ctx, host::VariableDef& def) {
  def.SetLabel("mode " + CurrentValue(ctx, "parOperationMode").AsText());
}
void ReadsCode(const BuildContext& ctx, host::VariableDef& def) {
  def.SetLabel("code " + CurrentValue(ctx, "parOperationCode_DIAGNOSTIC").AsText());
}
// The packed ASCII type is why tag starts as empty text while numeric variables start at 0.
void TextType(const BuildContext&, host::VariableDef& def) {
  def.Type()->SetTypeCode(host::type_code::kPackedAscii);
}
// Leaves a text in the error log of whatever request builds it.
void LogsWhenBuilt(const BuildContext& ctx, host::VariableDef& def) {
  // The text goes to the error log of whichever model requested the build. A build the kernel
  // makes on its own behalf must leave no text there.
  ctx.Model().ErrorLog()->Add("built message");
  def.SetLabel("message");
}
void ReadsMessage(const BuildContext& ctx, host::VariableDef& def) {
  def.SetLabel(CurrentValue(ctx, "message").AsText());
}

// A function-local static is built once, on first call. Its lifetime covers every RefHost, which
// keeps only a pointer to it.
const common::BuilderSet& Builders() {
  static const common::BuilderSet set = [] {
    common::BuilderSet s;
    s.AddArray("dynamic_variables", DynamicVariables);
    s.AddCollection("var_collection_level_1", LevelCollection);
    s.AddVariable("parOperationCode", SelfReading, nullptr);
    s.AddVariable("parOperationCode_DIAGNOSTIC", ReadsMode, nullptr);
    s.AddVariable("parOperationMode", ReadsCode, nullptr);
    s.AddVariable("tag", TextType, nullptr);
    s.AddVariable("message", LogsWhenBuilt, nullptr);
    s.AddVariable("descriptor", ReadsMessage, nullptr);
    return s;
  }();
  return set;
}

class Kernel : public ::testing::Test {
 protected:
  RefHost host{{.builders = &Builders()}};
  RefKernel& kernel() { return *host.kernel; }
  host::Ptr<host::ItemRef> Ref(const std::string& name, std::int32_t kind) {
    return MakeRef(*host.factory, name, kind);
  }
};

// The type decides the starting value: 0 for numbers, "" for packed text. SetValue on a name that
// was never registered throws rather than creating the variable.
TEST_F(Kernel, CurrentValuesStartAtZeroOrEmptyTextAndCanBeSet) {
  EXPECT_EQ(kernel().GetVariable(Ref("parMediaType", k::kVariable))->Value(), host::VarValue(0));
  EXPECT_EQ(kernel().GetVariable(Ref("tag", k::kVariable))->Value(), host::VarValue(""));
  kernel().SetValue("parMediaType", 3);
  kernel().SetValue("tag", "LT-101");
  EXPECT_EQ(kernel().GetVariable(Ref("parMediaType", k::kVariable))->Value(), host::VarValue(3));
  EXPECT_EQ(kernel().GetVariable(Ref("tag", k::kVariable))->Value(), host::VarValue("LT-101"));
  EXPECT_THROW(kernel().SetValue("no_such_variable", 1), host::HostError);
}

// A known name asked for under the wrong kind is rejected just like an unknown name or a null
// reference.
TEST_F(Kernel, UnknownItemsAndWrongKindsAreHostErrors) {
  EXPECT_THROW(kernel().GetVariable(Ref("no_such_variable", k::kVariable)), host::HostError);
  EXPECT_THROW(kernel().GetVariable(Ref("hart_var", k::kArray)), host::HostError);
  EXPECT_THROW(kernel().GetArray(Ref("tag", k::kVariable)), host::HostError);
  EXPECT_THROW(kernel().GetCollection(Ref("DTMData", k::kArray)), host::HostError);
  EXPECT_THROW(kernel().GetVariable(nullptr), host::HostError);
}

TEST_F(Kernel, ABuilderThatAsksForItselfOrItsAskerEnds) {
  kernel().SetValue("parOperationCode", 658);
  EXPECT_EQ(kernel().GetVariable(Ref("parOperationCode", k::kVariable))->Label(), "658");
  kernel().SetValue("parOperationMode", 1);
  kernel().SetValue("parOperationCode_DIAGNOSTIC", 2);
  EXPECT_EQ(kernel().GetVariable(Ref("parOperationMode", k::kVariable))->Label(), "code 2");
  EXPECT_EQ(kernel().GetVariable(Ref("parOperationCode_DIAGNOSTIC", k::kVariable))->Label(),
            "mode 1");
}

// A failed resolution returns null, while a null array argument throws. The tests check both
// outcomes below.
TEST_F(Kernel, ArrayElementsAndMembersResolveThroughTheBuiltDefinitions) {
  auto array = kernel().GetArray(Ref("dynamic_variables", k::kArray))->Item()->AsArray();
  ASSERT_NE(array, nullptr);
  auto level = kernel().ResolveArrayElement(array, 1);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Ref()->Name(), "var_collection_level_1");
  EXPECT_EQ(level->AsVariable(), nullptr);  // a view of another kind is Nothing
  auto collection = level->AsCollection();
  ASSERT_NE(collection, nullptr);
  auto value = kernel().ResolveMember(collection, "DIGITAL_VALUE");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Ref()->Name(), "parMeasuredValue");
  EXPECT_EQ(value->Ref()->GetKind(), k::kVariable);
  EXPECT_EQ(kernel().ResolveMember(collection, "MENU")->Ref()->GetKind(), k::kMenu);

  EXPECT_EQ(kernel().ResolveArrayElement(array, 5)->Ref()->Name(), "parOperationCode");
  EXPECT_EQ(kernel().ResolveArrayElement(array, 2), nullptr);  // position 2, no index 2
  EXPECT_EQ(kernel().ResolveArrayElement(array, 7), nullptr);  // target not registered
  EXPECT_EQ(kernel().ResolveMember(collection, "digital_value"), nullptr);
  EXPECT_THROW(kernel().ResolveArrayElement(nullptr, 1), host::HostError);
}

// An empty ArrayDef has no elements, so index 1 no longer resolves. An unregistered array name
// throws even before the null definition is looked at.
TEST_F(Kernel, AReplacedArrayResolvesNothing) {
  kernel().ReplaceArray("dynamic_variables", host.factory->CreateArrayDef());
  auto array = kernel().GetArray(Ref("dynamic_variables", k::kArray));
  EXPECT_EQ(kernel().ResolveArrayElement(array, 1), nullptr);
  EXPECT_THROW(kernel().ReplaceArray("no_such_array", nullptr), host::HostError);
}

// The built tag value is captured before the changes so Reset can be compared against it. Reset
// must clear set values and also undo ReplaceArray.
TEST_F(Kernel, ResetGivesBackTheKernelAsBuilt) {
  const auto built_tag = kernel().Value("tag");
  auto array = kernel().GetArray(Ref("dynamic_variables", k::kArray));
  ASSERT_NE(kernel().ResolveArrayElement(array, 1), nullptr);
  kernel().SetValue("tag", "CHANGED");
  kernel().SetValue("parOperationCode", 658);
  kernel().ReplaceArray("dynamic_variables", host.factory->CreateArrayDef());
  kernel().Reset();
  EXPECT_TRUE(kernel().Values().empty());
  EXPECT_EQ(kernel().Value("tag"), built_tag);
  EXPECT_EQ(kernel().Value("parOperationCode"), host::VarValue{});
  array = kernel().GetArray(Ref("dynamic_variables", k::kArray));
  EXPECT_NE(kernel().ResolveArrayElement(array, 1), nullptr);
}

// The trace is cleared first so it holds only this request's calls. Building "descriptor" reads
// "message", whose builder logs a text, yet neither that build nor its log entry may appear.
TEST_F(Kernel, BuildsOnTheKernelsOwnBehalfStayOutOfTraceAndErrorLog) {
  auto ref = Ref("descriptor", k::kVariable);
  host.trace->Clear();
  auto def = host.NewVariable("descriptor");
  host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, "descriptor", def);
  EXPECT_TRUE(host.componentModel->errorLog->texts.empty());
  // The component's calls are there, the kernel's build of "message" is not.
  auto lines = testing::TraceMembers(*host.trace);
  EXPECT_EQ(lines, (std::vector<std::string>{"Factory.CreateItemRef", "ItemRef.SetTarget",
                                             "Kernel.GetVariable", "VariableDef.Value",
                                             "VariableDef.SetLabel"}));
}

// Positions are 1-based. Add(x, p, 0) inserts before position p, Add(x, 0, q) inserts after
// position q, and Add(x, 0, 0) appends. Here [a,b,c,d] becomes [a,b,x,c,d] after position 2, then
// y goes before position 3. Positions past the end, negative positions and Item(0) throw.
TEST(RefLists, AddFollowsTheHostsInsertionRule) {
  auto trace = std::make_shared<CallTrace>();
  RefRefList list(trace, "RefList");
  auto ref = [&](const char* name) {
    auto r = std::make_shared<RefItemRef>(trace);
    r->name = name;
    r->kind = 0;
    return r;
  };
  auto names = [&] {
    std::string out;
    for (const auto& r : list.items) out += TargetOf(r).first;
    return out;
  };
  list.Add(ref("c"), 1, 0);  // front of an empty list
  list.Add(ref("b"), 1, 0);
  list.Add(ref("a"), 1, 0);
  EXPECT_EQ(names(), "abc");
  list.Add(ref("d"), 0, 0);
  list.Add(ref("x"), 0, 2);
  list.Add(ref("y"), 3, 0);
  EXPECT_EQ(names(), "abyxcd");
  EXPECT_THROW(list.Add(ref("z"), 8, 0), host::HostError);
  EXPECT_THROW(list.Add(ref("z"), 0, 7), host::HostError);
  EXPECT_THROW(list.Add(ref("z"), -1, 0), host::HostError);
  EXPECT_THROW(list.Item(0), host::HostError);
  EXPECT_EQ(TargetOf(list.Item(6)).first, "d");
}

// After SetSize(3), indices 0 to 2 are valid and bytes never set read 0. Index 3, index -1 and a
// negative size throw.
TEST(RefStatusBytes, HoldsTheSizeItWasGivenAndGuardsItsIndex) {
  RefStatusBytes status(std::make_shared<CallTrace>());
  status.SetSize(3);
  status.SetByte(0, 16);
  EXPECT_EQ(status.GetByte(0), 16);
  EXPECT_EQ(status.GetByte(2), 0);
  EXPECT_THROW(status.GetByte(3), host::HostError);
  EXPECT_THROW(status.GetByte(-1), host::HostError);
  EXPECT_THROW(status.SetSize(-1), host::HostError);
}

}  // namespace
}  // namespace gnx::refhost
