// Access of the setup and calibration parameters against the unlock codes and
// the linearisation state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/variables/param_host.h"

namespace gnx::testing {
namespace {

// Checks the read and write bits each setup parameter reports for a range of parOperationCode
// values, and for the linearisation inputs also against parLevelUllageMode and parLinearisation.
// Kind classes each kAccess entry by the rule its access follows. kR and kRW are fixed, and kNone
// is neither readable nor writable. kUser, kService and kOperationMode take write from the
// matching column of the unlock-code table, and kLinearisation rows act like kUser while the mode
// is 0. Every case uses a fresh ParamHost, so values set for one case never leak into the next.
enum class Kind { kR, kRW, kNone, kUser, kService, kOperationMode, kLinearisation };

// Every setup parameter whose access depends on the lock alone (or on nothing).
const std::map<std::string, Kind> kAccess = {
    {"parMeasuredValue", Kind::kR},
    {"parProtSoftVersionString", Kind::kR},
    {"parTagNumber", Kind::kUser},
    {"parDeviceName", Kind::kService},
    {"parOrderCode", Kind::kService},
    {"parTankShape", Kind::kUser},
    {"parMediaType", Kind::kUser},
    {"parVesselSilo", Kind::kUser},
    {"parDielectricConstant", Kind::kUser},
    {"parProcessCondition", Kind::kUser},
    {"parDielectricConstantSolid", Kind::kUser},
    {"parProcessConditionSolid", Kind::kUser},
    {"parEmptyCalibration", Kind::kUser},
    {"parFullCalibration", Kind::kUser},
    {"parTubeDiameter", Kind::kUser},
    {"parCheckDistance", Kind::kUser},
    {"parSuppressionDistance", Kind::kUser},
    {"parStartMappingRecord", Kind::kUser},
    {"parOutputOnAlarm", Kind::kUser},
    {"parOutputAtError", Kind::kUser},
    {"parReactionLostEcho", Kind::kUser},
    {"parRampInPercentPerMin", Kind::kUser},
    {"parDelayTimeOnLostEcho", Kind::kUser},
    {"parInSafetyDistance", Kind::kUser},
    {"parLevelWithinSafetyDist", Kind::kUser},
    {"parAcknowledgeAlarm", Kind::kRW},
    {"parOperationMode", Kind::kOperationMode},
    {"parLevelUllageMode", Kind::kUser},
    {"parLinearisation", Kind::kLinearisation},
    {"parCustomerUnit", Kind::kLinearisation},
    {"parTableNumber", Kind::kRW},
    {"parInputLevelHalfAuto", Kind::kR},
    {"parCustomerUnit_BUFFER", Kind::kNone},
    {"parPresMapRange", Kind::kR},
    {"parCustTankMap", Kind::kUser},
    {"parEchoQuality", Kind::kR},
    {"parOffsetOfMeasuredDist", Kind::kUser},
    {"parMeasuredDistance", Kind::kR},
    {"parOutputDamping", Kind::kUser},
    {"parBlockingDistance", Kind::kUser},
    {"parAntennaExtensionLength", Kind::kUser},
    {"parSerialNumber", Kind::kService},
    {"parDistanceUnit", Kind::kUser},
    {"parDistanceUnit_cache", Kind::kNone},
    {"parDVPBasicSetup2", Kind::kNone},
    {"parDVPBasicSetup2S", Kind::kNone},
    {"parDVPBasicSetup3_1", Kind::kNone},
    {"parDVPBasicSetup3_1S", Kind::kNone},
    {"parDVPBasicSetup3_2", Kind::kNone},
    {"parDVPBasicSetup3_2S", Kind::kNone},
    {"parDVPBasicSetup3_2_DomeS", Kind::kNone},
    {"parDVPBasicSetup3_3", Kind::kNone},
    {"parDVPBasicSetup3_3S", Kind::kNone},
    {"parDVPBasicSetup3_4", Kind::kNone},
    {"parDVPLinearisation2_1", Kind::kNone},
    {"parDVPLinearisation2_2", Kind::kNone},
    {"parDVPLinearisation2_3", Kind::kNone},
    {"parDVPLinearisation2_4", Kind::kNone},
    {"parDVPLinearisation3", Kind::kNone},
};

TEST(SetupAccess, UnlockCodesGrantWriteByAccessKind) {
  struct Case {
    int code;
    bool user, service, operationMode;
  };
  // Per code, the expected write bit for user, service and operation-mode rows: 658 unlocks user
  // rows only, 586 and 473 also service rows, 0, 847, 46071 and 659 neither, and only 58214 also
  // locks parOperationMode.
  const Case cases[] = {
      {0, false, false, true},      {658, true, false, true},  {586, true, true, true},
      {473, true, true, true},      {847, false, false, true}, {46071, false, false, true},
      {58214, false, false, false}, {659, false, false, true},
  };
  for (const auto& c : cases) {
    ParamHost p;
    p.Set("parOperationCode", c.code);
    p.Set("parLevelUllageMode", 0);  // the linearisation rows follow the lock here
    for (const auto& [name, kind] : kAccess) {
      auto def = p.Attrs(name);
      // Readable is expected for every kind except kNone, and writable only where the switch below
      // sets it.
      bool read = true, write = false;
      switch (kind) {
        case Kind::kR:
          break;
        case Kind::kRW:
          write = true;
          break;
        case Kind::kNone:
          read = false;
          break;
        case Kind::kUser:
        case Kind::kLinearisation:
          write = c.user;
          break;
        case Kind::kService:
          write = c.service;
          break;
        case Kind::kOperationMode:
          write = c.operationMode;
          break;
      }
      EXPECT_EQ(Readable(*def), read) << name << " code " << c.code;
      EXPECT_EQ(Writable(*def), write) << name << " code " << c.code;
      // Both bits are always written: cleared first.
      EXPECT_EQ(def->handling.size(), 2u) << name;
    }
  }
}

// The linearisation inputs: unlock AND linearisation type AND a mode with
// customer units. Each row lists the parameters that get WRITE.
TEST(SetupAccess, LinearisationInputsNeedLockTypeAndMode) {
  // writable must list names in the order of inputs below, because got is filled in that order and
  // compared as a whole vector.
  struct Case {
    int code, mode, linearisation;
    std::vector<std::string> writable;
  };
  // parLinearisation and parCustomerUnit get write whenever lock and mode allow it, whatever the
  // linearisation value, as the rows with 4 and 99 show.
  const std::vector<std::string> both = {"parLinearisation", "parCustomerUnit"};
  // Prepends that pair to a row's extra names; with({}) expects the pair alone.
  auto with = [&](std::vector<std::string> more) {
    auto all = both;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Only modes 0 and 2 grant write; modes 1, 3 and 4 leave every input read-only even with code
  // 658. The extra inputs depend on the linearisation value: 241 opens parInputLevelManual and
  // parInputVolume, 242 parInputVolume, 243 and 0 parMaxVolume, and 245 parMaxVolume and
  // parCylinderVessel.
  const std::vector<Case> cases = {
      {658, 0, 241, with({"parInputLevelManual", "parInputVolume"})},
      {658, 2, 242, with({"parInputVolume"})},
      {586, 0, 0, with({"parMaxVolume"})},
      {473, 2, 245, with({"parMaxVolume", "parCylinderVessel"})},
      {658, 0, 243, with({"parMaxVolume"})},
      {658, 0, 4, with({})},
      {658, 2, 99, with({})},
      {658, 1, 241, {}},  // level DU
      {658, 3, 245, {}},  // ullage DU
      {658, 4, 241, {}},  // no such mode
      {0, 0, 241, {}},
      {847, 0, 245, {}},
      {58214, 2, 242, {}},
  };
  const char* const inputs[] = {"parLinearisation", "parCustomerUnit", "parInputLevelManual",
                                "parInputVolume",   "parMaxVolume",    "parCylinderVessel"};
  for (const auto& c : cases) {
    ParamHost p;
    p.Set("parOperationCode", c.code);
    p.Set("parLevelUllageMode", c.mode);
    p.Set("parLinearisation", c.linearisation);
    std::vector<std::string> got;
    for (const char* name : inputs) {
      auto def = p.Attrs(name);
      // All six inputs stay readable in every case; only the write bit varies.
      EXPECT_TRUE(Readable(*def)) << name;
      if (Writable(*def)) got.push_back(name);
    }
    EXPECT_EQ(got, c.writable) << "code " << c.code << " mode " << c.mode << " lin "
                               << c.linearisation;
  }
}

}  // namespace
}  // namespace gnx::testing
