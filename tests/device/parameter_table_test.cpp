// The transmitter's parameter table against the description: every element
// of the parameter array, its wire form, codes, who may write it, how its
// length is shown and its limits, asked from the description's own builders.
#include "device/parameter_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "device/command_handlers.h"
#include "device/device_state.h"
#include "device/transmitter.h"
#include "device/wire_value.h"
#include "refhost/field_width.h"
#include "tests/device/request_bytes.h"
#include "tests/structure/structure_host.h"
#include "tests/variables/param_host.h"

namespace gnx::testing {
namespace {

namespace tc = host::type_code;
using device::DeviceState;
using device::ParameterRow;
using device::ParameterRows;

class TableAgainstDescription : public ::testing::Test {
 protected:
  // (index, variable) of every element of the description's parameter array.
  std::vector<std::pair<int, std::string>> Elements() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : structure.Array("variable_array_val").entries) {
      out.emplace_back(std::stoi(e.key), e.target.name);
    }
    return out;
  }

  std::shared_ptr<refhost::RefVariableDef> Def(const std::string& name) {
    return params.Attrs(name);
  }

  StructureHost structure;
  ParamHost params;
};

TEST_F(TableAgainstDescription, EveryElementIsARowWithTheWireFormOfItsVariable) {
  const auto elements = Elements();
  ASSERT_EQ(elements.size(), 152u);
  ASSERT_EQ(ParameterRows().size(), elements.size());
  params.Set("IsOnline", 1);  // the device offers every entry of an enumeration
  for (const auto& [index, name] : elements) {
    SCOPED_TRACE(name);
    const auto row = device::RowOfIndex(static_cast<std::uint16_t>(index));
    ASSERT_TRUE(row.has_value());
    const ParameterRow& r = ParameterRows()[*row];
    EXPECT_EQ(r.name, name);
    auto def = Def(name);
    auto& type = TypeOf(*def);
    EXPECT_EQ(device::WireWidth(r.wire), refhost::ValueWidth(*def));
    const auto code = type.TypeCode();
    const device::WireKind kind = code == tc::kFloat        ? device::WireKind::kFloat
                                  : code == tc::kInteger    ? device::WireKind::kSigned
                                  : code == tc::kUnsigned   ? device::WireKind::kUnsigned
                                  : code == tc::kEnumerated ? device::WireKind::kEnumerated
                                                            : device::WireKind::kPackedAscii;
    EXPECT_EQ(r.wire.kind, kind);
    if (code == tc::kPackedAscii) {
      EXPECT_EQ(r.wire.size, type.Size());
    }
    std::vector<std::int64_t> entries;
    for (const auto& [value, entry] : type.enumValues) entries.push_back(value);
    EXPECT_EQ(std::vector<std::int64_t>(r.allowed.begin(), r.allowed.end()), entries);
  }
}

// Each parameter written with its own factory value under each unlock code:
// the device accepts exactly what the description lets the host write, and
// refuses the rest with 7 while locked and 16 while unlocked.
TEST_F(TableAgainstDescription, WriteAccessFollowsTheDescriptionUnderEveryUnlockCode) {
  for (const std::int64_t code : {0, 847, 58214, 658, 586, 473}) {
    params.Set("parOperationCode", code);
    params.Set("parOperationMode", 0);
    params.Set("parOperationMode_DIAGNOSTIC", 0);
    for (const ParameterRow& row : ParameterRows()) {
      SCOPED_TRACE(std::string(row.name) + " with code " + std::to_string(code));
      // Some parameters are writable only in one linearisation: any will do.
      bool writable = false;
      for (const int linearisation : {0, 241, 245}) {
        params.Set("parLinearisation", linearisation);
        writable = writable || Writable(*Def(std::string(row.name)));
      }
      device::Transmitter t;
      ASSERT_TRUE(t.SetValue("parOperationCode", code));
      // The unlock code itself is written as 0: the codes above its maximum
      // are the device's own.
      const auto value = row.index == 0 ? hart::DataValue(0) : *t.Value(std::string(row.name));
      Bytes request = U16(row.index);
      device::PutValue(request, row.wire, value);
      const auto answer = t.Execute(175, request);
      const bool unlocked = code == 658 || code == 586 || code == 473;
      EXPECT_EQ(answer->responseCode, writable ? 0 : unlocked ? 16 : 7);
    }
  }
}

TEST_F(TableAgainstDescription, LengthsAreTheDistanceDependentsAndTheMillimetreOrInchValues) {
  std::set<std::string> distance;
  for (const auto& t : structure.UnitRelation("parDistanceUnit_relation").dependents) {
    distance.insert(t.name);
  }
  for (const ParameterRow& row : ParameterRows()) {
    const std::string name(row.name);
    SCOPED_TRACE(name);
    params.Set("parDistanceUnit", 49);
    const auto metric = Def(name)->constantUnit.value_or("");
    params.Set("parDistanceUnit", 44);
    const auto imperial = Def(name)->constantUnit.value_or("");
    const bool short_length = metric.starts_with("mm") && imperial.starts_with("in");
    EXPECT_EQ(row.length == device::Length::kDistance, distance.count(name) == 1);
    EXPECT_EQ(row.length == device::Length::kShort, short_length);
  }
}

