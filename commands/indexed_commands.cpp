// The device-specific commands: a display format read by format index, and
// one parameter read (174) or written (175) by its parameter index. Their
// element fields name whichever variable the index variable currently selects.
#include "commands/command_table.h"
#include "commands/response_codes.h"

namespace gnx::commands {

namespace {

namespace op = host::operation;

constexpr Position Sdk(int line, int column) { return {kDeviceCommandSource, line, column}; }

// Index of the overspill protection mode and of the unlock code, sent as two
// constant bytes, most significant first.
constexpr std::int16_t kOperationModeIndex = 46;
constexpr std::int16_t kOperationCodeIndex = 0;

Field Parameter(Position at) { return Element("variable_array_val", "variable_array_index", at); }
Field LevelPoint(Position at) { return Element("XValue_00_00_com", "Lin2index", at); }
Field VolumePoint(Position at) { return Element("YValue_00_00_com", "Lin2index", at); }

const std::vector<CommandRow>& IndexedTable() {
  using namespace rc;
  static const std::vector<CommandRow> table = {
      {"read_display_format",
       142,
       op::kRead,
       {{0,
         {Index("format_table_index")},
         {Var("format_table_index"),
          Element("format_table", "format_table_index", {kDeviceDescription, 6949, 39})}}},
       {kNoError, kInvalidSelection, kTooFewDataBytes}},
      {"read_index_parameter",
       174,
       op::kRead,
       {{1, {Index("variable_array_index")}, {Parameter(Sdk(135, 45))}},
        {2, {Index("Lin2index")}, {LevelPoint(Sdk(148, 44)), VolumePoint(Sdk(148, 73))}},
        {3, {Constant(0), Constant(kOperationModeIndex)}, {Var("parOperationMode_DIAGNOSTIC")}},
        {4, {Constant(0), Constant(kOperationCodeIndex)}, {Var("parOperationCode_DIAGNOSTIC")}}},
       {kNoError, kInvalidSelection, kTooFewDataBytes}},
      {"write_index_parameter",
       175,
       op::kWrite,
       {{1, {Index("variable_array_index"), Parameter(Sdk(197, 53))}, {Parameter(Sdk(205, 53))}},
        {2,
         {Index("Lin2index"), LevelPoint(Sdk(213, 44)), VolumePoint(Sdk(213, 73))},
         {LevelPoint(Sdk(219, 44)), VolumePoint(Sdk(219, 73))}},
        {3,
         {Constant(0), Constant(kOperationModeIndex), Var("parOperationMode_DIAGNOSTIC")},
         {Var("parOperationMode_DIAGNOSTIC")}},
        {4,
         {Constant(0), Constant(kOperationCodeIndex), Var("parOperationCode_DIAGNOSTIC")},
         {Var("parOperationCode_DIAGNOSTIC")}}},
       {kNoError, kInvalidSelection, kTooHigh, kTooLow, kTooFewDataBytes, kWriteProtected,
        kSetToNearestEnglish, kInvalidValueSelection, kAccessRestricted}},
  };
  return table;
}

}  // namespace

std::span<const CommandRow> IndexedCommands() { return IndexedTable(); }

}  // namespace gnx::commands
