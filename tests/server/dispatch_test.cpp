#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/shared_routines.h"
#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"
#include "server/builder_catalog.h"
#include "tests/support/trace_match.h"

namespace gnx::server {
namespace {

namespace k = host::kind;
using common::BuildContext;

// Global state shared by every test in this file; a test that inspects it must clear it first,
// because earlier tests leave entries behind.
std::vector<std::string> g_runs;  // method bodies run, as "name/inAbort"

void LabelBuilt(const BuildContext&, host::VariableDef& def) { def.SetLabel("built"); }
void MarkInvalid(const BuildContext&, host::VariableDef& def) { def.SetValidity(false); }
// Reads a current value through the context, so this builder cannot run without a kernel; the
// null-kernel test relies on that to get the "Kernel is Nothing" error.
void NeedsKernel(const BuildContext& ctx, host::VariableDef& def) {
  def.SetLabel(common::CurrentValue(ctx, "parOperationCode").AsText());
}
void CommandBuilt(const BuildContext&, host::CommandDef& def) { def.SetNumber(1); }
void MenuBuilt(const BuildContext&, host::MenuDef& def) { def.SetLabel("built"); }
// Builds the reference through the context's factory; the tests only check that the result is
// non-null.
void UnitBuilt(const BuildContext& ctx, host::UnitRelation& def) {
  def.SetUnitVariable(common::MakeRef(ctx.factory, "parDistanceUnit", k::kVariable));
}
void RefreshBuilt(const BuildContext& ctx, host::RefreshRelation& def) {
  def.SetTriggerItems(ctx.factory.CreateRefList());
}
void ArrayBuilt(const BuildContext&, host::ArrayDef& def) { def.SetLabel("built"); }
void CollectionBuilt(const BuildContext&, host::CollectionDef& def) { def.SetLabel("built"); }
void MethodLabel(const BuildContext&, host::MethodDef& def) { def.SetLabel("built"); }
void MethodKeep(const BuildContext&, host::MethodDef&) {}
// Runs as the body of both registered methods. Outside abort it asks the routing to run
// Restart_Device with inAbort true; that nested run records "Restart_Device/true" and stops there.
// So one outer call leaves exactly two entries and never recurses.
void Body(const common::MethodRun& run) {
  g_runs.push_back(run.name + "/" + (run.inAbort ? "true" : "false"));
  if (!run.inAbort) run.runMethod("Restart_Device", true);
}

// Built once, on first use, by the lambda; every fixture host and every DispatchValidity host
// points at this same set, so tests must not expect to change it.
const common::BuilderSet& TestBuilders() {
  static const common::BuilderSet set = [] {
    common::BuilderSet s;
    // "tag" has MarkInvalid as a validity builder, while "IsOnline" passes nullptr; the validity
    // test depends on exactly this difference.
    s.AddVariable("tag", LabelBuilt, MarkInvalid);
    s.AddVariable("IsOnline", NeedsKernel, nullptr);
    s.AddCommand("read_pv", CommandBuilt);
    s.AddMenu("CALIBRATION", MenuBuilt);
    s.AddUnitRelation("parDistanceUnit_relation", UnitBuilt);
    s.AddRefreshRelation("parMediaType_refresh", RefreshBuilt);
    s.AddArray("hart_var", ArrayBuilt);
    s.AddCollection("DTMData", CollectionBuilt);
    // MethodKeep changes nothing, so a method's validity stays at the host's initial flag.
    s.AddMethod("setIsOnline", MethodLabel, MethodKeep, Body);
    s.AddMethod("Restart_Device", MethodKeep, MethodKeep, Body);
    return s;
  }();
  return set;
}

class Dispatch : public ::testing::Test {
 protected:
  // Each test gets a fresh host, with a new trace and new objects, wired to the shared builders.
  refhost::RefHost host{{.builders = &TestBuilders()}};
  DDDataModel& model() { return *host.dataModel; }
};

// Names that match no registered item of the kind asked for.
std::vector<std::string> ForeignNames(const std::string& registered) {
  std::string swapped = registered;  // every letter in the other case
  for (char& c : swapped) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
  }
  // A NUL after the first character only fails to match if the lookup compares the full
  // std::string length rather than a C string.
  std::string with_nul = registered;
  with_nul.insert(1, 1, '\0');
  // Each entry differs from the registered name in one way: empty, case swapped, a blank added at
  // either end, a NUL inserted, the last character dropped, two non-ASCII bytes prefixed, or a 1
  // << 20 = 1048576-character name.
  return {"",
          swapped,
          registered + " ",
          " " + registered,
          with_nul,
          registered.substr(0, registered.size() - 1),
          std::string("\xff\xfe") + registered,
          std::string(1 << 20, 'a')};
}

TEST_F(Dispatch, RegisteredNamesReachTheirBuilderOnThePassedObject) {
  auto var = host.NewVariable("tag");
  // Keeping a second pointer lets the test tell a builder that works in place from one that swaps
  // in a new object.
  auto passed = var;
  EXPECT_EQ(model().ComputeVarAttrs(host.kernel, host.componentModel, "tag", var), passed);
  EXPECT_EQ(var, passed);
  EXPECT_EQ(var->Label(), "built");

  auto cmd = host.NewCommand("read_pv");
  EXPECT_EQ(model().ComputeCmdAttrs(host.kernel, host.componentModel, "read_pv", cmd)->Number(), 1);
  auto menu = host.NewMenu("CALIBRATION");
  EXPECT_EQ(
      model().ComputeMenuAttrs(host.kernel, host.componentModel, "CALIBRATION", menu)->Label(),
      "built");
  auto unit = host.NewUnitRelation("parDistanceUnit_relation");
  model().ComputeUnitSpecifier(host.kernel, host.componentModel, "parDistanceUnit_relation", unit);
  EXPECT_NE(unit->UnitVariable(), nullptr);
  auto refresh = host.NewRefreshRelation("parMediaType_refresh");
  model().ComputeRefreshSpecifier(host.kernel, host.componentModel, "parMediaType_refresh",
                                  refresh);
  EXPECT_NE(refresh->TriggerItems(), nullptr);
  auto array = host.NewArray("hart_var");
  EXPECT_EQ(model().ComputeArrayAttrs(host.kernel, host.componentModel, "hart_var", array)->Label(),
            "built");
  auto collection = host.NewCollection("DTMData");
  EXPECT_EQ(model()
                .ComputeCollectionAttrs(host.kernel, host.componentModel, "DTMData", collection)
                ->Label(),
            "built");
  auto method = host.NewMethod("setIsOnline");
  EXPECT_EQ(
      model().ComputeMethodAttrs(host.kernel, host.componentModel, "setIsOnline", method)->Label(),
      "built");
}

// For every kind, each foreign name must leave the object untouched, make no host call and run no
// method body. An ASSERT inside a lambda ends only that lambda.
TEST_F(Dispatch, OtherNamesLeaveTheObjectUntouched) {
  struct Case {
    std::string registered;
    std::function<void(const std::string&)> request;
  };
  const std::vector<Case> cases = {
      {"tag",
       [&](const std::string& n) {
         auto o = host.NewVariable(n);
         auto p = o;
         ASSERT_EQ(model().ComputeVarAttrs(host.kernel, host.componentModel, n, o), p);
       }},
      {"tag",
       [&](const std::string& n) {
         auto o = host.NewVariable(n);
         auto p = o;
         ASSERT_EQ(model().ComputeVarType(host.kernel, host.componentModel, n, o), p);
       }},
      {"read_pv",
       [&](const std::string& n) {
         auto o = host.NewCommand(n);
         auto p = o;
         ASSERT_EQ(model().ComputeCmdAttrs(host.kernel, host.componentModel, n, o), p);
       }},
      {"CALIBRATION",
       [&](const std::string& n) {
         auto o = host.NewMenu(n);
         auto p = o;
         ASSERT_EQ(model().ComputeMenuAttrs(host.kernel, host.componentModel, n, o), p);
       }},
      {"setIsOnline",
       [&](const std::string& n) {
         auto o = host.NewMethod(n);
         auto p = o;
         ASSERT_EQ(model().ComputeMethodAttrs(host.kernel, host.componentModel, n, o), p);
       }},
      {"hart_var",
       [&](const std::string& n) {
         auto o = host.NewArray(n);
         auto p = o;
         ASSERT_EQ(model().ComputeArrayAttrs(host.kernel, host.componentModel, n, o), p);
       }},
      {"DTMData",
       [&](const std::string& n) {
         auto o = host.NewCollection(n);
         auto p = o;
         ASSERT_EQ(model().ComputeCollectionAttrs(host.kernel, host.componentModel, n, o), p);
       }},
      {"parDistanceUnit_relation",
       [&](const std::string& n) {
         auto o = host.NewUnitRelation(n);
         auto p = o;
         ASSERT_EQ(model().ComputeUnitSpecifier(host.kernel, host.componentModel, n, o), p);
       }},
      {"parMediaType_refresh",
       [&](const std::string& n) {
         auto o = host.NewRefreshRelation(n);
         auto p = o;
         ASSERT_EQ(model().ComputeRefreshSpecifier(host.kernel, host.componentModel, n, o), p);
       }},
      {"setIsOnline",
       [&](const std::string& n) {
         host::Ptr<host::Object> o = host.NewMethod(n);
         model().ExecuteMethodBody(host.kernel, host.componentModel, n, o, false);
       }},
  };
  for (const auto& c : cases) {
    for (const auto& name : ForeignNames(c.registered)) {
      // Cleared before each request so that any entry belongs to this name alone.
      host.trace->Clear();
      g_runs.clear();
      c.request(name);
      EXPECT_TRUE(host.trace->Entries().empty())
          << c.registered << " vs '" << name.substr(0, 20) << "'";
      EXPECT_TRUE(g_runs.empty());
    }
  }
}

// Names registered under one kind, asked for under another, must reach no builder, because each
// kind is looked up in its own table.
TEST_F(Dispatch, EachRelationKindIsRoutedOnlyByItsOwnOperation) {
  auto unit_as_refresh = host.NewRefreshRelation("parDistanceUnit_relation");
  model().ComputeRefreshSpecifier(host.kernel, host.componentModel, "parDistanceUnit_relation",
                                  unit_as_refresh);
  auto refresh_as_unit = host.NewUnitRelation("parMediaType_refresh");
  model().ComputeUnitSpecifier(host.kernel, host.componentModel, "parMediaType_refresh",
                               refresh_as_unit);
  // A variable name asked as a menu, a menu name asked as a variable.
  auto var_as_menu = host.NewMenu("tag");
  model().ComputeMenuAttrs(host.kernel, host.componentModel, "tag", var_as_menu);
  auto menu_as_var = host.NewVariable("CALIBRATION");
  model().ComputeVarAttrs(host.kernel, host.componentModel, "CALIBRATION", menu_as_var);
  EXPECT_TRUE(host.trace->Entries().empty());
}

// ComputeVarType must touch the same host members as ComputeVarAttrs and leave the same label, so
// both run the same attribute builders.
TEST_F(Dispatch, VarTypeIsTheWholeAttributeSet) {
  auto a = host.NewVariable("tag");
  model().ComputeVarAttrs(host.kernel, host.componentModel, "tag", a);
  auto attrs = testing::TraceMembers(*host.trace);
  host.trace->Clear();
  auto b = host.NewVariable("tag");
  model().ComputeVarType(host.kernel, host.componentModel, "tag", b);
  EXPECT_EQ(testing::TraceMembers(*host.trace), attrs);
  EXPECT_EQ(b->Label(), "built");
}

// Runs with both initial flags, so a constant result cannot pass. An unknown name and a name
// without a validity builder both report the object's flag as the host set it, while "tag" is
// always false because MarkInvalid runs.
TEST(DispatchValidity, ValidityIsTheObjectsFlagAfterTheValidityBuilder) {
  for (bool initial : {true, false}) {
    refhost::RefHost host({.initialValidity = initial, .builders = &TestBuilders()});
    auto& model = *host.dataModel;
    auto unknown = host.NewVariable("nothing");
    EXPECT_EQ(model.ComputeVarValidity(host.kernel, host.componentModel, "nothing", unknown),
              initial);
    auto unbuilt = host.NewVariable("IsOnline");  // registered, no validity builder
    EXPECT_EQ(model.ComputeVarValidity(host.kernel, host.componentModel, "IsOnline", unbuilt),
              initial);
    auto tag = host.NewVariable("tag");
    EXPECT_FALSE(model.ComputeVarValidity(host.kernel, host.componentModel, "tag", tag));
    auto method = host.NewMethod("setIsOnline");
    EXPECT_EQ(model.ComputeMethodValidity(host.kernel, host.componentModel, "setIsOnline", method),
              initial);
  }
}

// No builders exist for edit displays or write-as-one relations. Any name, even the empty one,
// returns the passed object and makes no host call, even with null kernel and model. A null object
// comes back as null.
TEST_F(Dispatch, EditDisplaysAndWriteAsOneRelationsReturnThePassedObject) {
  for (std::string name : {"tag", "CALIBRATION", "anything", ""}) {
    host::Ptr<host::Object> obj = host.NewMenu(name);
    auto passed = obj;
    EXPECT_EQ(model().ComputeEditDisplayAttrs(host.kernel, host.componentModel, name, obj), passed);
    EXPECT_EQ(model().ComputeWriteAsOneSpecifier(nullptr, nullptr, name, obj), passed);
    host::Ptr<host::Object> none;
    EXPECT_EQ(model().ComputeEditDisplayAttrs(nullptr, nullptr, name, none), nullptr);
  }
  EXPECT_TRUE(host.trace->Entries().empty());
}

// Each call returns a new, empty collection. Adding a into b's peer leaves b at zero items, which
// shows the two share no storage.
TEST_F(Dispatch, CompilerAttrsAreAFreshEmptyCollectionEachTime) {
  auto a = model().GetCompilerAttrs();
  auto b = model().GetCompilerAttrs();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Count(), 0);
  a->Add(b);
  EXPECT_EQ(b->Count(), 0);
}

