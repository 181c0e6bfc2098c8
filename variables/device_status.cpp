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

// Bits 1 and 9, like the transmitter's other measured parameters.

constexpr Entry kResponseCodes[] = {{0, "Success|fr|Succès|de|Erfolg|kt|seikou"}};
// Unlike the other bit-enumerated rows below, which carry their own bits list, device_flags names
// the table flag_assignment together with these values. Each value is a single-bit mask: 0x01 is
// bit 0, 0x02 is bit 1 and 0x04 is bit 2, listed in ascending order. A further flag taken from
// that table needs its mask added here.
constexpr std::int64_t kFlagRows[] = {0x01, 0x02, 0x04};

// Each read of the status byte tells the description that the device is online.

constexpr VarRow kDeviceStatusRows[] = {
    {.name = "response_code",
     .type = t::kEnumerated,
     .size = 1,
     .classes = Bits({c::kLocal, c::kDiagnostic}),
     .access = Access::kUntouched,
     .help = kResponseCodeHelp,
     .entries = kResponseCodes,
     .steps = kUniversalSteps},
    {.name = "comm_status",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kHart, c::kDynamic, c::kDiagnostic}),
     .access = Access::kUntouched,
     .help = kCommStatusHelp,
     .bits = kCommStatusBits,
     .steps = kUniversalSteps},
    {.name = "device_status",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kHart, c::kDynamic, c::kDiagnostic}),
     .access = Access::kRead,
     .label = "Device status|de|Gerätestatus",
     .help = kDeviceStatusHelp,
     .bits = kDeviceStatusBits,
     .postRead = {"setIsOnline"},
     .steps = kUniversalSteps},
    {.name = "device_flags",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kHart}),
     .access = Access::kRead,
     .label = "Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi",
     .help = kDeviceFlagsHelp,
     .tableRows = {"flag_assignment", kFlagRows},
     .steps = kUniversalSteps},
    {.name = "xmtr_specific_status_0",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice, c::kDiagnostic, c::kDynamic}),
     .access = Access::kRead,
     .label = "Status group 1|fr|Groupe états 1|de|Zustandsgruppe 1|kt|sute-tasu guru-pu1",
     .help = kXmtrSpecificStatus0Help,
     .bits = status_bytes::kByte0,
     .steps = kUniversalSteps},
    {.name = "xmtr_specific_status_1",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice, c::kDiagnostic, c::kDynamic}),
     .access = Access::kRead,
     .label = "Status group 2|fr|Groupe états 2|de|Zustandsgruppe 2|kt|sute-tasu guru-pu2",
     .help = kXmtrSpecificStatus1Help,
     .bits = status_bytes::kByte1,
     .steps = kUniversalSteps},
    {.name = "xmtr_specific_status_2",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice, c::kDiagnostic, c::kDynamic}),
     .access = Access::kRead,
     .label = "Status group 3|fr|Groupe états 3|de|Zustandsgruppe 3|kt|sute-tasu guru-pu3",
     .help = kXmtrSpecificStatus2Help,
     .bits = status_bytes::kByte2,
     .steps = kUniversalSteps},
    {.name = "xmtr_specific_status_3",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice, c::kDiagnostic, c::kDynamic}),
     .access = Access::kRead,
     .label = "Status group 4|fr|Groupe états 4|de|Zustandsgruppe 4|kt|sute-tasu guru-pu4",
     .help = kXmtrSpecificStatus3Help,
     .bits = status_bytes::kByte3,
     .steps = kUniversalSteps},
    {.name = "xmtr_specific_status_4",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice, c::kDiagnostic, c::kDynamic}),
     .access = Access::kRead,
     .label = "Status group 5|fr|Groupe états 5|de|Zustandsgruppe 5|kt|sute-tasu guru-pu5",
     .help = kXmtrSpecificStatus4Help,
     .bits = status_bytes::kByte4,
     .steps = kUniversalSteps},
    {.name = "xmtr_specific_status_5",
     .type = t::kBitEnumerated,
     .size = 1,
     .classes = Bits({c::kDevice, c::kDiagnostic, c::kDynamic}),
     .access = Access::kRead,
     .label = "Status group 6|fr|Groupe états 6|de|Zustandsgruppe 6|kt|sute-tasu guru-pu6",
     .help = kXmtrSpecificStatus5Help,
     .bits = status_bytes::kByte5,
     .steps = kUniversalSteps},
    {.name = "parActualError",
     .type = t::kEnumerated,
     .size = 2,
     .classes = Bits({1, c::kDynamic}),
     .access = Access::kRead,
     .label = "|en|present error|de|aktueller Fehler|fr|Défaut actuel|es|aktueller "
              "Fehler|it|errore attuale|nl|actuele fout",
     .entries = error_texts::kErrors,
     .steps = kUniversalSteps},
    {.name = "parLastError",
     .type = t::kEnumerated,
     .size = 2,
     .classes = Bits({1, c::kDynamic}),
     .access = Access::kRead,
     .label = "|en|previous error|de|letzter Fehler|fr|Dernier défaut|es|letzter "
              "Fehler|it|ultimo errore|nl|vorige fout",
     .entries = error_texts::kErrors,
     .steps = kUniversalSteps},
};

}  // namespace

// Hands the whole status table to AddRows, which the service and setup groups also use, so a row
// added to kDeviceStatusRows is registered with no change here. Only response_code and comm_status
// use kUntouched and keep the handling bits the host has; every other row is read only.
// parActualError and parLastError share error_texts::kErrors, so a diagnostic code is added there
// once and both rows show it. Only device_status runs a post-read method; the others rely on
// kUniversalSteps alone.
void AddStatusVariables(common::BuilderSet& set) { AddRows(set, kDeviceStatusRows); }

}  // namespace gnx::variables
