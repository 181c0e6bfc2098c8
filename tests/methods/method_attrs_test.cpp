// Labels, help and class of the methods, and the validity that every method
// leaves as the host passed it.
#include <gtest/gtest.h>

#include "refhost/ref_host.h"
#include "refhost/ref_menu.h"
#include "server/registry.h"
#include "tests/support/trace_match.h"

namespace gnx {
namespace {

using testing::TraceLines;
using testing::WithoutIds;

// The trace is cleared after the definition is made, so the trace holds only the calls of
// ComputeMethodAttrs. The same definition must come back, and it is cast so the tests can inspect
// its class flags.
std::shared_ptr<refhost::RefMethodDef> Attrs(refhost::RefHost& host, const std::string& name) {
  auto def = host.NewMethod(name);
  host.trace->Clear();
  auto out = host.dataModel->ComputeMethodAttrs(host.kernel, host.componentModel, name, def);
  EXPECT_EQ(out, def);
  return std::dynamic_pointer_cast<refhost::RefMethodDef>(out);
}

// For these methods the attribute computation makes no call on the definition, so the trace stays
// empty.
TEST(MethodAttrs, UnlabelledMethodsComeBackUntouched) {
  refhost::RefHost host;
  for (const auto* name :
       {"address_post_edit_action", "tag_post_edit_action", "parTagNumber_post_edit_action",
        "parDistanceUnit_pre_edit", "parDistanceUnit_post_edit", "parAbsMaxMessDist_special_recalc",
        "post_edit_parOperationCodeOffP", "post_read_parStartMappingRecord", "setIsOnline",
        "read_MaxDist", "__GNX__init_upload", "__GNX__pre_upload", "__GNX__post_upload",
        "__GNX__init_download", "__GNX__pre_download", "__GNX__post_download"}) {
    Attrs(host, name);
    EXPECT_TRUE(TraceLines(*host.trace).empty()) << name;
  }
}

// The class set is read and flags 0 to 10 are cleared. The label and help are set, then the class
// set is read again to set flag 9, which leaves 9 as the only flag on.
TEST(MethodAttrs, FlagResetClearsClassesThenSetsLabelHelpAndBit9) {
  refhost::RefHost host;
  auto def = Attrs(host, "__GNX__ResetCCFMethod");
  std::vector<std::string> expected;
  expected.push_back("MethodDef.Class()");
  // n runs up to and including 10, so eleven flags are cleared.
  for (int n = 0; n <= 10; ++n) {
    expected.push_back("MethodClassSet.SetFlag(" + std::to_string(n) + ", false)");
  }
  expected.push_back(
      "MethodDef.SetLabel(\"|en|Clear Configuration Changed Flag|de|Löschen des "
      "Konfigurationsmerkers\")");
  expected.push_back(
      "MethodDef.SetHelp(\"|en|Clear the Configuration Changed Flag of the device. It has to be "
      "cleared manually.|de|Zurücksetzen des Konfigurationsmerkers (Configuration Changed Flag). "
      "Es muss vom Anwender manuell zurückgesetzt werden.\")");
  expected.push_back("MethodDef.Class()");
  expected.push_back("MethodClassSet.SetFlag(9, true)");
  std::vector<std::string> actual;
  for (const auto& line : TraceLines(*host.trace)) actual.push_back(WithoutIds(line));
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(def->classes->on, (std::set<std::int32_t>{9}));
}

// For every registered method and both initial values, the validity returned equals the host's
// initial value, and the definition's validity is never written.
TEST(MethodAttrs, ValidityIsWhatTheHostPassed) {
  for (bool initial : {true, false}) {
    refhost::RefHost host({.initialValidity = initial});
    for (auto name : server::MethodNames()) {
      auto def = host.NewMethod(std::string(name));
      EXPECT_EQ(host.dataModel->ComputeMethodValidity(host.kernel, host.componentModel,
                                                      std::string(name), def),
                initial)
          << name;
      EXPECT_FALSE(std::dynamic_pointer_cast<refhost::RefMethodDef>(def)->validityWritten);
    }
  }
}

}  // namespace
}  // namespace gnx
