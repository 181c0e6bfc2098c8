// The common-practice commands the device supports.
#include "commands/command_table.h"
#include "commands/response_codes.h"

namespace gnx::commands {

namespace {

namespace op = host::operation;

// Member fields carry these positions in the common-practice library, so an unresolved member's
// error names where it was written: Common(130, 48) for the request field of command 34.
constexpr Position Common(int line, int column) { return {kCommonPracticeLibrary, line, column}; }

// Built on the first call and kept for the program's life, so builders that captured a row by
// reference never outlive it.
const std::vector<CommandRow>& CommonPracticeTable() {
  using namespace rc;
  // Each row gives name, command number, operation, transactions as {number, request fields, reply
  // fields}, and response codes in ascending value. Commands 38 and 42 have an empty request and
  // reply, yet still get a transaction whose reply holds the two status bytes the builder adds.
  // Commands 59, 108 and 109 send one variable and expect the same variable echoed back.
  static const std::vector<CommandRow> table = {
      {"write_pv_damping_value",
       34,
       op::kWrite,
       {{0,
         {Member("DAMPING_VALUE", Common(130, 48))},
         {Member("DAMPING_VALUE", Common(135, 78))}}},
       {kNoError, kTooHigh, kTooLow, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected,
        kSetToNearest, kAccessRestricted}},
      {"reset_configuration_change_flag",
       38,
       op::kCommand,
       {{0, {}, {}}},
       {kNoError, kDeviceSpecificError, kWriteProtected, kAccessRestricted}},
      {"enter_exit_fixed_pv_current_mode",
       40,
       op::kCommand,
       {{0, {Member("ANALOG_VALUE", Common(331, 48))}, {Member("ANALOG_VALUE", Common(335, 78))}}},
       {kNoError, kTooHigh, kTooLow, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected,
        kMultidrop, kAccessRestricted}},
      {"perform_master_reset",
       42,
       op::kCommand,
       {{0, {}, {}}},
       {kNoError, kDeviceSpecificError, kAccessRestricted}},
      {"write_pv_units",
       44,
       op::kWrite,
       {{0,
         {Member("DIGITAL_UNITS", Common(440, 48))},
         {Member("DIGITAL_UNITS", Common(445, 78))}}},
       {kNoError, kInvalidSelection, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected,
        kAccessRestricted}},
      {"read_additional_transmitter_status",
       48,
       op::kRead,
       {{0,
         {},
         {Var("xmtr_specific_status_0"), Var("xmtr_specific_status_1"),
          Var("xmtr_specific_status_2"), Var("xmtr_specific_status_3"),
          Var("xmtr_specific_status_4"), Var("xmtr_specific_status_5")}}},
       {kNoError, kDeviceSpecificError, kUpdateInProgress, kAccessRestricted}},
      {"write_number_of_response_preambles",
       59,
       op::kWrite,
       {{0, {Var("response_preambles")}, {Var("response_preambles")}}},
       {kNoError, kTooHigh, kTooLow, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected,
        kAccessRestricted}},
      {"write_burst_command_number",
       108,
       op::kWrite,
       {{0, {Var("burst_command_number")}, {Var("burst_command_number")}}},
       {kNoError, kInvalidSelection, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected,
        kAccessRestricted}},
      {"burst_mode_control",
       109,
       op::kWrite,
       {{0, {Var("burst_mode_select")}, {Var("burst_mode_select")}}},
       {kNoError, kInvalidSelection, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected,
        kAccessRestricted}},
  };
  // The same vector object is returned on every call.
  return table;
}

}  // namespace

// The span views the static vector without copying it, so it stays valid as long as the table
// does.
std::span<const CommandRow> CommonPracticeCommands() { return CommonPracticeTable(); }

}  // namespace gnx::commands
