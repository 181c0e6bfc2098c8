// Basic setup: medium, vessel, dielectric class, process condition, empty and
// full calibration and the interference echo mapping.
#include <string>

#include "variables/setup_params.h"
#include "variables/setup_texts.h"

namespace gnx::variables::setup {

namespace {

// The display format of the measured value follows the number of decimals
// chosen for the local display; the edit format stays "%G".
std::string MeasuredValueFormat(const common::BuildContext& ctx) {
  // Read is called again for each comparison. A setting of 2 gives "9.2f", and any value outside 0
  // to 2 falls through to "9.3f". The format is computed from the build context instead of being
  // fixed in the table.
  if (Read(ctx, "parNoOfDecimals") == 0) return "9.0f";
  if (Read(ctx, "parNoOfDecimals") == 1) return "9.1f";
  if (Read(ctx, "parNoOfDecimals") == 2) return "9.2f";
  return "9.3f";
}

// kLiquid holds 0 and kSolid holds 1, the codes that kMediaTypes labels liquid and solid. Rows
// keyed on parMediaType with one set or the other make up the liquid items and the solid items of
// the page.
constexpr double kLiquid[] = {0};
constexpr double kSolid[] = {1};
// 3 and 2 are the stilling well and bypass entries of kTankShapes, the shapes the pipe diameter
// row is tied to, in line with its help text.
constexpr double kPipeShapes[] = {3, 2};
// 3 and 2 of kDistanceChecks are "dist. unknown" and "dist. too big". The mapping range and start
// mapping rows use this set with NotOneOf, so here the set excludes codes instead of selecting
// them.
constexpr double kDistanceUnchecked[] = {3, 2};

// Entry values are the codes the variable holds, not positions, so the list need not be
// contiguous; 245 takes a shared text constant. Each text packs one label per language as
// |code|text pairs.
constexpr Entry kTankShapes[] = {
    {0,
     "|en|dome ceiling"
     "|de|Kuppeldecke"
     "|fr|toit bombé"
     "|es|techo abovedado"
     "|it|tetto a cupola"
     "|nl|koepeldak"},
    {245, kHorizontalCylinder},
    {2,
     "|en|bypass"
     "|de|Bypass"
     "|fr|bypass"
     "|es|bypass"
     "|it|bypass"
     "|nl|bypass"},
    {3,
     "|en|stilling well"
     "|de|Schwallrohr"
     "|fr|tube de mesure"
     "|es|tubo tranquil."
     "|it|tubo di calma"
     "|nl|peilbuis"},
    {4,
     "|en|flat ceiling"
     "|de|flache Decke"
     "|fr|toit plat"
     "|es|techo plano"
     "|it|tetto piano"
     "|nl|vlak dak"},
    {5,
     "|en|sphere"
     "|de|Kugel"
     "|fr|sphère"
     "|es|esfera"
     "|it|sfera"
     "|nl|bol"},
};

// These are the two codes that kLiquid and kSolid test. parTankShape and the liquid dielectric and
// process rows follow 0; parVesselSilo and the solid rows follow 1.
constexpr Entry kMediaTypes[] = {
    {0,
     "|en|liquid"
     "|de|flüssig"
     "|fr|liquide"
     "|es|líquido"
     "|it|liquido"
     "|nl|vloeistof"},
    {1,
     "|en|solid"
     "|de|Schüttgut"
     "|fr|solide"
     "|es|sólido"
     "|it|solido"
     "|nl|vaste stof"},
};

// Codes 0 to 6, with 0 the shared unknown text. Used only by parVesselSilo, whose rule ties it to
// kSolid.
constexpr Entry kVesselsSilos[] = {
    {0, kUnknown},
    {1,
     "|en|metal silo"
     "|de|Metallsilo"
     "|fr|silo métallique"
     "|es|silo metálico"
     "|it|silo metallico"
     "|nl|metalen silo"},
    {2,
     "|en|concrete silo"
     "|de|Betonsilo"
     "|fr|silo béton"
     "|es|silo de hormigón"
     "|it|silo in cemento"
     "|nl|betonnen silo"},
    {3,
     "|en|bin / bunker"
     "|de|Behälter / Bunker"
     "|fr|trémie / bunker"
     "|es|tolva / búnker"
     "|it|tramoggia / bunker"
     "|nl|bak / bunker"},
    {4,
     "|en|dome"
     "|de|Kuppel"
     "|fr|dôme"
     "|es|cúpula"
     "|it|cupola"
     "|nl|koepel"},
    {5,
     "|en|stockpile"
     "|de|Halde"
     "|fr|tas"
     "|es|acopio"
     "|it|cumulo"
     "|nl|storthoop"},
    {6,
     "|en|conveyor belt"
     "|de|Förderband"
     "|fr|tapis convoyeur"
     "|es|cinta transportadora"
     "|it|nastro trasportatore"
     "|nl|transportband"},
};

// Classes 1 to 4 cover dielectric constants from below 1.9 to above 10, and 0 is the shared
// unknown text. Every language except English writes the bounds with a decimal comma.
constexpr Entry kDielectricClasses[] = {
    {0, kUnknown},
    {1,
     "|en|DC: < 1.9"
     "|de|DK: < 1,9"
     "|fr|CD: < 1,9"
     "|es|CD: < 1,9"
     "|it|CD: < 1,9"
     "|nl|DC: < 1,9"},
    {2,
     "|en|DC: 1.9 ... 4"
     "|de|DK: 1,9 ... 4"
     "|fr|CD: 1,9 ... 4"
     "|es|CD: 1,9 ... 4"
     "|it|CD: 1,9 ... 4"
     "|nl|DC: 1,9 ... 4"},
    {3,
     "|en|DC: 4 ... 10"
     "|de|DK: 4 ... 10"
     "|fr|CD: 4 ... 10"
     "|es|CD: 4 ... 10"
     "|it|CD: 4 ... 10"
     "|nl|DC: 4 ... 10"},
    {4,
     "|en|DC: > 10"
     "|de|DK: > 10"
     "|fr|CD: > 10"
     "|es|CD: > 10"
     "|it|CD: > 10"
     "|nl|DC: > 10"},
};

// Codes 4 and 5 use the shared fast-change and test texts. kSolidProcessConditions gives those
// same texts codes 1 and 3, so a code read from one variable must not be looked up in the other's
// list.
constexpr Entry kProcessConditions[] = {
    {0, kStandard},
    {1,
     "|en|calm surface"
     "|de|ruhige Oberfl."
     "|fr|surface calme"
     "|es|superficie calma"
     "|it|superficie calma"
     "|nl|rustig oppervlak"},
    {2,
     "|en|turb. surface"
     "|de|bewegte Oberfl."
     "|fr|surface agitée"
     "|es|superf. turbul."
     "|it|superf. turbol."
     "|nl|onrustig oppervl."},
    {3,
     "|en|add. agitator"
     "|de|mit Rührwerk"
     "|fr|avec agitateur"
     "|es|con agitador"
     "|it|con agitatore"
     "|nl|met roerwerk"},
    {4, kFastChange},
    {5, kTestNoFilter},
};

// The solid list splits the range into five classes from 1.6 up. Its codes mean other bands than
// in kDielectricClasses even though both rows share a label: code 3 here is 2.5 to 4, but 4 to 10
// for liquids.
constexpr Entry kSolidDielectricClasses[] = {
    {0, kUnknown},
    {1,
     "|en|DC:1.6 ... 1.9"
     "|de|DK:1,6 ... 1,9"
     "|fr|CD:1,6 ... 1,9"
     "|es|CD:1,6 ... 1,9"
     "|it|CD:1,6 ... 1,9"
     "|nl|DC:1,6 ... 1,9"},
    {2,
     "|en|DC:1.9 ... 2.5"
     "|de|DK:1,9 ... 2,5"
     "|fr|CD:1,9 ... 2,5"
     "|es|CD:1,9 ... 2,5"
     "|it|CD:1,9 ... 2,5"
     "|nl|DC:1,9 ... 2,5"},
    {3,
     "|en|DC:2.5 ... 4"
     "|de|DK:2,5 ... 4"
     "|fr|CD:2,5 ... 4"
     "|es|CD:2,5 ... 4"
     "|it|CD:2,5 ... 4"
     "|nl|DC:2,5 ... 4"},
    {4,
     "|en|DC:4 ... 7"
     "|de|DK:4 ... 7"
     "|fr|CD:4 ... 7"
     "|es|CD:4 ... 7"
     "|it|CD:4 ... 7"
     "|nl|DC:4 ... 7"},
    {5,
     "|en|DC: > 7"
     "|de|DK: > 7"
     "|fr|CD: > 7"
     "|es|CD: > 7"
     "|it|CD: > 7"
     "|nl|DC: > 7"},
};

// Codes 0 to 3. Code 2, slow change, exists only in this solid list.
constexpr Entry kSolidProcessConditions[] = {
    {0, kStandard},
    {1, kFastChange},
    {2,
     "|en|slow change"
     "|de|langsame Änd."
     "|fr|variation lente"
     "|es|cambio lento"
     "|it|variaz. lenta"
     "|nl|langzame wijziging"},
    {3, kTestNoFilter},
};

// Codes 0 to 3 report the result of the distance check, and 241 uses the shared manual text. 0, 1
// and 241 lie outside kDistanceUnchecked; 2 and 3 lie inside it.
constexpr Entry kDistanceChecks[] = {
    {0,
     "|en|distance = ok"
     "|de|Distanz = ok"
     "|fr|distance = ok"
     "|es|distancia = ok"
     "|it|distanza = ok"
     "|nl|afstand = ok"},
    {1,
     "|en|dist.too small"
     "|de|Dist. zu klein"
     "|fr|dist. trop petite"
     "|es|dist. muy corta"
     "|it|dist. troppo piccola"
     "|nl|afst. te klein"},
    {2,
     "|en|dist. too big"
     "|de|Dist. zu groß"
     "|fr|dist. trop grande"
     "|es|dist. muy larga"
     "|it|dist. troppo grande"
     "|nl|afst. te groot"},
    {3,
     "|en|dist. unknown"
     "|de|Dist. unbekannt"
     "|fr|dist. inconnue"
     "|es|dist. desconocida"
     "|it|dist. sconosciuta"
     "|nl|afst. onbekend"},
    {241, kManual},
};

// One label shared by parDielectricConstant and parDielectricConstantSolid. Their rules test
// parMediaType against the disjoint sets kLiquid and kSolid.
constexpr std::string_view kMediumPropertyLabel =
    "|en|medium property"
    "|de|Mediumeigensch."
    "|fr|Propriété produit"
    "|es|propiedad medio"
    "|it|proprietà prodotto"
    "|nl|mediumeigenschap";

// One label shared by parProcessCondition and parProcessConditionSolid, which are split by media
// type in the same way.
constexpr std::string_view kProcessConditionLabel =
    "|en|process cond."
    "|de|Prozessbeding."
    "|fr|Cond. de process"
    "|es|cond. proceso"
    "|it|cond. processo"
    "|nl|procesconditie";

const VarRow kBasicSetupParamsRows[] = {
    {.name = "parMeasuredValue",
     .type = tc::kFloat,
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .label = "|en|measured value"
              "|de|Messwert"
              "|fr|Valeur mesurée"
              "|es|valor medido"
              "|it|valore misurato"
              "|nl|meetwaarde",
     .displayFormat = MeasuredValueFormat},
    {.name = "parProtSoftVersionString",
     .type = tc::kPackedAscii,
     .size = 16,
     .classes = Bits({8}),
     .access = Access::kRead,
     .label = "|en|protocol+sw-no."
              "|de|Protokoll+SW-Nr."
              "|fr|Protocole+N° log."
              "|es|protocolo+n° sw"
              "|it|protocollo+n. sw"
              "|nl|protocol+sw-nr."},
    {.name = "parTagNumber",
     .type = tc::kPackedAscii,
     .size = 16,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|tag no."
              "|de|Messstellen-Nr."
              "|fr|N° de repère"
              "|es|n° de TAG"
              "|it|n. TAG"
              "|nl|tagnummer",
     .postEdit = {"parTagNumber_post_edit_action"}},
    {.name = "parDeviceName",
     .type = tc::kPackedAscii,
     .size = 16,
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .label = "|en|device name"
              "|de|Gerätename"
              "|fr|Nom appareil"
              "|es|nombre equipo"
              "|it|nome apparecchio"
              "|nl|apparaatnaam"},
    {.name = "parOrderCode",
     .type = tc::kPackedAscii,
     .size = 16,
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .label = "|en|order code"
              "|de|Bestellcode"
              "|fr|Code de commande"
              "|es|código pedido"
              "|it|codice d'ordine"
              "|nl|bestelcode"},
    {.name = "parTankShape",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parMediaType", kLiquid),
     .label = "|en|tank shape"
              "|de|Behälterform"
              "|fr|Forme réservoir"
              "|es|forma depósito"
              "|it|forma serbatoio"
              "|nl|tankvorm",
     .entries = kTankShapes},
    {.name = "parMediaType",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .valid = kAlwaysValid,
     .label = "|en|media type"
              "|de|Mediumtyp"
              "|fr|Type de produit"
              "|es|Mediumtyp"
              "|it|tipo di prodotto"
              "|nl|Medium type",
     .entries = kMediaTypes},
    {.name = "parVesselSilo",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .valid = OneOf("parMediaType", kSolid),
     .label = "|en|vessel / silo"
              "|de|Behälter / Silo"
              "|fr|Cuve / silo"
              "|es|depósito / silo"
              "|it|serbatoio / silo"
              "|nl|tank / silo",
     .entries = kVesselsSilos},
    {.name = "parDielectricConstant",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parMediaType", kLiquid),
     .label = kMediumPropertyLabel,
     .entries = kDielectricClasses},
    {.name = "parProcessCondition",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parMediaType", kLiquid),
     .label = kProcessConditionLabel,
     .entries = kProcessConditions,
     .postEdit = {"syncParProcessConditionToParOutputDamping"}},
    {.name = "parDielectricConstantSolid",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .valid = OneOf("parMediaType", kSolid),
     .label = kMediumPropertyLabel,
     .entries = kSolidDielectricClasses},
    {.name = "parProcessConditionSolid",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .valid = OneOf("parMediaType", kSolid),
     .label = kProcessConditionLabel,
     .entries = kSolidProcessConditions},
    {.name = "parEmptyCalibration",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(0),
     .max = ValueOf("parAbsMaxMessDist"),
     .label = "|en|empty calibr."
              "|de|Leerabgleich"
              "|fr|Étalonnage vide"
              "|es|calibr. vacío"
              "|it|calibr. vuoto"
              "|nl|leegkalibratie",
     .help = "|en|distance process\r\nconn. to min. level"
             "|de|Abstand Prozessanschl.\r\nzum min. Füllstand"
             "|fr|distance raccord process\r\nau niveau min."
             "|es|distancia conexión\r\nproceso a nivel mín."
             "|it|distanza attacco\r\nprocesso a livello min."
             "|nl|afstand procesaansl.\r\ntot min. niveau"},
    {.name = "parFullCalibration",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(0),
     .max = ValueOf("parAbsMaxMessDist"),
     .label = "|en|full calibr."
              "|de|Vollabgleich"
              "|fr|Étalonnage plein"
              "|es|calibr. lleno"
              "|it|calibr. pieno"
              "|nl|volkalibratie",
     .help = "|en|span"
             "|de|Messspanne"
             "|fr|échelle"
             "|es|rango"
             "|it|campo di misura"
             "|nl|meetbereik"},
    {.name = "parTubeDiameter",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parTankShape", kPipeShapes),
     .unit = kMmOrInch,
     .min = Inch(1),
     .max = Inch(10000),
     .label = "|en|pipe diameter"
              "|de|Rohrdurchmesser"
              "|fr|Diamètre du tube"
              "|es|diámetro tubo"
              "|it|diametro tubo"
              "|nl|buisdiameter",
     .help = "|en|inner diameter of\r\nbypass/stilling well"
             "|de|Innendurchmesser von\r\nBypass/Schwallrohr"
             "|fr|diamètre intérieur du\r\nbypass/tube de mesure"
             "|es|diámetro interior del\r\nbypass/tubo tranquilizador"
             "|it|diametro interno del\r\nbypass/tubo di calma"
             "|nl|binnendiameter van\r\nbypass/peilbuis"},
    {.name = "parCheckDistance",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .label = "|en|check distance"
              "|de|Distanz prüfen"
              "|fr|Vérif. distance"
              "|es|comprobar dist."
              "|it|verifica distanza"
              "|nl|afstandscontrole",
     .entries = kDistanceChecks},
    {.name = "parSuppressionDistance",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = NotOneOf("parCheckDistance", kDistanceUnchecked),
     .min = Num(0),
     .max = ValueOf("parEditRangeMaxSampleDist"),
     .label = "|en|range of mapping"
              "|de|Ausblendbereich"
              "|fr|Zone de mapping"
              "|es|rango de mapeo"
              "|it|campo mappatura"
              "|nl|mappingbereik",
     .help = "|en|input of\r\nmapping range"
             "|de|Eingabe des\r\nAusblendbereichs"
             "|fr|saisie de la\r\nzone de mapping"
             "|es|entrada del\r\nrango de mapeo"
             "|it|immissione del\r\ncampo di mappatura"
             "|nl|invoer van het\r\nmappingbereik"},
    {.name = "parStartMappingRecord",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .valid = NotOneOf("parCheckDistance", kDistanceUnchecked),
     .label = "|en|start mapping"
              "|de|Ausblend. starten"
              "|fr|Lancer mapping"
              "|es|iniciar mapeo"
              "|it|avvio mappatura"
              "|nl|mapping starten",
     .entries = kNoYes,
     .postRead = {"post_read_parStartMappingRecord"}},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and no row is
// copied.
std::span<const VarRow> BasicSetupParams() { return kBasicSetupParamsRows; }

}  // namespace gnx::variables::setup
