// The simulated transmitter's answers: response codes and reply data of each
// command under its lock, WHG mode and request length, and that a refused
// request changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/transmitter.h"
#include "tests/device/request_bytes.h"

namespace gnx::testing {
namespace {

using device::Transmitter;
using Settings = std::vector<std::pair<std::string, hart::DataValue>>;

// The case names call operation code 658 the user code and 586 the service code; parOperationMode
// 1 is WHG mode, and kManual adds parLinearisation 241 for manual linearisation.
const Settings kUser = {{"parOperationCode", 658}};
const Settings kService = {{"parOperationCode", 586}};
const Settings kWhgService = {{"parOperationMode", 1}, {"parOperationCode", 586}};
const Settings kWhgUser = {{"parOperationMode", 1}, {"parOperationCode", 658}};
const Settings kManual = {{"parOperationCode", 658}, {"parLinearisation", 241}};
// Checks that a value which is not a number is refused.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each setting must be accepted by SetValue. A rejected one fails the test, but the transmitter is
// still returned.
Transmitter With(const Settings& settings) {
  Transmitter t;
  for (const auto& [name, value] : settings) EXPECT_TRUE(t.SetValue(name, value)) << name;
  return t;
}

// code is the expected response code, and data is compared only when it is given.
struct Case {
  const char* what;
  Settings settings;
  int command;
  Bytes request;
  int code;
  std::optional<Bytes> data = std::nullopt;  // checked when given
};

// Runs one request on a fresh transmitter built from the case's settings.
void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  Transmitter t = With(c.settings);
  // A snapshot of every named value, compared after the request whenever the code is nonzero.
  const auto before = t.Values();
  const auto answer = t.Execute(static_cast<std::uint8_t>(c.command), c.request);
  // nullopt would mean the device gave no reply at all, which none of these cases expect.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->responseCode, c.code);
  if (c.data) {
    EXPECT_EQ(answer->data, *c.data);
  }
  // Any nonzero code counts as a refusal here: no value may change and the reply must carry no
  // data.
  if (c.code != 0) {
    EXPECT_EQ(t.Values(), before) << "a refused request changed the device";
    EXPECT_TRUE(answer->data.empty());
  }
}

TEST(IndexedWrite, LockLevelsAndWhgMode) {
  // Command 175 takes a two-byte index, then the value, and its data echoes the stored value. Code
  // 7 comes when locked or in WHG mode, and code 16 when the unlock level is too low for the
  // parameter. Index 0 holds the unlock code and can be written while locked; 45211 is above its
  // maximum outside WHG, while in WHG 46071 is accepted and 46072 refused with code 3. Only the
  // service code leaves WHG mode through index 46.
  const Case cases[] = {
      {"locked: user parameter", {}, 175, Join({U16(36), U8(2)}), 7},
      {"user code: user parameter", kUser, 175, Join({U16(36), U8(2)}), 0, U8(2)},
      {"user code: service parameter", kUser, 175, Join({U16(91), U8(8)}), 16},
      {"service code: service parameter", kService, 175, Join({U16(91), U8(8)}), 0, U8(8)},
      {"user code: read-only parameter", kUser, 175, Join({U16(59), F32(1)}), 16},
      {"locked: read-only parameter", {}, 175, Join({U16(59), F32(1)}), 7},
      {"service code: debug parameter", kService, 175, Join({U16(64), U8(1)}), 16},
      {"debug code: debug parameter", {{"parOperationCode", 473}}, 175, Join({U16(64), U8(1)}), 0},
      {"locked: language", {}, 175, Join({U16(118), U8(1)}), 0, U8(1)},
      {"locked: enter WHG mode", {}, 175, Join({U16(46), U8(1)}), 0, U8(1)},
      {"protected-mode code: WHG mode",
       {{"parOperationCode", 58214}},
       175,
       Join({U16(46), U8(1)}),
       7},
      {"locked: unlock code", {}, 175, Join({U16(0), U16(658)}), 0, U16(658)},
      {"WHG: unlock code", {{"parOperationMode", 1}}, 175, Join({U16(0), U16(586)}), 0},
      {"WHG, user code: parameter", kWhgUser, 175, Join({U16(36), U8(2)}), 7},
      {"WHG, service code: parameter", kWhgService, 175, Join({U16(36), U8(2)}), 7},
      {"WHG, service code: free parameter", kWhgService, 175, Join({U16(118), U8(1)}), 7},
      {"WHG, user code: leave WHG", kWhgUser, 175, Join({U16(46), U8(0)}), 7},
      {"WHG, service code: leave WHG", kWhgService, 175, Join({U16(46), U8(0)}), 0, U8(0)},
      {"unlock code above its maximum", {}, 175, Join({U16(0), U16(45211)}), 3},
      {"WHG: the higher maximum", {{"parOperationMode", 1}}, 175, Join({U16(0), U16(46071)}), 0},
      {"WHG: above the higher maximum",
       {{"parOperationMode", 1}},
       175,
       Join({U16(0), U16(46072)}),
       3},
  };
  for (const auto& c : cases) Check(c);
}

TEST(IndexedAccess, RequestLengthIndicesRangesAndCodes) {
  // Command 174 reads by a two-byte index. For 175, a short request gives 5 and an index without a
  // parameter gives 2; a value above the maximum gives 3, below the minimum 4, NaN 2, and a value
  // outside an enumeration 9. Bytes after the value are ignored. Index 13 is a signed byte, so
  // 0xFF reads as -1, below its minimum.
  const Case cases[] = {
      {"174 without index", {}, 174, {}, 5},
      {"174 with half an index", {}, 174, U8(0), 5},
      {"174 unknown index", {}, 174, U16(1), 2},
      {"174 beyond the last index", {}, 174, U16(1000), 2},
      {"174 one-byte code", {}, 174, U16(55), 0, U8(0)},
      {"174 float", {}, 174, U16(85), 0, F32(20)},
      {"174 16 characters", {}, 174, U16(192), 0, Ascii("A1000001", 16)},
      {"174 unlock code (transaction 4)", {}, 174, U16(0), 0, U16(0)},
      {"175 without index", kUser, 175, U8(0), 5},
      {"175 unknown index", kUser, 175, Join({U16(39), U8(0)}), 2},
      {"175 without value", kUser, 175, U16(36), 5},
      {"175 float cut short", kUser, 175, Join({U16(42), U8(0), U8(0), U8(0)}), 5},
      {"175 extra bytes ignored", kUser, 175, Join({U16(36), U8(3), U8(9)}), 0, U8(3)},
      {"above max", kUser, 175, Join({U16(42), F32(10001)}), 3},
      {"below min", kUser, 175, Join({U16(42), F32(-0.5f)}), 4},
      {"at max", kUser, 175, Join({U16(42), F32(10000)}), 0, F32(10000)},
      {"not a number", kUser, 175, Join({U16(42), F32(kNaN)}), 2},
      {"signed below min", kUser, 175, Join({U16(13), U8(0xFF)}), 4},
      {"signed above max", kUser, 175, Join({U16(13), U8(16)}), 3},
      {"code not in the enumeration", kUser, 175, Join({U16(36), U8(1)}), 9},
      {"unit not in the enumeration", kUser, 175, Join({U16(26), U8(58)}), 9},
      {"limit of another parameter", kUser, 175, Join({U16(45), F32(20.5f)}), 3},
      {"limit in mm shown in m", kUser, 175, Join({U16(460), F32(5.01f)}), 3},
      {"negative limit of another parameter", kUser, 175, Join({U16(98), F32(-21)}), 4},
  };
  for (const auto& c : cases) Check(c);
}

TEST(IndexedAccess, TablePointsAreWrittenOnlyInManualLinearisation) {
  const Case cases[] = {
      {"read point 0", {}, 174, U16(212), 0, Join({F32(0), F32(0)})},
      {"write while linear", kUser, 175, Join({U16(212), F32(1), F32(2)}), 16},
      {"write while locked", {{"parLinearisation", 241}}, 175, Join({U16(212), F32(1), F32(2)}), 7},
      {"write in manual", kManual, 175, Join({U16(243), F32(1.5f), F32(-2)}), 0,
       Join({F32(1.5f), F32(-2)})},
      {"level above max", kManual, 175, Join({U16(212), F32(37001), F32(0)}), 3},
      {"level below min", kManual, 175, Join({U16(212), F32(-1), F32(0)}), 4},
      {"volume above max", kManual, 175, Join({U16(212), F32(1), F32(1e6f)}), 3},
      {"without the volume", kManual, 175, Join({U16(212), F32(1)}), 5},
      {"WHG",
       {{"parOperationMode", 1}, {"parOperationCode", 586}, {"parLinearisation", 241}},
       175,
       Join({U16(212), F32(1), F32(2)}),
       7},
  };
  for (const auto& c : cases) Check(c);
  Transmitter t = With(kManual);
  // Index 220 is point 8 (220 - 212), stored as LEInputLevelManual_1_8 and LE_InputVolume_1_8.
  t.Execute(175, Join({U16(220), F32(3), F32(4)}));
  EXPECT_EQ(t.Execute(174, U16(220))->data, Join({F32(3), F32(4)}));
  EXPECT_EQ(t.Value("LEInputLevelManual_1_8"), hart::DataValue(3.0));
  EXPECT_EQ(t.Value("LE_InputVolume_1_8"), hart::DataValue(4.0));
}

TEST(UniversalCommands, ReadsCarryTheLayoutsOfTheCommands) {
  Transmitter t;
  // Command 0's reply with the default settings. Byte 7 holds 1 << 3, which is revision 1 and
  // signaling code 0; command 11 returns the same reply when the tag matches.
  const Bytes identity = {254, 93, 74, 5, 5, 5, 1, 1 << 3, 0, 0x01, 0x23, 0x45};
  // Revision 35 and signaling 14 keep only their low bits: 35 & 31 = 3 and 14 & 7 = 6, so byte 7
  // becomes (3 << 3) | 6 = 30. With unit 44, command 14 divides its lengths in metres by 0.3048.
  // The unknown command 200 gets code 64 and no data.
  const Case cases[] = {
      {"0", {}, 0, {}, 0, identity},
      // Hardware revision (five bits) and signaling code (three) share a
      // byte; bits beyond a field's own are dropped.
      {"0: revision and signaling in one byte",
       {{"hardware_revision", 35}, {"physical_signaling_code", 14}},
       0,
       {},
       0,
       Bytes{254, 93, 74, 5, 5, 5, 1, (3 << 3) | 6, 0, 0x01, 0x23, 0x45}},
      {"1: unit, value", {}, 1, {}, 0, Join({U8(57), F32(60)})},
      {"2: current, percent", {}, 2, {}, 0, Join({F32(13.6f), F32(60)})},
      {"3: current, unit, value", {}, 3, {}, 0, Join({F32(13.6f), U8(57), F32(60)})},
      {"11 with the own tag", {}, 11, Ascii("SONDARO", 8), 0, identity},
      {"11 too short", {}, 11, Bytes(5, 0), 5},
      {"12", {}, 12, {}, 0, Ascii("RADAR LEVEL TRANSMITTER", 32)},
      {"13", {}, 13, {}, 0, Join({Ascii("SONDARO", 8), Ascii("LEVEL TANK 1", 16), {15, 1, 124}})},
      {"14", {}, 14, {}, 0, Join({{0x01, 0x86, 0xA1}, U8(45), F32(20), F32(0), F32(0.1f)})},
      {"14 in feet",
       {{"parDistanceUnit", 44}},
       14,
       {},
       0,
       Join({{0x01, 0x86, 0xA1},
             U8(44),
             F32(static_cast<float>(20 / 0.3048)),
             F32(0),
             F32(static_cast<float>(0.1 / 0.3048))})},
      {"15", {}, 15, {}, 0, Join({U8(0), U8(0), U8(57), F32(0), F32(0), F32(2), U8(0), U8(250)})},
      {"16", {}, 16, {}, 0, Bytes{0x00, 0x03, 0xE9}},
      {"48", {{"xmtr_specific_status_3", 0x20}}, 48, {}, 0, Bytes{0, 0, 0, 0x20, 0, 0}},
      {"142 format 88", {}, 142, U8(88), 0, Bytes{88, 3}},
      {"142 format 1", {}, 142, U8(1), 2},
      {"142 without index", {}, 142, {}, 5},
      {"unknown command", {}, 200, {}, 64, Bytes{}},
  };
  for (const auto& c : cases) Check(c);
}

TEST(UniversalCommands, WritesNeedTheUserUnlockOutsideWhgMode) {
  const Bytes date = {1, 2, 103};
  // Outside WHG these writes need the user code and answer 7 when locked, except 38, 59, 108 and
  // 109, which work while locked; WHG refuses 6, 38, 59 and 108 with 7. Command 17 stores the
  // message in upper case, and 18 takes any three date bytes. Command 34 refuses NaN with 3, where
  // 175 answers 2. Command 40 answers 11 at polling address 2, and with 0 it leaves the fixed
  // current and replies with the measured 13.6.
  const Case cases[] = {
      {"6 locked", {}, 6, U8(3), 7},
      {"6 WHG", kWhgService, 6, U8(3), 7},
      {"6 without data", kUser, 6, {}, 5},
      {"6 above 15", kUser, 6, U8(16), 2},
      {"6", kUser, 6, U8(15), 0, U8(15)},
      {"17 short", kUser, 17, Bytes(23, 0), 5},
      {"17 locked", {}, 17, Ascii("NEW", 32), 7},
      {"17", kUser, 17, Ascii("new message", 32), 0, Ascii("NEW MESSAGE", 32)},
      {"18 short", kUser, 18, Bytes(20, 0), 5},
      {"18", kUser, 18, Join({Ascii("T2", 8), Ascii("D2", 16), date}), 0,
       Join({Ascii("T2", 8), Ascii("D2", 16), date})},
      {"18 any date bytes", kUser, 18, Join({Ascii("T", 8), Ascii("D", 16), {0, 255, 0}}), 0,
       Join({Ascii("T", 8), Ascii("D", 16), {0, 255, 0}})},
      {"19 short", kUser, 19, {0, 1}, 5},
      {"19", kUser, 19, {0, 1, 2}, 0, Bytes{0, 1, 2}},
      {"34 locked", {}, 34, F32(1), 7},
      {"34 too high", kUser, 34, F32(10001), 3},
      {"34 too low", kUser, 34, F32(-1), 4},
      {"34 not a number", kUser, 34, F32(kNaN), 3},
      {"34", kUser, 34, F32(5), 0, F32(5)},
      {"38 WHG", {{"parOperationMode", 1}}, 38, {}, 7},
      {"38 locked", {}, 38, {}, 0, Bytes{}},
      {"40 locked", {}, 40, F32(12), 7},
      {"40 short", kUser, 40, {0, 0}, 5},
      {"40 too high", kUser, 40, F32(22.01f), 3},
      {"40 too low", kUser, 40, F32(3.79f), 4},
      {"40 multidrop", {{"parOperationCode", 658}, {"polling_address", 2}}, 40, F32(12), 11},
      {"40 enter", kUser, 40, F32(12), 0, F32(12)},
      {"40 leave", kUser, 40, F32(0), 0, F32(13.6f)},
      {"44 locked", {}, 44, U8(45), 7},
      {"44 not a customer unit", kUser, 44, U8(58), 2},
      {"44", kUser, 44, U8(41), 0, U8(41)},
      {"59 locked", {}, 59, U8(7), 0, U8(7)},
      {"59 WHG", {{"parOperationMode", 1}}, 59, U8(7), 7},
      {"59 too low", {}, 59, U8(4), 4},
      {"59 too high", {}, 59, U8(21), 3},
      {"59 short", {}, 59, {}, 5},
      {"108", {}, 108, U8(3), 0, U8(3)},
      {"108 invalid", {}, 108, U8(4), 2},
      {"108 WHG", {{"parOperationMode", 1}}, 108, U8(2), 7},
      {"109", {}, 109, U8(1), 0, U8(1)},
      {"109 invalid", {}, 109, U8(2), 2},
  };
  for (const auto& c : cases) Check(c);
}

TEST(UniversalCommands, ValuesSharedWithParametersHaveOneStore) {
  // Universal commands and indexed parameters share one store of values. Command 44 sets the unit
  // read at index 26, the value written at index 42 appears in command 15's reply, command 6 sets
  // index 13 and polling_address together, and command 59 sets parPreambles.
  Transmitter t = With(kUser);
  t.Execute(44, U8(45));
  EXPECT_EQ(t.Execute(174, U16(26))->data, U8(45));
  t.Execute(175, Join({U16(42), F32(7)}));
  EXPECT_EQ(t.Execute(15, {})->data,
            Join({U8(0), U8(0), U8(45), F32(0), F32(0), F32(7), U8(0), U8(250)}));
  t.Execute(6, U8(4));
  EXPECT_EQ(t.Execute(174, U16(13))->data, U8(4));
  EXPECT_EQ(t.Value("parCommAddress"), t.Value("polling_address"));
  t.Execute(59, U8(9));
  EXPECT_EQ(t.Value("parPreambles"), hart::DataValue(9));
}

TEST(UniversalCommands, SilentOnlyForAnotherTag) {
  Transmitter t;
  // nullopt means no reply at all, unlike a refusal, which still answers with a code.
  EXPECT_EQ(t.Execute(11, Ascii("OTHER", 8)), std::nullopt);
  EXPECT_TRUE(t.Execute(11, Ascii("sondaro", 8)).has_value());  // packed as upper case
}

TEST(Output, MultidropHoldsFourMilliampsAndFixedModeItsValue) {
  Transmitter t = With(kUser);
  // Command 40 with 20 fixes the current at 20, which shows in command 2 and in status bit 0x08.
  // Polling address 3 then holds 4, and going back to address 0 ends the fixed current, so 13.6
  // returns and the bit clears.
  ASSERT_EQ(t.Execute(40, F32(20))->responseCode, 0);
  EXPECT_EQ(t.Execute(2, {})->data, Join({F32(20), F32(60)}));
  EXPECT_EQ(t.DeviceStatus() & 0x08, 0x08);
  t.Execute(6, U8(3));
  EXPECT_EQ(t.Execute(2, {})->data, Join({F32(4), F32(60)}));
  t.Execute(6, U8(0));
  EXPECT_EQ(t.Execute(2, {})->data, Join({F32(13.6f), F32(60)}))
      << "multidrop ended the fixed current";
  EXPECT_EQ(t.DeviceStatus() & 0x08, 0);
}

TEST(Lengths, AreShownAndAcceptedInTheDistanceUnit) {
  Transmitter t = With(kUser);
  // The conversions show unit 45 as metres, 44 as feet, 49 as millimetres and 47 as inches. So 20
  // m reads as 20/0.3048, as 20000 and as 20/0.0254. Index 83, a short length, reads 100 in both
  // 45 and 49 and 100/25.4 in both 44 and 47.
  const struct {
    int unit;
    double shown;  // 20 m
    double tube;   // 100 mm
  } units[] = {{45, 20, 100},
               {44, 20 / 0.3048, 100 / 25.4},
               {49, 20000, 100},
               {47, 20 / 0.0254, 100 / 25.4}};
  for (const auto& u : units) {
    SCOPED_TRACE(u.unit);
    ASSERT_EQ(t.Execute(175, Join({U16(25), U8(u.unit)}))->responseCode, 0);
    EXPECT_EQ(t.Execute(174, U16(85))->data, F32(static_cast<float>(u.shown)));
    EXPECT_EQ(t.Execute(174, U16(83))->data, F32(static_cast<float>(u.tube)));
  }
  // Written in mm, kept in metres, shown in feet after a change of unit.
  t.Execute(175, Join({U16(25), U8(49)}));
  // 5000 mm is kept as 5 m, so once the unit is feet both command 174 and Value give 5/0.3048.
  EXPECT_EQ(t.Execute(175, Join({U16(45), F32(5000)}))->data, F32(5000));
  EXPECT_EQ(t.Execute(175, Join({U16(45), F32(20001)}))->responseCode, 3);
  t.Execute(175, Join({U16(25), U8(44)}));
  EXPECT_EQ(t.Execute(174, U16(45))->data, F32(static_cast<float>(5 / 0.3048)));
  EXPECT_EQ(t.Value("parEmptyCalibration")->AsNumber(), 5 / 0.3048);
  // A short length in inches: 10000 mm is the maximum.
  EXPECT_EQ(t.Execute(175, Join({U16(83), F32(394)}))->responseCode, 3);
  EXPECT_EQ(t.Execute(175, Join({U16(83), F32(393)}))->data, F32(393));
  t.Execute(175, Join({U16(25), U8(45)}));
  // With unit 45 the short length is in millimetres again, so the stored value is 393 × 25.4 =
  // 9982.2.
  EXPECT_NEAR(t.Value("parTubeDiameter")->AsNumber(), 393 * 25.4, 1e-3);
}

// Points as (level, volume) pairs from point 0 on; the rest stay 0.
using Points = std::vector<std::pair<float, float>>;

// Writes point p to index 212 + p in manual mode, and each write must succeed.
Transmitter WithTable(const Points& points) {
  Transmitter t = With(kManual);
  for (std::size_t p = 0; p < points.size(); ++p) {
    EXPECT_EQ(t.Execute(175, Join({U16(212 + static_cast<int>(p)), F32(points[p].first),
                                   F32(points[p].second)}))
                  ->responseCode,
              0);
  }
  return t;
}

TEST(LinearisationTable, SwitchingTheTableOnChecksIt) {
  // Writing 4 to index 55 switches the table on and checks it. Fewer than two points give status
  // bit 0x20 and error 611, and a leading (0, 0) point counts as used. Equal levels, a falling
  // volume or a used point after an unused one give 0x40 and 601. Equal volumes and unused points
  // after the last are accepted.
  const struct {
    const char* what;
    Points points;
    int status3;
    int error;
  } cases[] = {
      {"empty", {}, 0x20, 611},
      {"one point", {{1, 10}}, 0x20, 611},
      {"one point after an empty one", {{0, 0}, {1, 10}}, 0, 0},
      {"two points", {{1, 10}, {2, 20}}, 0, 0},
      {"equal volumes", {{1, 10}, {2, 10}}, 0, 0},
      {"equal levels", {{1, 10}, {1, 20}}, 0x40, 601},
      {"falling volume", {{1, 20}, {2, 10}}, 0x40, 601},
      {"a gap in the used points", {{1, 10}, {0, 0}, {3, 30}}, 0x40, 601},
      {"unused points after the last", {{1, 10}, {2, 20}, {0, 0}, {0, 0}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Transmitter t = WithTable(c.points);
    const auto answer = t.Execute(175, Join({U16(55), U8(4)}));
    EXPECT_EQ(answer->responseCode, 0);
    EXPECT_EQ(answer->data, U8(4));
    // Byte 3 of command 48's reply is the status byte the cases call status3, and device status
    // bit 0x10 is set whenever it is nonzero.
    EXPECT_EQ(t.Execute(48, {})->data[3], c.status3);
    EXPECT_EQ(t.Value("parActualError"), hart::DataValue(c.error));
    EXPECT_EQ((answer->deviceStatus & 0x10) != 0, c.status3 != 0);
  }
}

TEST(LinearisationTable, TheLastErrorKeepsThePreviousWarning) {
  Transmitter t = WithTable({{1, 10}});
  t.Execute(175, Join({U16(55), U8(4)}));
  // Index 2 reads the current error and index 3 the previous one.
  EXPECT_EQ(t.Execute(174, U16(2))->data, U16(611));
  EXPECT_EQ(t.Execute(174, U16(3))->data, U16(0));
  // A falling curve replaces W611 with W601, a good one clears it.
  t.Execute(175, Join({U16(55), U8(241)}));
  t.Execute(175, Join({U16(213), F32(2), F32(5)}));
  t.Execute(175, Join({U16(55), U8(4)}));
  EXPECT_EQ(t.Execute(48, {})->data[3], 0x40);
  EXPECT_EQ(t.Execute(174, U16(2))->data, U16(601));
  EXPECT_EQ(t.Execute(174, U16(3))->data, U16(611));
  t.Execute(175, Join({U16(55), U8(241)}));
  // A volume of 15 above point 0's 10 makes the curve rise, so the check clears the current error
  // and keeps 601 as the previous one.
  t.Execute(175, Join({U16(213), F32(2), F32(15)}));
  const auto good = t.Execute(175, Join({U16(55), U8(4)}));
  EXPECT_EQ(good->deviceStatus & 0x10, 0);
  EXPECT_EQ(t.Execute(48, {})->data[3], 0);
  EXPECT_EQ(t.Execute(174, U16(2))->data, U16(0));
  EXPECT_EQ(t.Execute(174, U16(3))->data, U16(601));
  // "erase" forgets it.
  EXPECT_EQ(t.Execute(175, Join({U16(111), U8(1)}))->data, U8(0));
  EXPECT_EQ(t.Execute(174, U16(3))->data, U16(0));
}

TEST(LinearisationTable, ClearingTheTableZeroesEveryPoint) {
  Transmitter t = WithTable({{1, 10}, {2, 20}});
  // Value 243 clears the table, so point 1 then reads (0, 0).
  ASSERT_EQ(t.Execute(175, Join({U16(55), U8(243)}))->responseCode, 0);
  EXPECT_EQ(t.Execute(174, U16(213))->data, Join({F32(0), F32(0)}));
}

TEST(DeviceStatus, ConfigurationChangedAndColdStart) {
  // Device status 0x40 appears after an accepted change and stays until command 38; a refused
  // write leaves it clear. Command 42's reply and the next reply carry 0x20, and the reply after
  // that does not.
  Transmitter t = With(kUser);
  EXPECT_EQ(t.Execute(1, {})->deviceStatus, 0);
  EXPECT_EQ(t.Execute(175, Join({U16(36), U8(1)}))->deviceStatus, 0) << "refused: no change";
  EXPECT_EQ(t.Execute(175, Join({U16(36), U8(2)}))->deviceStatus, 0x40);
  EXPECT_EQ(t.Execute(1, {})->deviceStatus, 0x40);
  EXPECT_EQ(t.Execute(38, {})->deviceStatus, 0);
  EXPECT_EQ(t.Execute(59, U8(6))->deviceStatus, 0x40);
  t.Execute(38, {});
  t.Execute(40, F32(12));
  EXPECT_EQ(t.Execute(42, {})->deviceStatus, 0x20);
  EXPECT_EQ(t.Execute(2, {})->deviceStatus, 0x20) << "the reply after 42 still carries it";
  EXPECT_EQ(t.Execute(2, {})->deviceStatus, 0);
  EXPECT_EQ(t.Execute(2, {})->data, Join({F32(13.6f), F32(60)})) << "42 ends the fixed current";
}

TEST(Values, NamedInIndexOrderThenTheUniversalData) {
  // Values start at parOperationCode and follow index order up to xmtr_specific_status_5, with the
  // table points between the parameters at indices 211 and 244. SetValue refuses unknown names,
  // text or a fraction for parTankShape, a number for tag, and a date in another form than the
  // stored one. An integer given for parOutputDamping is stored as a real.
  Transmitter t;
  const auto values = t.Values();
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front().first, "parOperationCode");
  EXPECT_EQ(values.back().first, "xmtr_specific_status_5");
  auto position = [&](const std::string& name) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i].first == name) return i;
    }
    return values.size();
  };
  EXPECT_LT(position("parAmplitudeOverSuppression"), position("LEInputLevelManual_1_0"));  // 211
  EXPECT_LT(position("LE_InputVolume_1_31"), position("parCheckDistance"));                // 244
  // Every listed value must match what Value returns for its name.
  for (const auto& [name, value] : values) EXPECT_EQ(t.Value(name), value) << name;
  EXPECT_EQ(t.Value("date"), hart::DataValue("2024-01-15"));
  EXPECT_EQ(t.Value("nothing"), std::nullopt);
  EXPECT_FALSE(t.SetValue("nothing", 1));
  EXPECT_FALSE(t.SetValue("parTankShape", "two"));
  EXPECT_FALSE(t.SetValue("parTankShape", 2.5));
  EXPECT_FALSE(t.SetValue("tag", 5));
  EXPECT_FALSE(t.SetValue("date", "15.01.2024"));
  EXPECT_TRUE(t.SetValue("parOutputDamping", 3));
  EXPECT_EQ(t.Value("parOutputDamping"), hart::DataValue(3.0));
}

}  // namespace
}  // namespace gnx::testing
