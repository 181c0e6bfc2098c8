// The HART universal and common-practice variables: identity, revisions,
// addressing, tag and texts, write protection, burst settings and the sensor
// and output data of the primary variable.
#include <algorithm>
#include <array>

#include "host/variable_def.h"
#include "variables/universal_help.h"
#include "variables/var_row.h"
#include "variables/variables.h"

namespace gnx::variables {

namespace {

namespace t = host::type_code;
namespace c = host::class_bit;
using namespace universal_help;

constexpr std::int32_t kHart[] = {c::kHart};
constexpr std::int32_t kDevice[] = {c::kDevice};

constexpr Entry kManufacturers[] = {{93, "Orvanta|kt|.b.Orvanta.e."}};
constexpr Entry kDeviceTypes[] = {{74, "KRT6xx"}};

constexpr Entry kBurstCommands[] = {
    {1, "PV|fr|Variable principale|de|Hauptvariable|kt|.b.PV.e."},
    {2, "% range/current|fr|% échelle & courant|de|% Meßspanne/Strom|kt|% rennzi/dennryuu"},
    {3,
     "Process vars/crnt|fr|Var proc/courant|de|Proz.variab/Strom|kt|purosesu "
     "bariaburu/dennryuu"},
};

// "On" comes first in the list.
constexpr Entry kBurstModes[] = {
    {1, "On|fr|Marche|de|Ein|kt|.b.On.e."},
    {0, "Off|fr|Arrêt|de|Aus|kt|.b.Off.e."},
};

// Rows of the shared tables that the variables offer.
constexpr std::int64_t kSignalingRows[] = {0, 1, 2};
constexpr std::int64_t kWriteProtectRows[] = {0, 1, 250, 251, 252, 253};
// Companies 1 to 74 and 100, then the reserved codes 250 to 253.
constexpr auto kDistributorRows = [] {
  std::array<std::int64_t, 79> rows{};
  std::size_t i = 0;
  for (std::int64_t code = 1; code <= 74; ++code) rows[i++] = code;
  rows[i++] = 100;
  for (std::int64_t code = 250; code <= 253; ++code) rows[i++] = code;
  return rows;
}();

// The linearisation modes of the transmitter, offered after the linear row of
// the transfer function table. The German text of 245 ends in eight blanks.
constexpr Entry kLinearisationModes[] = {
    {245, "|en|horizonzal zyl.|de|zylindrisch liegend        "},
    {241, "|en|manual|de|manuell"},
    {242, "|en|semi automatic|de|halbautomatisch"},
    {4, "|en|activate table|de|Tabelle aktivieren"},
    {243, "|en|clear table|de|Tabelle loeschen"},
};

void OutputTransferFunctionEntries(const common::BuildContext& ctx, host::VarType& type) {
  std::int64_t highest = 0;
  for (const auto& mode : kLinearisationModes) highest = std::max(highest, mode.value);
  type.SetHighestEnumValue(highest);
  AddTableEntry(ctx, type, "transfer_function_code", 0);
  for (const auto& mode : kLinearisationModes) {
    AddEntry(ctx, type, mode.value, mode.text, mode.help);
  }
}

constexpr Action kPollingAddressActions[] = {
    {Actions::kPostEdit, "address_post_edit_action"},
    {Actions::kPostRead, "address_post_edit_action"},
};
constexpr Action kTagActions[] = {{Actions::kPostEdit, "tag_post_edit_action"}};

constexpr VarRow kRows[] = {
    {.name = "manufacturer_id",
     .label = "Manufacturer|fr|Fabricant|de|Hersteller|kt|me-ka-",
     .help = kManufacturerIdHelp,
     .classes = kHart,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 1,
     .entries = kManufacturers},
    {.name = "device_type",
     .label = "Model|fr|Type d'instrument|de|Gerätetyp|kt|moderu",
     .help = kDeviceTypeHelp,
     .classes = kHart,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 1,
     .entries = kDeviceTypes},
    {.name = "request_preambles",
     .label = "Num req preams|fr|Nbr préamb requis|de|Anz.ben.Einleit.|kt|puriannburusuu",
     .help = kRequestPreamblesHelp,
     .classes = kHart,
     .access = Access::kRead,
     .typeCode = t::kUnsigned,
     .size = 1,
     .numeric = Numeric{.min = 2, .max = 20}},
    {.name = "universal_revision",
     .label = "Universal rev|fr|Indice universel|de|Universal Rev.|kt|yuniba-saru rebizyonn",
     .help = kUniversalRevisionHelp,
     .classes = kHart,
     .access = Access::kRead,
     .typeCode = t::kUnsigned,
     .size = 1,
     .numeric = Numeric{.max = 253}},
    {.name = "transmitter_revision",
     .label = "Fld dev rev|fr|Indice instrument|de|Feldgeräte Rev.|kt|fwi-rudodebaisu rebizyonn",
     .help = kTransmitterRevisionHelp,
     .classes = kHart,
     .access = Access::kRead,
     .typeCode = t::kUnsigned,
     .size = 1,
     .numeric = Numeric{.min = 5, .max = 5}},
    {.name = "software_revision",
     .label = "Software rev|fr|Indice logiciel|de|Software Rev.|kt|sohutowhea rebizyonn",
     .help = kSoftwareRevisionHelp,
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kUnsigned,
     .size = 1,
     .numeric = Numeric{.max = 253}},
    {.name = "hardware_revision",
     .label = "Hardware rev|fr|Indice matériel|de|Hardware Rev.|kt|ha-dowhea rebizyonn",
     .help = kHardwareRevisionHelp,
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kUnsigned,
     .size = 1,
     .numeric = Numeric{.min = 0, .max = 29}},
    {.name = "physical_signaling_code",
     .label = "Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru "
              "ko-do",
     .help = kPhysicalSignalingCodeHelp,
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 1,
     .tableRows = {"physical_signaling_codes", kSignalingRows}},
    {.name = "device_id",
     .label = "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e.",
     .help = kDeviceIdHelp,
     .classes = kHart,
     .access = Access::kRead,
     .typeCode = t::kUnsigned,
     .size = 3,
     .numeric = Numeric{}},
    {.name = "polling_address",
     .label = "Poll addr|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu",
     .help = kPollingAddressHelp,
     .classes = kHart,
     .access = Access::kWrite,
     .typeCode = t::kUnsigned,
     .size = 1,
     .numeric = Numeric{.max = 15},
     .actions = kPollingAddressActions},
    // Read and written by the universal commands; the handling stays the host's.
    {.name = "tag",
     .label = "Tag|fr|Référence|de|Instr.kennzeichen|kt|tagu",
     .help = kTagHelp,
     .classes = kDevice,
     .access = Access::kHostDefault,
     .typeCode = t::kPackedAscii,
     .size = 8,
     .actions = kTagActions},
    {.name = "message",
     .label = "Message|fr|Message|de|Nachricht|kt|meltuse-zi",
     .help = kMessageHelp,
     .classes = kDevice,
     .access = Access::kWriteWhenUnlocked,
     .typeCode = t::kPackedAscii,
     .size = 32},
    {.name = "descriptor",
     .label = "Descriptor|fr|Descripteur|de|Beschreibung|kt|kizyutu",
     .help = kDescriptorHelp,
     .classes = kDevice,
     .access = Access::kWriteWhenUnlocked,
     .typeCode = t::kPackedAscii,
     .size = 16},
    {.name = "date",
     .label = "Date|fr|Date|de|Datum|kt|hiduke",
     .help = kDateHelp,
     .classes = kDevice,
     .access = Access::kWriteWhenUnlocked,
     .typeCode = t::kDate,
     .size = 3},
    {.name = "write_protect",
     .label = "Write protect|fr|Protect en écrit|de|Schreibgeschützt|kt|kakikomikinnsi",
     .help = kWriteProtectHelp,
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 1,
     .tableRows = {"write_protect_code", kWriteProtectRows}},
    {.name = "private_label_distributor",
     .label = "Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-",
     .help = kPrivateLabelDistributorHelp,
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 1,
     .tableRows = {"company_identification_code", kDistributorRows}},
    // Read and written by the universal commands; the handling stays the host's.
    {.name = "final_assembly_number",
     .label = "Final asmbly num|fr|Numéro ens final|de|Werknummer|kt|seizoubanngou",
     .help = kFinalAssemblyNumberHelp,
     .classes = kDevice,
     .access = Access::kHostDefault,
     .typeCode = t::kUnsigned,
     .size = 3,
     .numeric = Numeric{.display = "6u", .edit = "6u"}},
    {.name = "response_preambles",
     .label = "Num resp preams|fr|Nbre préamb req|de|Anz.Antw.Einl.|kt|puriannburusuu",
     .help = kResponsePreamblesHelp,
     .classes = kHart,
     .access = Access::kWrite,
     .typeCode = t::kUnsigned,
     .size = 1,
     .numeric = Numeric{}},
    {.name = "burst_command_number",
     .label = "Burst option|fr|Option rafale|de|Burst-Option|kt|ba-suto opusyonn",
     .help = kBurstCommandNumberHelp,
     .classes = kHart,
     .access = Access::kWrite,
     .typeCode = t::kEnumerated,
     .size = 1,
     .entries = kBurstCommands},
    {.name = "burst_mode_select",
     .label = "Burst mode|fr|Mode rafale|de|Burst-Betriebsart|kt|ba-sutomo-do",
     .help = kBurstModeSelectHelp,
     .classes = kHart,
     .access = Access::kWrite,
     .typeCode = t::kEnumerated,
     .size = 1,
     .entries = kBurstModes},
    {.name = "percent_range",
     .label = "PERCENT RANGE",
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kFloat,
     .numeric = Numeric{.display = "6.1f"},
     .constantUnit = "%"},
    {.name = "output_transfer_function",
     .label = "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 1,
     .specialEntries = OutputTransferFunctionEntries},
    {.name = "sensor_minimum_span",
     .label = "MIN. SPAN",
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kFloat,
     .numeric = Numeric{.display = "6.1f"}},
    {.name = "sensor_lower_limit",
     .label = "LOW SENSOR LIMIT",
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kFloat,
     .numeric = Numeric{.display = ".4f"}},
    {.name = "sensor_upper_limit",
     .label = "HIGH SENSOR LIMIT",
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kFloat,
     .numeric = Numeric{.display = ".4f"}},
    {.name = "sensor_serial_number",
     .label = "SERIAL-NO. SENS.",
     .classes = kDevice,
     .access = Access::kRead,
     .typeCode = t::kUnsigned,
     .size = 3,
     .numeric = Numeric{.display = "7u"}},
};

}  // namespace

void AddUniversalVariables(common::BuilderSet& set) { AddRows(set, kRows); }

}  // namespace gnx::variables
