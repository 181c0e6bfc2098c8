// What the transmitter reports about itself: the response code and the status
// bytes of every reply, the communication error summary, the device flags of
// command 0, the device-specific status bytes of command 48, and the present
// and previous diagnostic code.
#include "host/variable_def.h"
#include "variables/error_texts.h"
#include "variables/status_bytes.h"
#include "variables/status_texts.h"
#include "variables/var_row.h"
#include "variables/variables.h"

namespace gnx::variables {

namespace {

namespace t = host::type_code;
namespace c = host::class_bit;
using namespace status_texts;

constexpr std::int32_t kHart[] = {c::kHart};
constexpr std::int32_t kLocalDiagnostic[] = {c::kLocal, c::kDiagnostic};
constexpr std::int32_t kHartDynamicDiagnostic[] = {c::kHart, c::kDynamic, c::kDiagnostic};
constexpr std::int32_t kDeviceDiagnosticDynamic[] = {c::kDevice, c::kDiagnostic, c::kDynamic};
// Bits 1 and 9, like the transmitter's other measured parameters.
constexpr std::int32_t kMeasured[] = {1, c::kDynamic};

constexpr Entry kResponseCodes[] = {{0, "Success|fr|Succès|de|Erfolg|kt|seikou"}};
constexpr std::int64_t kFlagRows[] = {0x01, 0x02, 0x04};

// Each read of the status byte tells the description that the device is online.
constexpr Action kDeviceStatusActions[] = {{Actions::kPostRead, "setIsOnline"}};

constexpr VarRow kRows[] = {
    {.name = "response_code",
     .help = kResponseCodeHelp,
     .classes = kLocalDiagnostic,
     .access = Access::kHostDefault,
     .typeCode = t::kEnumerated,
     .size = 1,
     .entries = kResponseCodes},
    {.name = "comm_status",
     .help = kCommStatusHelp,
     .classes = kHartDynamicDiagnostic,
     .access = Access::kHostDefault,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = kCommStatusBits},
    {.name = "device_status",
     .label = "Device status|de|Gerätestatus",
     .help = kDeviceStatusHelp,
     .classes = kHartDynamicDiagnostic,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = kDeviceStatusBits,
     .actions = kDeviceStatusActions},
    {.name = "device_flags",
     .label = "Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi",
     .help = kDeviceFlagsHelp,
     .classes = kHart,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .tableRows = {"flag_assignment", kFlagRows}},
    {.name = "xmtr_specific_status_0",
     .label = "Status group 1|fr|Groupe états 1|de|Zustandsgruppe 1|kt|sute-tasu guru-pu1",
     .help = kXmtrSpecificStatus0Help,
     .classes = kDeviceDiagnosticDynamic,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = status_bytes::kByte0},
    {.name = "xmtr_specific_status_1",
     .label = "Status group 2|fr|Groupe états 2|de|Zustandsgruppe 2|kt|sute-tasu guru-pu2",
     .help = kXmtrSpecificStatus1Help,
     .classes = kDeviceDiagnosticDynamic,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = status_bytes::kByte1},
    {.name = "xmtr_specific_status_2",
     .label = "Status group 3|fr|Groupe états 3|de|Zustandsgruppe 3|kt|sute-tasu guru-pu3",
     .help = kXmtrSpecificStatus2Help,
     .classes = kDeviceDiagnosticDynamic,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = status_bytes::kByte2},
    {.name = "xmtr_specific_status_3",
     .label = "Status group 4|fr|Groupe états 4|de|Zustandsgruppe 4|kt|sute-tasu guru-pu4",
     .help = kXmtrSpecificStatus3Help,
     .classes = kDeviceDiagnosticDynamic,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = status_bytes::kByte3},
    {.name = "xmtr_specific_status_4",
     .label = "Status group 5|fr|Groupe états 5|de|Zustandsgruppe 5|kt|sute-tasu guru-pu5",
     .help = kXmtrSpecificStatus4Help,
     .classes = kDeviceDiagnosticDynamic,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = status_bytes::kByte4},
    {.name = "xmtr_specific_status_5",
     .label = "Status group 6|fr|Groupe états 6|de|Zustandsgruppe 6|kt|sute-tasu guru-pu6",
     .help = kXmtrSpecificStatus5Help,
     .classes = kDeviceDiagnosticDynamic,
     .access = Access::kRead,
     .typeCode = t::kBitEnumerated,
     .size = 1,
     .bits = status_bytes::kByte5},
    {.name = "parActualError",
     .label = "|en|present error|de|aktueller Fehler|fr|Défaut actuel|es|aktueller "
              "Fehler|it|errore attuale|nl|actuele fout",
     .classes = kMeasured,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 2,
     .entries = error_texts::kErrors},
    {.name = "parLastError",
     .label = "|en|previous error|de|letzter Fehler|fr|Dernier défaut|es|letzter "
              "Fehler|it|ultimo errore|nl|vorige fout",
     .classes = kMeasured,
     .access = Access::kRead,
     .typeCode = t::kEnumerated,
     .size = 2,
     .entries = error_texts::kErrors},
};

}  // namespace

void AddStatusVariables(common::BuilderSet& set) { AddRows(set, kRows); }

}  // namespace gnx::variables