// The limits the device checks are the ones the host shows, in every unit,
// with the host holding the device's own maximum distances.
TEST_F(TableAgainstDescription, LimitsAreTheDescriptionsInEveryUnit) {
  for (const int distance_unit : {45, 44, 49, 47}) {
    for (const int customer_unit : {57, 45, 47}) {
      DeviceState state;
      state.SetParameter(device::param::kDistanceUnit, std::int64_t{distance_unit});
      state.SetParameter(device::param::kCustomerUnit, std::int64_t{customer_unit});
      const double max_dist = state.Real(device::param::kAbsMaxMessDist);
      params.Set("parDistanceUnit", distance_unit);
      params.Set("parCustomerUnit", customer_unit);
      params.Set("parAbsMaxMessDist", max_dist);
      params.Set("parEditRangeMaxSampleDist", state.Real(459));
      params.Set("parWireType", state.Int(449));
      // As the description's own recalculation keeps it: mm or inch.
      params.Set("parAbsMaxMessDist_special", distance_unit == 45   ? max_dist * 1000
                                              : distance_unit == 44 ? max_dist * 12
                                                                    : max_dist);
      for (const ParameterRow& row : ParameterRows()) {
        const std::string name(row.name);
        SCOPED_TRACE(name + " in units " + std::to_string(distance_unit) + "/" +
                     std::to_string(customer_unit));
        auto def = Def(name);
        auto& type = TypeOf(*def);
        auto check = [&](const std::map<std::int32_t, double>& described,
                         const device::Limit& own) {
          const auto shown = state.ShownLimit(own);
          ASSERT_EQ(shown.has_value(), described.count(0) == 1);
          if (shown) {
            EXPECT_NEAR(*shown, described.at(0), 1e-9 * std::max(1.0, std::fabs(*shown)));
          }
        };
        check(type.minValues, row.min);
        check(type.maxValues, row.max);
      }
    }
  }
}

TEST(ParameterTable, EveryFactoryValueIsAllowedAndWithinItsLimits) {
  const DeviceState state;
  for (std::size_t i = 0; i < ParameterRows().size(); ++i) {
    const ParameterRow& row = ParameterRows()[i];
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(device::RefusedValue(state, row, state.Shown(DeviceState::OfRow(i))), std::nullopt);
  }
}

TEST(ParameterTable, FactorySettingsAreTheOnesTheDeviceShipsWith) {
  const device::Transmitter t;
  const std::pair<const char*, hart::DataValue> expected[] = {
      {"parDistanceUnit", 45},   {"parCustomerUnit", 57},      {"parAbsMaxMessDist", 20.0},
      {"parOperationCode", 0},   {"parOperationMode", 0},      {"parLevelUllageMode", 0},
      {"parLinearisation", 0},   {"manufacturer_id", 93},      {"device_type", 74},
      {"universal_revision", 5}, {"transmitter_revision", 5},  {"request_preambles", 5},
      {"polling_address", 0},    {"response_preambles", 5},    {"burst_command_number", 1},
      {"burst_mode_select", 0},  {"sensor_upper_limit", 20.0},
  };
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(t.Value(name), value);
  }
}

// The universal data the commands carry: variables of the description with
// the same wire width, and factory values it accepts.
TEST_F(TableAgainstDescription, UniversalDataHaveTheWireFormAndRangeOfTheirVariables) {
  const device::Transmitter t;
  for (const auto& row : device::UniversalRows()) {
    const std::string name(row.name);
    SCOPED_TRACE(name);
    auto def = Def(name);
    auto& type = TypeOf(*def);
    ASSERT_NE(type.TypeCode(), -1);
    EXPECT_EQ(device::WireWidth(row.wire), refhost::ValueWidth(*def));
    const auto value = t.Value(name);
    ASSERT_TRUE(value.has_value());
    if (type.minValues.count(0)) {
      EXPECT_GE(value->AsNumber(), type.minValues.at(0));
    }
    if (type.maxValues.count(0)) {
      EXPECT_LE(value->AsNumber(), type.maxValues.at(0));
    }
    if (type.TypeCode() == tc::kEnumerated) {
      const auto v = value->AsInteger();
      EXPECT_TRUE(std::any_of(type.enumValues.begin(), type.enumValues.end(), [&](const auto& e) {
        return e.first == v;
      })) << v;
    }
  }
}

}  // namespace
}  // namespace gnx::testing
