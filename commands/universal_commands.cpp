// The universal commands the device supports.
#include "commands/command_table.h"
#include "commands/response_codes.h"

namespace gnx::commands {

namespace {

namespace op = host::operation;

// Member fields that resolve against the primary variable's collection carry these positions in
// the universal library. An unresolved DIGITAL_UNITS in read_pv is reported at Univ(668, 94).
constexpr Position Univ(int line, int column) { return {kUniversalLibrary, line, column}; }
// Positions in the device description. Only the fields of command 3 use them, since its reply
// follows the device's own field list.
constexpr Position Device(int line, int column) { return {kDeviceDescription, line, column}; }

// The identity reply of commands 0 and 11.
std::vector<Field> UniqueIdentifier() {
  // Returns a fresh vector on each call, so commands 0 and 11 each hold their own copy. The fields
  // follow the two status bytes in wire order, starting with the constant byte 254. The masks 0xF8
  // on hardware_revision and 0x07 on physical_signaling_code cover disjoint bits: the upper five
  // and the lower three of the low byte.
  return {Constant(254),
          Var("manufacturer_id"),
          Var("device_type"),
          Var("request_preambles"),
          Var("universal_revision"),
          Var("transmitter_revision"),
          Var("software_revision"),
          Var("hardware_revision", 0xF8),
          Var("physical_signaling_code", 0x07),
          Var("device_flags"),
          Var("device_id")};
}

// Built on the first call and kept for the program's life, since registered builders capture its
// rows by reference.
const std::vector<CommandRow>& UniversalTable() {
  using namespace rc;
  // Reads send an empty request. Writes send the written variables and expect them echoed, as
  // write_message does with message. Command 11 is an op::kCommand that sends tag and replies with
  // the same identity fields as command 0. read_pv_output_info mixes primary-variable members with
  // the plain variables write_protect and private_label_distributor, in that wire order. Response
  // code lists ascend by value, and each list holds only the codes that command can answer with.
  static const std::vector<CommandRow> table = {
      {"read_unique_identifier",
       0,
       op::kRead,
       {{0, {}, UniqueIdentifier()}},
       {kNoError, kDeviceSpecificError, kAccessRestricted}},
      {"read_pv",
       1,
       op::kRead,
       {{0, {}, {Member("DIGITAL_UNITS", Univ(668, 94)), Member("DIGITAL_VALUE", Univ(668, 132))}}},
       {kNoError, kDeviceSpecificError, kUpdateFail, kAccessRestricted}},
      {"read_pv_current_and_percent_range",
       2,
       op::kRead,
       {{0, {}, {Member("ANALOG_VALUE", Univ(694, 94)), Member("PERCENT_RANGE", Univ(694, 131))}}},
       {kNoError, kDeviceSpecificError, kUpdateFail, kAccessRestricted}},
      // The device carries only the current and the primary variable here.
      {"read_dynamic_variables_and_pv_current",
       3,
       op::kRead,
       {{0,
         {},
         {Member("ANALOG_VALUE", Device(605, 44)), Member("DIGITAL_UNITS", Device(606, 44)),
          Member("DIGITAL_VALUE", Device(607, 44))}}},
       {kNoError, kDeviceSpecificError, kUpdateFail, kAccessRestricted}},
      {"write_polling_address",
       6,
       op::kWrite,
       {{0, {Var("polling_address")}, {Var("polling_address")}}},
       {kNoError, kInvalidSelection, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected,
        kAccessRestricted}},
      {"read_unique_identifier_with_tag",
       11,
       op::kCommand,
       {{0, {Var("tag")}, UniqueIdentifier()}},
       {kNoError, kTooFewDataBytes, kDeviceSpecificError, kAccessRestricted}},
      {"read_message",
       12,
       op::kRead,
       {{0, {}, {Var("message")}}},
       {kNoError, kDeviceSpecificError, kAccessRestricted}},
      {"read_tag_descriptor_date",
       13,
       op::kRead,
       {{0, {}, {Var("tag"), Var("descriptor"), Var("date")}}},
       {kNoError, kDeviceSpecificError, kAccessRestricted}},
      {"read_pv_sensor_info",
       14,
       op::kRead,
       {{0,
         {},
         {Member("SENSOR_SERIAL_NUMBER", Univ(928, 64)), Member("SENSOR_UNITS", Univ(928, 109)),
          Member("UPPER_SENSOR_LIMIT", Univ(929, 64)), Member("LOWER_SENSOR_LIMIT", Univ(929, 107)),
          Member("MINIMUM_SPAN", Univ(930, 64))}}},
       {kNoError, kDeviceSpecificError, kAccessRestricted}},
      {"read_pv_output_info",
       15,
       op::kRead,
       {{0,
         {},
         {Member("ALARM_CODE", Univ(997, 64)), Member("TRANSFER_FUNCTION", Univ(997, 99)),
          Member("RANGE_UNITS", Univ(998, 64)), Member("UPPER_RANGE_VALUE", Univ(998, 100)),
          Member("LOWER_RANGE_VALUE", Univ(998, 142)), Member("DAMPING_VALUE", Univ(999, 64)),
          Var("write_protect"), Var("private_label_distributor")}}},
       {kNoError, kDeviceSpecificError, kAccessRestricted}},
      {"read_final_assembly_number",
       16,
       op::kRead,
       {{0, {}, {Var("final_assembly_number")}}},
       {kNoError, kDeviceSpecificError, kAccessRestricted}},
      {"write_message",
       17,
       op::kWrite,
       {{0, {Var("message")}, {Var("message")}}},
       {kNoError, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected, kAccessRestricted}},
      {"write_tag_descriptor_date",
       18,
       op::kWrite,
       {{0,
         {Var("tag"), Var("descriptor"), Var("date")},
         {Var("tag"), Var("descriptor"), Var("date")}}},
       {kNoError, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected, kAccessRestricted}},
      {"write_final_assembly_number",
       19,
       op::kWrite,
       {{0, {Var("final_assembly_number")}, {Var("final_assembly_number")}}},
       {kNoError, kTooFewDataBytes, kDeviceSpecificError, kWriteProtected, kAccessRestricted}},
  };
  // The same vector object is returned on every call, never a copy.
  return table;
}

}  // namespace

// The span stays valid for the program's life, as the builders registered over its rows require.
std::span<const CommandRow> UniversalCommands() { return UniversalTable(); }

}  // namespace gnx::commands