// The outer call records "setIsOnline/false". Body's nested runMethod then records
// "Restart_Device/true" through the same name routing.
TEST_F(Dispatch, MethodBodiesRunByNameAndAbortMethodsRunNestedThroughTheSameRouting) {
  g_runs.clear();
  host::Ptr<host::Object> obj = host.NewMethod("setIsOnline");
  model().ExecuteMethodBody(host.kernel, host.componentModel, "setIsOnline", obj, false);
  EXPECT_EQ(g_runs, (std::vector<std::string>{"setIsOnline/false", "Restart_Device/true"}));
  g_runs.clear();
  // Outside the registry nothing runs and no host object is needed.
  model().ExecuteMethodBody(nullptr, nullptr, "SETISONLINE", obj, false);
  host::Ptr<host::Object> none;
  model().ExecuteMethodBody(nullptr, nullptr, "", none, true);
  EXPECT_TRUE(g_runs.empty());
}

// A registered name with a null object throws HostError. Validity throws even for an unregistered
// name, since it reads the object's flag.
TEST_F(Dispatch, MissingHostObjectsEndTheRequestWithTheHostErrorNeverACrash) {
  host::Ptr<host::VariableDef> none;
  EXPECT_THROW(model().ComputeVarAttrs(host.kernel, host.componentModel, "tag", none),
               host::HostError);
  EXPECT_THROW(model().ComputeVarValidity(host.kernel, host.componentModel, "nothing", none),
               host::HostError);
  auto var = host.NewVariable("IsOnline");
  try {
    // The IsOnline builder reads through the kernel, so a null kernel must produce kNullObject
    // with that exact text, not a crash.
    model().ComputeVarAttrs(nullptr, host.componentModel, "IsOnline", var);
    FAIL() << "a builder without its kernel must fail";
  } catch (const host::HostError& e) {
    EXPECT_EQ(e.Number(), host::error::kNullObject);
    EXPECT_EQ(e.Text(), "Kernel is Nothing");
  }
  // A builder that needs no kernel runs without one; an unregistered name needs nothing.
  auto tag = host.NewVariable("tag");
  // The tag builders ignore the context, so null kernel and model are fine; an unregistered name
  // with a null object just returns null.
  EXPECT_NO_THROW(model().ComputeVarAttrs(nullptr, nullptr, "tag", tag));
  EXPECT_EQ(model().ComputeVarAttrs(nullptr, nullptr, "unknown", none), nullptr);
  // The data model itself refuses a null constructor argument.
  EXPECT_THROW(DDDataModel(nullptr), host::HostError);
}

TEST(BuilderCatalog, EveryBuilderBelongsToARegisteredItemOfItsKind) {
  // Expects an empty list: every builder in the catalog must have a registered item of its kind.
  EXPECT_EQ(UnregisteredBuilders(), std::vector<std::string>{});
}

TEST(BuilderCatalog, EveryRegisteredItemHasEveryBuilderOfItsKind) {
  // Each registered item that lacks builders produces one failure naming its kind, its name and
  // every builder it is missing.
  for (const auto& item : UnbuiltItems()) {
    std::string missing;
    for (const auto& m : item.missing) missing += " " + m;
    ADD_FAILURE() << "kind " << item.kind << " " << item.name << " lacks" << missing;
  }
}

TEST(BuilderCatalog, ASecondBuilderForOneItemIsRefused) {
  common::BuilderSet set;
  set.AddVariable("tag", LabelBuilt, MarkInvalid);
  // A second registration of the same name within one kind throws logic_error; the same name under
  // the menu kind fills a separate slot.
  EXPECT_THROW(set.AddVariable("tag", LabelBuilt, nullptr), std::logic_error);
  EXPECT_NO_THROW(set.AddMenu("tag", MenuBuilt));  // another kind is another slot
}

}  // namespace
}  // namespace gnx::server
