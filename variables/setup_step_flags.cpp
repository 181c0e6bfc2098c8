// The setup-step flags: variables without a value whose validity tells the
// host which step of the basic setup and of the linearisation applies. Each
// flag is a row of the invalid combinations; every other combination, values
// outside the enumerations included, leaves the flag valid.
#include <array>
#include <utility>

#include "variables/setup_params.h"

namespace gnx::variables::setup {

namespace {

// The values of a tested variable that make a flag invalid.
struct Invalid {
  bool any = false;                  // every value
  std::span<const double> values{};  // these values; none when empty
};

// A step of the basic setup, chosen by the medium and its vessel.
struct BasicStep {
  std::string_view name;
  Invalid liquid;  // v(parMediaType) = 0: tested on v(parTankShape)
  Invalid solid;   // v(parMediaType) = 1: tested on v(parVesselSilo)
};

// A step of the linearisation, chosen by the linearisation type in the modes
// with customer units (level CU, ullage CU).
struct LinearisationStep {
  std::string_view name;
  std::span<const double> invalid;  // values of v(parLinearisation)
  bool validInOtherModes;
};

constexpr Invalid kNone = {};
constexpr Invalid kAny = {.any = true};

constexpr double kShapesBut0[] = {245, 2, 3, 4, 5};
constexpr double kShapesBut245And5[] = {0, 2, 3, 4};
constexpr double kShapesBut2And3[] = {0, 245, 4, 5};
constexpr double kShapesBut4[] = {0, 245, 2, 3, 5};
constexpr double kEveryShape[] = {0, 245, 2, 3, 4, 5};
constexpr double kEverySilo[] = {0, 1, 2, 3, 4, 5, 6};
constexpr double kSilosBut6[] = {0, 1, 2, 3, 4, 5};
constexpr double kSilosFrom4[] = {4, 5, 6};
constexpr double kSilosBut4[] = {0, 1, 2, 3, 5, 6};
constexpr double kSilosBut5[] = {0, 1, 2, 3, 4, 6};

constexpr BasicStep kBasicSteps[] = {
    {"parDVPBasicSetup2", kNone, kAny},
    {"parDVPBasicSetup2S", kAny, kNone},
    {"parDVPBasicSetup3_1", {.values = kShapesBut0}, {.values = kEverySilo}},
    {"parDVPBasicSetup3_2", {.values = kShapesBut245And5}, {.values = kEverySilo}},
    {"parDVPBasicSetup3_3", {.values = kShapesBut2And3}, {.values = kEverySilo}},
    {"parDVPBasicSetup3_4", {.values = kShapesBut4}, {.values = kEverySilo}},
    {"parDVPBasicSetup3_1S", {.values = kEveryShape}, {.values = kSilosBut6}},
    {"parDVPBasicSetup3_2S", {.values = kEveryShape}, {.values = kSilosFrom4}},
    {"parDVPBasicSetup3_2_DomeS", {.values = kEveryShape}, {.values = kSilosBut4}},
    {"parDVPBasicSetup3_3S", {.values = kEveryShape}, {.values = kSilosBut5}},
};

constexpr double kNotLinear[] = {245, 4, 241, 242};
constexpr double kNotTable[] = {0, 245, 242, 243};
constexpr double kNotSemiAutomatic[] = {0, 245, 4, 241, 243};
constexpr double kNotCylinder[] = {0, 4, 241, 242, 243};
constexpr double kNoTable[] = {0, 245};

constexpr LinearisationStep kLinearisationSteps[] = {
    {"parDVPLinearisation2_1", kNotLinear, true},
    {"parDVPLinearisation2_2", kNotTable, false},
    {"parDVPLinearisation2_3", kNotSemiAutomatic, false},
    {"parDVPLinearisation2_4", kNotCylinder, false},
    {"parDVPLinearisation3", kNoTable, false},
};

bool ValidFor(const common::BuildContext& ctx, const Invalid& invalid, std::string_view var) {
  if (invalid.any) return false;
  return !ReadIsOneOf(ctx, var, invalid.values);
}

bool Evaluate(const common::BuildContext& ctx, const BasicStep& step) {
  if (Read(ctx, "parMediaType") == 0) return ValidFor(ctx, step.liquid, "parTankShape");
  if (Read(ctx, "parMediaType") == 1) return ValidFor(ctx, step.solid, "parVesselSilo");
  return true;
}

bool Evaluate(const common::BuildContext& ctx, const LinearisationStep& step) {
  if (ReadIsOneOf(ctx, "parLevelUllageMode", {0, 2})) {
    return !ReadIsOneOf(ctx, "parLinearisation", step.invalid);
  }
  return step.validInOtherModes;
}

template <std::size_t I>
bool BasicStepValid(const common::BuildContext& ctx) {
  return Evaluate(ctx, kBasicSteps[I]);
}

template <std::size_t I>
bool LinearisationStepValid(const common::BuildContext& ctx) {
  return Evaluate(ctx, kLinearisationSteps[I]);
}

// INTEGER(2) of class LOCAL without label, help, index or access bits.
constexpr VarRow FlagRow(std::string_view name, bool (*valid)(const common::BuildContext&)) {
  return {.name = name,
          .type = tc::kInteger,
          .size = 2,
          .display = "%G",
          .edit = "%G",
          .classes = Bits({12}),
          .access = Access::kNone,
          .valid = {.kind = Rule::Kind::kCustom, .custom = valid}};
}

template <std::size_t... B, std::size_t... L>
constexpr auto FlagRows(std::index_sequence<B...>, std::index_sequence<L...>) {
  return std::array{FlagRow(kBasicSteps[B].name, &BasicStepValid<B>)...,
                    FlagRow(kLinearisationSteps[L].name, &LinearisationStepValid<L>)...};
}

constexpr auto kSetupStepFlagsRows =
    FlagRows(std::make_index_sequence<std::size(kBasicSteps)>{},
             std::make_index_sequence<std::size(kLinearisationSteps)>{});

}  // namespace

std::span<const VarRow> SetupStepFlags() { return kSetupStepFlagsRows; }

}  // namespace gnx::variables::setup
