// The sixteen standard enumeration tables. Each is an ordinary local variable
// of type ENUMERATED whose entries are the rows of one table; other variables
// copy the descriptions of the rows they need from it through the kernel.
#include <span>
#include <string>
#include <string_view>

#include "host/variable_def.h"
#include "variables/tables/table_rows.h"
#include "variables/var_steps.h"
#include "variables/variables.h"

namespace gnx::variables {

namespace {

struct StandardTable {
  std::string_view name;
  std::span<const Entry> (*rows)();
};

constexpr StandardTable kStandardTables[] = {
    {"unique_device_type_code", tables::UniqueDeviceTypeCodeRows},
    {"rosemount_model_code", tables::RosemountModelCodeRows},
    {"rosemount_analytical_model_code", tables::RosemountAnalyticalModelCodeRows},
    {"kayray_model_code", tables::KayrayModelCodeRows},
    {"micro_motion_model_code", tables::MicroMotionModelCodeRows},
    {"units_code", tables::UnitsCodeRows},
    {"transfer_function_code", tables::TransferFunctionCodeRows},
    {"material_code", tables::MaterialCodeRows},
    {"alarm_selection_code", tables::AlarmSelectionCodeRows},
    {"write_protect_code", tables::WriteProtectCodeRows},
    {"company_identification_code", tables::CompanyIdentificationCodeRows},
    {"burst_mode_control_code", tables::BurstModeControlCodeRows},
    {"physical_signaling_codes", tables::PhysicalSignalingCodesRows},
    {"flag_assignment", tables::FlagAssignmentRows},
    {"operating_mode_code", tables::OperatingModeCodeRows},
    {"analog_output_numbers_code", tables::AnalogOutputNumbersCodeRows},
};

// Class LOCAL only; an ENUMERATED type of one byte on the host's type object,
// its highest value, then the rows in table order. Label, help and handling
// stay at the host's default.
void BuildTable(const common::BuildContext& ctx, host::VariableDef& def,
                std::span<const Entry> rows) {
  SetClasses(ctx, def, {host::class_bit::kLocal});
  const auto held = HostType(def);
  auto& type = *held;
  type.SetTypeCode(host::type_code::kEnumerated);
  type.SetSize(1);
  SetEntries(ctx, type, rows);
}

// The tables never change their validity: the host's value stays.
}  // namespace

void AddStandardTables(common::BuilderSet& set) {
  for (const auto& table : kStandardTables) {
    set.AddVariable(
        std::string(table.name),
        [rows = table.rows](const common::BuildContext& ctx, host::VariableDef& def) {
          BuildTable(ctx, def, rows());
        },
        LeaveValidity);
  }
}

}  // namespace gnx::variables
