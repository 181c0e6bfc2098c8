// Label, help and class of the methods. A method without a row here gets no
// attribute: its definition comes back exactly as the host passed it.
#include <array>
#include <string_view>

#include "common/shared_routines.h"
#include "host/menu_def.h"
#include "methods/method_attrs.h"

namespace gnx::methods {

namespace {

// Pairs a registered method name with the label it is given; many rows use the name itself as the
// label.
struct LabelRow {
  std::string_view name;
  std::string_view label;
};

// Rows are searched in order and the first equal name wins, so a repeated name would only take its
// first label.
constexpr std::array<LabelRow, 17> kLabels = {{
    {"syncParProcessConditionToParOutputDamping", "parOutputDampingSync"},
    {"method_parDistanceUnit_offline", "method_parDistanceUnit_offline"},
    {"post_edit_parLevelUllageMode_offline", "post_edit_parLevelUllageMode_offline"},
    {"method_reread_Reset", "method_reread_Reset"},
    {"method_reread_ClearLastError", "method_reread_ClearLastError"},
    {"method_reread_AcknowledgeAlarm", "method_reread_AcknowledgeAlarm"},
    {"method_reread_DetectionWindow", "method_reread_DetectionWindow"},
    {"method_reread_Linearisation", "method_reread_Linearisation"},
    {"Reset_Config_changed_Flag", "Reset Configuration Changed Flag"},
    {"Restart_Device", "Restart Device"},
    {"ReadTableFromDevice_StdLin", "ReadTableFromDevice_StdLin"},
    {"WriteTableToDevice_StdLin", "WriteTableToDevice_StdLin"},
    {"abort_ReadTableFromDevice_StdLin", "abort_ReadTableFromDevice_StdLin"},
    {"abort_WriteTableToDevice_StdLin", "WriteTableToDevice_00"},
    {"m_CopyLocalToDevice_CustomerUnit", "m_CopyLocalToDevice_CustomerUnit"},
    {"m_CustomerUnit_CopyLocalToDevice", "m_CustomerUnit_CopyLocalToDevice"},
    {"__GNX__ResetCCFMethod",
     "|en|Clear Configuration Changed Flag|de|Löschen des Konfigurationsmerkers"},
}};

// Uses the same |en| and |de| tags as the label of the flag-reset row.
constexpr std::string_view kResetCcfHelp =
    "|en|Clear the Configuration Changed Flag of the device. It has to be cleared manually."
    "|de|Zurücksetzen des Konfigurationsmerkers (Configuration Changed Flag). Es muss vom "
    "Anwender manuell zurückgesetzt werden.";

// The one method with a help text and a class: the flag reset of the
// diagnosis menu.
void ResetCcfAttrs(const common::BuildContext& ctx, host::MethodDef& def, std::string_view label) {
  // Runs before the label, help and class flag are set, so the flag set below is not cleared
  // again.
  common::ClearMethodClasses(ctx, def);
  def.SetLabel(std::string(label));
  def.SetHelp(std::string(kResetCcfHelp));
  const auto classes = def.Class();
  // host::Need checks the class result before flag 9 is set.
  host::Need(classes, "MethodDef.Class").SetFlag(9, true);
}

}  // namespace

// Only __GNX__ResetCCFMethod gets the full builder; any other listed name gets only its label, and
// an unlisted name gets a builder that changes nothing.
common::MethodBuilder MethodAttrs(std::string_view name) {
  for (const auto& row : kLabels) {
    if (row.name != name) continue;
    const std::string_view label = row.label;
    if (name == "__GNX__ResetCCFMethod") {
      // The string_view points into the static table, so capturing it by value stays valid after
      // this call returns.
      return [label](const common::BuildContext& ctx, host::MethodDef& def) {
        ResetCcfAttrs(ctx, def, label);
      };
    }
    return [label](const common::BuildContext&, host::MethodDef& def) {
      def.SetLabel(std::string(label));
    };
  }
  return [](const common::BuildContext&, host::MethodDef&) {};
}

common::MethodBuilder MethodValidity() {
  return [](const common::BuildContext&, host::MethodDef&) {};
}

}  // namespace gnx::methods
