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

// The single manufacturer the enumerated manufacturer_id offers. Its text uses the same
// |fr|/|de|/|kt| markers as the help texts, and no help is given, so the entry keeps Entry's
// default help.
constexpr Entry kManufacturers[] = {{93, "Orvanta|kt|.b.Orvanta.e."}};
// The single device type, listed with no other languages, so every language shows the same text.
constexpr Entry kDeviceTypes[] = {{74, "KRT6xx"}};

// Values 1 to 3 offered by burst_command_number. The labels are abbreviated per language, and each
// keeps the English text first.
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
// Values 250 to 253 follow 0 and 1 directly, so the enumeration offers six rows with a gap between
// them.
constexpr std::int64_t kWriteProtectRows[] = {0, 1, 250, 251, 252, 253};
// Companies 1 to 74 and 100, then the reserved codes 250 to 253.
constexpr auto kDistributorRows = [] {
  // The size must equal the number of codes written below: 74 companies plus code 100 plus the
  // four codes 250 to 253 gives 79. If fewer codes are written, the remaining slots stay at the
  // zero from value-initialisation and are offered as row 0.
  std::array<std::int64_t, 79> rows{};
  // i counts the filled slots and is the next index to write.
  std::size_t i = 0;
  // Codes 1 to 74 fill slots 0 to 73.
  for (std::int64_t code = 1; code <= 74; ++code) rows[i++] = code;
  rows[i++] = 100;
  // Codes 250 to 253 fill slots 75 to 78, after code 100 in slot 74.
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

// Builds the choices of output_transfer_function instead of a plain entry list. It first tells the
// type the largest enumeration value. It then adds the linear row from the shared
// transfer_function_code table, then each linearisation mode in array order, so 245 comes right
// after the table row and 4 sits between 242 and 243.
void OutputTransferFunctionEntries(const common::BuildContext& ctx, host::VarType& type) {
  std::int64_t highest = 0;
  // The highest value starts at 0 and ends at 245, the largest of 245, 241, 242, 4 and 243. The
  // table entry added next takes no part in this maximum.
  for (const auto& mode : kLinearisationModes) highest = std::max(highest, mode.value);
  type.SetHighestEnumValue(highest);
  AddTableEntry(ctx, type, "transfer_function_code", 0);
  for (const auto& mode : kLinearisationModes) {
    // kLinearisationModes sets no help, so each mode passes whatever help Entry defaults to.
    AddEntry(ctx, type, mode.value, mode.text, mode.help);
  }
}

// One VarRow per variable. Designated initializers must follow the member order of VarRow, so a
// new field goes in that order, and any field not named keeps its default. Choices come from three
// sources: .entries names a local Entry array, .tableRows names a shared table with the rows it
// offers, and .specialEntries gives a builder callback, used here only by
// output_transfer_function. The float rows set no .size, and every row uses kUniversalSteps.
constexpr VarRow kUniversalVariablesRows[] = {
    {.name = "manufacturer_id",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kRead,
     .label = "Manufacturer|fr|Fabricant|de|Hersteller|kt|me-ka-",
     .help = kManufacturerIdHelp,
     .entries = kManufacturers,
     .steps = kUniversalSteps},
    {.name = "device_type",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kRead,
     .label = "Model|fr|Type d'instrument|de|Gerätetyp|kt|moderu",
     .help = kDeviceTypeHelp,
     .entries = kDeviceTypes,
     .steps = kUniversalSteps},
    {.name = "request_preambles",
     .type = t::kUnsigned,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kRead,
     .min = Num(2),
     .max = Num(20),
     .label = "Num req preams|fr|Nbr préamb requis|de|Anz.ben.Einleit.|kt|puriannburusuu",
     .help = kRequestPreamblesHelp,
     .steps = kUniversalSteps},
    {.name = "universal_revision",
     .type = t::kUnsigned,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kRead,
     .max = Num(253),
     .label = "Universal rev|fr|Indice universel|de|Universal Rev.|kt|yuniba-saru rebizyonn",
     .help = kUniversalRevisionHelp,
     .steps = kUniversalSteps},
    {.name = "transmitter_revision",
     .type = t::kUnsigned,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kRead,
     .min = Num(5),
     .max = Num(5),
     .label = "Fld dev rev|fr|Indice instrument|de|Feldgeräte Rev.|kt|fwi-rudodebaisu rebizyonn",
     .help = kTransmitterRevisionHelp,
     .steps = kUniversalSteps},
    {.name = "software_revision",
     .type = t::kUnsigned,
     .size = 1,
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .max = Num(253),
     .label = "Software rev|fr|Indice logiciel|de|Software Rev.|kt|sohutowhea rebizyonn",
     .help = kSoftwareRevisionHelp,
     .steps = kUniversalSteps},
    {.name = "hardware_revision",
     .type = t::kUnsigned,
     .size = 1,
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .min = Num(0),
     .max = Num(29),
     .label = "Hardware rev|fr|Indice matériel|de|Hardware Rev.|kt|ha-dowhea rebizyonn",
     .help = kHardwareRevisionHelp,
     .steps = kUniversalSteps},
    {.name = "physical_signaling_code",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru "
              "ko-do",
     .help = kPhysicalSignalingCodeHelp,
     .tableRows = {"physical_signaling_codes", kSignalingRows},
     .steps = kUniversalSteps},
    {.name = "device_id",
     .type = t::kUnsigned,
     .size = 3,
     .classes = Bits({c::kHart}),
     .access = Access::kRead,
     .label = "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e.",
     .help = kDeviceIdHelp,
     .steps = kUniversalSteps},
    {.name = "polling_address",
     .type = t::kUnsigned,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kWrite,
     .max = Num(15),
     .label = "Poll addr|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu",
     .help = kPollingAddressHelp,
     .postEdit = {"address_post_edit_action"},
     .postRead = {"address_post_edit_action"},
     .steps = kUniversalSteps},
    // Read and written by the universal commands; the handling stays the host's.
    {.name = "tag",
     .type = t::kPackedAscii,
     .size = 8,
     .classes = Bits({c::kDevice}),
     .access = Access::kUntouched,
     .label = "Tag|fr|Référence|de|Instr.kennzeichen|kt|tagu",
     .help = kTagHelp,
     .postEdit = {"tag_post_edit_action"},
     .steps = kUniversalSteps},
    {.name = "message",
     .type = t::kPackedAscii,
     .size = 32,
     .classes = Bits({c::kDevice}),
     .access = Access::kUser,
     .label = "Message|fr|Message|de|Nachricht|kt|meltuse-zi",
     .help = kMessageHelp,
     .steps = kUniversalSteps},
    {.name = "descriptor",
     .type = t::kPackedAscii,
     .size = 16,
     .classes = Bits({c::kDevice}),
     .access = Access::kUser,
     .label = "Descriptor|fr|Descripteur|de|Beschreibung|kt|kizyutu",
     .help = kDescriptorHelp,
     .steps = kUniversalSteps},
    {.name = "date",
     .type = t::kDate,
     .size = 3,
     .classes = Bits({c::kDevice}),
     .access = Access::kUser,
     .label = "Date|fr|Date|de|Datum|kt|hiduke",
     .help = kDateHelp,
     .steps = kUniversalSteps},
    {.name = "write_protect",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "Write protect|fr|Protect en écrit|de|Schreibgeschützt|kt|kakikomikinnsi",
     .help = kWriteProtectHelp,
     .tableRows = {"write_protect_code", kWriteProtectRows},
     .steps = kUniversalSteps},
    {.name = "private_label_distributor",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-",
     .help = kPrivateLabelDistributorHelp,
     .tableRows = {"company_identification_code", kDistributorRows},
     .steps = kUniversalSteps},
    // Read and written by the universal commands; the handling stays the host's.
    {.name = "final_assembly_number",
     .type = t::kUnsigned,
     .size = 3,
     .display = "6u",
     .edit = "6u",
     .classes = Bits({c::kDevice}),
     .access = Access::kUntouched,
     .label = "Final asmbly num|fr|Numéro ens final|de|Werknummer|kt|seizoubanngou",
     .help = kFinalAssemblyNumberHelp,
     .steps = kUniversalSteps},
    {.name = "response_preambles",
     .type = t::kUnsigned,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kWrite,
     .label = "Num resp preams|fr|Nbre préamb req|de|Anz.Antw.Einl.|kt|puriannburusuu",
     .help = kResponsePreamblesHelp,
     .steps = kUniversalSteps},
    {.name = "burst_command_number",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kWrite,
     .label = "Burst option|fr|Option rafale|de|Burst-Option|kt|ba-suto opusyonn",
     .help = kBurstCommandNumberHelp,
     .entries = kBurstCommands,
     .steps = kUniversalSteps},
    {.name = "burst_mode_select",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kWrite,
     .label = "Burst mode|fr|Mode rafale|de|Burst-Betriebsart|kt|ba-sutomo-do",
     .help = kBurstModeSelectHelp,
     .entries = kBurstModes,
     .steps = kUniversalSteps},
    {.name = "percent_range",
     .type = t::kFloat,
     .display = "6.1f",
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .unit = Text("%"),
     .label = "PERCENT RANGE",
     .steps = kUniversalSteps},
    {.name = "output_transfer_function",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
     .specialEntries = OutputTransferFunctionEntries,
     .steps = kUniversalSteps},
    {.name = "sensor_minimum_span",
     .type = t::kFloat,
     .display = "6.1f",
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "MIN. SPAN",
     .steps = kUniversalSteps},
    {.name = "sensor_lower_limit",
     .type = t::kFloat,
     .display = ".4f",
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "LOW SENSOR LIMIT",
     .steps = kUniversalSteps},
    {.name = "sensor_upper_limit",
     .type = t::kFloat,
     .display = ".4f",
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "HIGH SENSOR LIMIT",
     .steps = kUniversalSteps},
    {.name = "sensor_serial_number",
     .type = t::kUnsigned,
     .size = 3,
     .display = "7u",
     .classes = Bits({c::kDevice}),
     .access = Access::kRead,
     .label = "SERIAL-NO. SENS.",
     .steps = kUniversalSteps},
};

}  // namespace

// The tables above sit in an anonymous namespace, so other code reaches these variables only
// through the rows this function hands to AddRows.
void AddUniversalVariables(common::BuilderSet& set) { AddRows(set, kUniversalVariablesRows); }

}  // namespace gnx::variables
