// Level/volume linearisation settings: the level or ullage mode, the
// linearisation type, the customer unit and the inputs of each type.
#include "variables/customer_units.h"
#include "variables/setup_params.h"
#include "variables/setup_texts.h"

namespace gnx::variables::setup {

namespace {

// The linearisation applies only in the modes that show customer units:
// "level CU" (0) and "ullage CU" (2).
bool CustomerUnitMode(const common::BuildContext& ctx) {
  // Only the CU modes 0 and 2 count here. Modes 1 and 3 (the DU modes) make every linearisation
  // input read-only.
  return ReadIsOneOf(ctx, "parLevelUllageMode", {0, 2});
}

// The write conditions: the device is unlocked for the user, the chosen
// linearisation takes this input, and the mode shows customer units. The
// tests run in this order and stop at the first that fails.
bool LinearisationWritable(const common::BuildContext& ctx) {
  // The && operator stops early, so the mode is read only when the device is user-unlocked. Unlike
  // the helpers below, this one tests no linearisation value.
  return UserUnlocked(ctx) && CustomerUnitMode(ctx);
}
// Manual level input is writable only under linearisation 241, the manual entry.
bool InputLevelManualWritable(const common::BuildContext& ctx) {
  // Example: with linearisation 242, the second test fails and the mode is never read.
  return UserUnlocked(ctx) && Read(ctx, "parLinearisation") == 241 && CustomerUnitMode(ctx);
}
// Volume input is accepted under manual (241) or semi-automatic (242) linearisation.
bool InputVolumeWritable(const common::BuildContext& ctx) {
  return UserUnlocked(ctx) && ReadIsOneOf(ctx, "parLinearisation", {241, 242}) &&
         CustomerUnitMode(ctx);
}
// The maximum scale is writable under linear (0), horizontal cylinder (245) or clear table (243).
bool MaxVolumeWritable(const common::BuildContext& ctx) {
  return UserUnlocked(ctx) && ReadIsOneOf(ctx, "parLinearisation", {0, 245, 243}) &&
         CustomerUnitMode(ctx);
}
// The vessel diameter is writable only under linearisation 245.
bool CylinderVesselWritable(const common::BuildContext& ctx) {
  return UserUnlocked(ctx) && Read(ctx, "parLinearisation") == 245 && CustomerUnitMode(ctx);
}

// "clear table" is offered only while a device is connected.
bool LinearisationOffers(const common::BuildContext& ctx, std::int64_t value) {
  // Every value except 243 is always offered. Value 243 is offered only while IsOnline reads 1, so
  // an offline session with IsOnline at 0 hides "clear table".
  return value != 243 || Read(ctx, "IsOnline") == 1;
}

// Used twice: the manual level row is valid unless the value is 242, and the half-auto row is
// valid only when it is 242. Exactly one of the two rows sharing kInputLevelLabel applies at a
// time.
constexpr double kSemiAutomatic[] = {242};
// parMaxVolume is valid under linearisation 245 or 0.
constexpr double kHorizontalOrLinear[] = {245, 0};
// parCylinderVessel is valid only under linearisation 245.
constexpr double kHorizontal[] = {245};

// Values 0 to 3 of parLevelUllageMode. The even values are the CU modes tested by
// CustomerUnitMode.
constexpr Entry kLevelUllageModes[] = {
    {0,
     "|en|level CU"
     "|de|Füllstand KE"
     "|fr|niveau UC"
     "|es|nivel UC"
     "|it|livello UC"
     "|nl|niveau KE"},
    {1,
     "|en|level DU"
     "|de|Füllstand DE"
     "|fr|niveau UD"
     "|es|nivel UD"
     "|it|livello UD"
     "|nl|niveau AE"},
    {2,
     "|en|ullage CU"
     "|de|Leerraum KE"
     "|fr|creux UC"
     "|es|vacío UC"
     "|it|vuoto UC"
     "|nl|leegruimte KE"},
    {3,
     "|en|ullage DU"
     "|de|Leerraum DE"
     "|fr|creux UD"
     "|es|vacío UD"
     "|it|vuoto UD"
     "|nl|leegruimte AE"},
};

// HighestEnumValue is 245 whether or not "clear table" is offered.
constexpr Entry kLinearisations[] = {
    {0,
     "|en|linear"
     "|de|linear"
     "|fr|Linéaire"
     "|es|lineal"
     "|it|Lineare"
     "|nl|lineair"},
    {245, kHorizontalCylinder},
    {241, kManual},
    {242,
     "|en|semi-automatic"
     "|de|halbautomatisch"
     "|fr|semi-automatique"
     "|es|semiautomático"
     "|it|semiautomatico"
     "|nl|halfautomatisch"},
    {4,
     "|en|table on"
     "|de|Tabelle ein"
     "|fr|table active"
     "|es|tabla activa"
     "|it|tabella attiva"
     "|nl|tabel aan"},
    {243,
     "|en|clear table"
     "|de|Tabelle löschen"
     "|fr|effacer table"
     "|es|borrar tabla"
     "|it|cancella tabella"
     "|nl|tabel wissen"},
};

// Shared label of parInputLevelManual and parInputLevelHalfAuto, the two rows switched by the
// semi-automatic test.
constexpr std::string_view kInputLevelLabel =
    "|en|input level"
    "|de|Eingabe Füllst."
    "|fr|entrée niveau"
    "|es|introducir nivel"
    "|it|immiss. livello"
    "|nl|invoer niveau";

// Rows with Access::kSpecial take their write test from the .writable helper above. Level-type
// inputs are capped at parAbsMaxMessDist, while volume inputs use Cust bounds of ±99999.
// parCustomerUnit runs the same routine after both edit and read. parTableNumber is limited to 1
// through 32, one number per table point.
const VarRow kLinearisationSettingParamsRows[] = {
    {.name = "parLevelUllageMode",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|level/ullage"
              "|de|Füllstand/Leerraum"
              "|fr|niveau/creux"
              "|es|nivel/vacío"
              "|it|livello/vuoto"
              "|nl|niveau/leegruimte",
     .entries = kLevelUllageModes,
     .postEdit = {"post_edit_parLevelUllageMode_offline"}},
    {.name = "parLinearisation",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kSpecial,
     .label = "|en|linearisation"
              "|de|Linearisierung"
              "|fr|Linéarisation"
              "|es|linearización"
              "|it|Linearizzazione"
              "|nl|linearisering",
     .entries = kLinearisations,
     .writable = LinearisationWritable,
     .offers = LinearisationOffers},
    {.name = "parCustomerUnit",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1}),
     .access = Access::kSpecial,
     .label = "|en|customer unit"
              "|de|Kundeneinheit"
              "|fr|Unité client"
              "|es|unidad cliente"
              "|it|unità cliente"
              "|nl|klanteenheid",
     .entries = kCustomerUnits,
     .postEdit = {"m_CustomerUnit_CopyLocalToDevice"},
     .postRead = {"m_CustomerUnit_CopyLocalToDevice"},
     .writable = LinearisationWritable},
    {.name = "parTableNumber",
     .type = tc::kUnsigned,
     .size = 1,
     .display = "2u",
     .classes = Bits({8}),
     .access = Access::kReadWrite,
     .min = Num(1),
     .max = Num(32),
     .label = "|en|table no."
              "|de|Tabellen-Nr."
              "|fr|N° de table"
              "|es|n° de tabla"
              "|it|n. tabella"
              "|nl|tabelnr."},
    {.name = "parInputLevelManual",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .valid = NotOneOf("parLinearisation", kSemiAutomatic),
     .min = Num(0),
     .max = ValueOf("parAbsMaxMessDist"),
     .label = kInputLevelLabel,
     .writable = InputLevelManualWritable},
    {.name = "parInputLevelHalfAuto",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = OneOf("parLinearisation", kSemiAutomatic),
     .label = kInputLevelLabel},
    {.name = "parInputVolume",
     .type = tc::kFloat,
     .display = "10.3f",
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .min = Cust(-99999),
     .max = Cust(99999),
     .label = "|en|input volume"
              "|de|Eingabe Volumen"
              "|fr|entrée volume"
              "|es|introducir vol."
              "|it|immiss. volume"
              "|nl|invoer volume",
     .writable = InputVolumeWritable},
    {.name = "parMaxVolume",
     .type = tc::kFloat,
     .display = "10.3f",
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .valid = OneOf("parLinearisation", kHorizontalOrLinear),
     .min = Cust(-99999),
     .max = Cust(99999),
     .label = "|en|max. scale"
              "|de|Skalenendwert"
              "|fr|fin d'échelle"
              "|es|fondo de escala"
              "|it|fondo scala"
              "|nl|max. schaal",
     .writable = MaxVolumeWritable},
    {.name = "parCylinderVessel",
     .type = tc::kFloat,
     .display = "8.3f",
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .valid = OneOf("parLinearisation", kHorizontal),
     .min = Num(0),
     .max = ValueOf("parAbsMaxMessDist"),
     .label = "|en|diameter vessel"
              "|de|Behälterdurchm."
              "|fr|diamètre cuve"
              "|es|diámetro depósito"
              "|it|diametro serbatoio"
              "|nl|tankdiameter",
     .writable = CylinderVesselWritable},
    // The intermediate store of the customer unit during a table transfer.
    {.name = "parCustomerUnit_BUFFER",
     .type = tc::kUnsigned,
     .size = 1,
     .display = "%G",
     .classes = Bits({12}),
     .access = Access::kNone},
};

}  // namespace

// The span views file-scope static storage, so callers may keep it.
std::span<const VarRow> LinearisationSettingParams() { return kLinearisationSettingParamsRows; }

}  // namespace gnx::variables::setup
