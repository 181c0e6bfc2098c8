// Service parameters of the hardware and the system, one block per service
// sub-menu: module, antenna table, algorithm 1, system 1, system 2, debug;
// then the service parameters that no menu shows, and the maximum measuring
// distance in the units of the mm-or-inch family.
#include "variables/service_rows.h"

namespace gnx::variables::service {

namespace {

// These are the choices for parHfModul, value 0 for the first module and 1 for the second. The
// texts are the same in all six languages but keep the language-tagged form the other tables use,
// so they are read the same way.
constexpr Entry kHfModules[] = {
    {0, "|en|Sd III.3|de|Sd III.3|fr|Sd III.3|es|Sd III.3|it|Sd III.3|nl|Sd III.3"},
    {1, "|en|Sd III.5|de|Sd III.5|fr|Sd III.5|es|Sd III.5|it|Sd III.5|nl|Sd III.5"},
};

// These are the choices for parAntennaType, values 0 to 3 in list order. The row is a service
// setting, so it counts only under kServiceRule and Access::kService, like the inactive and total
// lengths beside it in the antenna-table block.
constexpr Entry kAntennaTypes[] = {
    {0,
     "|en|rod aerial|de|Stabantenne|fr|antenne tige|es|antena de varilla"
     "|it|antenna a stilo|nl|staafantenne"},
    {1,
     "|en|horn aerial|de|Hornantenne|fr|antenne cornet|es|antena de bocina"
     "|it|antenna a tromba|nl|hoornantenne"},
    {2,
     "|en|dish antenna|de|Parabolantenne|fr|antenne parabolique|es|antena parabólica"
     "|it|antenna parabolica|nl|schotelantenne"},
    {3,
     "|en|planar antenna|de|Planarantenne|fr|antenne plane|es|antena plana"
     "|it|antenna planare|nl|vlakke antenne"},
};

// These are the choices for parWeightMode. Each method comes plain and then rising, in the order
// FMC, FMC rising, FAC, FAC rising, so the odd values 1 and 3 are the rising variants and the even
// values 0 and 2 the plain ones.
constexpr Entry kWeightModes[] = {
    {0, "|en|FMC|de|FMC|fr|FMC|es|FMC|it|FMC|nl|FMC"},
    {1,
     "|en|FMC rising|de|FMC steigend|fr|FMC montant|es|FMC ascendente|it|FMC crescente"
     "|nl|FMC stijgend"},
    {2, "|en|FAC|de|FAC|fr|FAC|es|FAC|it|FAC|nl|FAC"},
    {3,
     "|en|FAC rising|de|FAC steigend|fr|FAC montant|es|FAC ascendente|it|FAC crescente"
     "|nl|FAC stijgend"},
};

// These are the choices for parWireType, which is read-only in this table. OutputAtErrorMin in the
// safety settings reads it. Value 0 keeps the 3.6 mA minimum and 1 lowers it to 2.4 mA. Any other
// value keeps 3.6 mA.
constexpr Entry kWireTypes[] = {
    {0, "|en|2 wire|de|2-Leiter|fr|2 fils|es|2 hilos|it|2 fili|nl|2-draads"},
    {1, "|en|4 wire|de|4-Leiter|fr|4 fils|es|4 hilos|it|4 fili|nl|4-draads"},
};

// The rows are kept in table order, one block per sub-menu. Every row but the last is guarded by
// kServiceRule. Read-only values use Access::kRead and mostly Bits({1, 9}), and settings use
// kService or kDebug. Length settings use kMmOrInch and write their maxima through Inch, so the
// limit belongs to the same unit family as the value. Explicit unsigned ranges fill their width:
// size 2 gives 0 to 65535 and size 1 gives 0 to 255. parDeviceIDNumber has size 4 but is capped at
// 16777215, which is 2^24 − 1.
constexpr VarRow kServiceSystemParamsRows[] = {
    // module
    {.name = "parHfModul",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .label = "|en|HF module|de|HF-Modul|fr|module HF|es|módulo HF|it|modulo HF|nl|HF-module",
     .entries = kHfModules},
    {.name = "parZeroDistance",
     .type = tc::kFloat,
     .display = "8.3f",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kMmOrInch,
     .min = Num(0),
     .max = Inch(6000),
     .label = "|en|zero distance|de|Nullabstand|fr|distance zéro|es|distancia cero"
              "|it|distanza zero|nl|nulafstand"},
    {.name = "parPositionOfReferencePulse",
     .type = tc::kFloat,
     .display = "8.3f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .unit = kMmOrInch,
     .label = "|en|pos. ref. pulse|de|Pos. Referenzpuls|fr|pos. impulsion réf."
              "|es|pos. pulso ref.|it|pos. impulso rif.|nl|pos. referentiepuls"},
    {.name = "parAmplOfReferencePulse",
     .type = tc::kInteger,
     .size = 1,
     .display = "4i",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .unit = kDecibel,
     .label = "|en|ampl. ref. pulse|de|Ampl. Referenzpuls|fr|ampl. impulsion réf."
              "|es|ampl. pulso ref.|it|ampl. impulso rif.|nl|ampl. referentiepuls"},

    // antenna table
    {.name = "parAntennaType",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .label = "|en|antenna type|de|Antennentyp|fr|type d'antenne|es|tipo de antena"
              "|it|tipo di antenna|nl|antennetype",
     .entries = kAntennaTypes},
    {.name = "parInactiveLength",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kMmOrInch,
     .min = Inch(-5000),
     .max = Inch(5000),
     .label = "|en|inactive length|de|inaktive Länge|fr|longueur inactive|es|longitud inactiva"
              "|it|lunghezza inattiva|nl|inactieve lengte"},
    {.name = "parTotalLength",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kMmOrInch,
     .min = Inch(-5000),
     .max = Inch(5000),
     .label = "|en|total length|de|Gesamtlänge|fr|longueur totale|es|longitud total"
              "|it|lunghezza totale|nl|totale lengte"},
    // Each read also refreshes the maximum in small units.
    {.name = "parAbsMaxMessDist",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|max meas dist|de|max. Messdistanz|fr|dist. mesure max.|es|dist. medición máx."
              "|it|dist. misura max.|nl|max. meetafstand",
     .postRead = {"parAbsMaxMessDist_special_recalc"}},
    {.name = "parEditRangeMaxSampleDist",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|max sample dist.|de|max. Abtastdistanz|fr|dist. échant. max."
              "|es|dist. muestreo máx.|it|dist. campion. max.|nl|max. bemonsteringsafstand"},

    // algorithm 1
    {.name = "parDelayTimer",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .unit = kSeconds,
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|delay timer|de|Verzögerungstimer|fr|temporisation|es|temporizador de retardo"
              "|it|timer di ritardo|nl|vertragingstimer"},
    {.name = "parEchoFoundDelay",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({1, 9}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kSeconds,
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|echo found delay|de|Verz. Echo gefunden|fr|délai écho trouvé"
              "|es|retardo eco hallado|it|ritardo eco trovato|nl|vertraging echo gevonden"},
    {.name = "parEchoLostDelay",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({1, 9}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kSeconds,
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|echo lost delay|de|Verz. Echoverlust|fr|délai perte écho"
              "|es|retardo pérdida eco|it|ritardo perdita eco|nl|vertraging echoverlies"},
    {.name = "parJumpDelayBase",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({1, 9}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kSeconds,
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|min. jump delay|de|min. Sprungverz.|fr|délai de saut min."
              "|es|retardo de salto mín.|it|ritardo di salto min.|nl|min. sprongvertraging"},
    {.name = "parJumpDelaySlope",
     .type = tc::kFloat,
     .display = "2.3f",
     .classes = Bits({1, 9}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kMmPerSecOrInPerSec,
     .min = Num(0),
     .max = Inch(65.535),
     .label = "|en|jump delay|de|Sprungverzögerung|fr|délai de saut|es|retardo de salto"
              "|it|ritardo di salto|nl|sprongvertraging"},
    {.name = "parNoJumpWindowWith",
     .type = tc::kFloat,
     .display = "5.3f",
     .classes = Bits({1, 9}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kMmOrInch,
     .min = Num(0),
     .max = Inch(10000),
     .label = "|en|echo window|de|Echofenster|fr|fenêtre d'écho|es|ventana de eco"
              "|it|finestra eco|nl|echovenster"},
    {.name = "parWeightMode",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kService,
     .valid = kServiceRule,
     .label = "|en|FAC Mode|de|FAC-Modus|fr|mode FAC|es|modo FAC|it|modo FAC|nl|FAC-modus",
     .entries = kWeightModes},

    // system 1
    {.name = "parWireType",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|wire type|de|Anschlussart|fr|type de câblage|es|tipo de cableado"
              "|it|tipo di cablaggio|nl|aansluittype",
     .entries = kWireTypes},
    {.name = "parDisplayVersion",
     .type = tc::kPackedAscii,
     .size = 32,
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|display version|de|Displayversion|fr|version afficheur|es|versión pantalla"
              "|it|versione display|nl|displayversie"},
    {.name = "parCalculatedCycleTime",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "%G",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .unit = Text("|en|ms"),
     .label = "|en|calc. cycle time|de|ber. Zykluszeit|fr|temps de cycle calc."
              "|es|tiempo de ciclo calc.|it|tempo di ciclo calc.|nl|ber. cyclustijd"},
    {.name = "parSwVersion",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "%G",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|sw. vers. appl.|de|SW-Vers. Appl.|fr|vers. logiciel appl."
              "|es|vers. software apl.|it|vers. software appl.|nl|sw-versie appl."},
    {.name = "parParamVersion",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "%G",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|para. vers. appl|de|Param.-Vers. Appl.|fr|vers. param. appl."
              "|es|vers. parám. apl.|it|vers. param. appl.|nl|param.-versie appl."},

    // system 2
    {.name = "parDAAdjust4mA",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|D/A adjust 4mA|de|D/A-Abgleich 4mA|fr|ajustage N/A 4mA|es|ajuste D/A 4mA"
              "|it|taratura D/A 4mA|nl|D/A-afregeling 4mA"},
    {.name = "parDAAdjust20mA",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "5u",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|D/A adjust 20mA|de|D/A-Abgleich 20mA|fr|ajustage N/A 20mA"
              "|es|ajuste D/A 20mA|it|taratura D/A 20mA|nl|D/A-afregeling 20mA"},
    {.name = "parDeviceIDNumber",
     .type = tc::kUnsigned,
     .size = 4,
     .display = "9u",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .min = Num(0),
     .max = Num(16777215),
     .label = "|en|device ID number|de|Geräte-ID-Nummer|fr|numéro ID appareil"
              "|es|número ID equipo|it|numero ID dispositivo|nl|apparaat-ID-nummer"},

    // debug: writable only with the debug service code
    {.name = "parDaaIndex1",
     .type = tc::kUnsigned,
     .size = 1,
     .display = "3u",
     .classes = Bits({8}),
     .access = Access::kDebug,
     .valid = kServiceRule,
     .min = Num(0),
     .max = Num(255),
     .label = "|en|debug index 1|de|Debug-Index 1|fr|index debug 1|es|índice depuración 1"
              "|it|indice debug 1|nl|debugindex 1"},
    {.name = "parDaaIndex2",
     .type = tc::kUnsigned,
     .size = 1,
     .display = "3u",
     .classes = Bits({8}),
     .access = Access::kDebug,
     .valid = kServiceRule,
     .min = Num(0),
     .max = Num(255),
     .label = "|en|debug index 2|de|Debug-Index 2|fr|index debug 2|es|índice depuración 2"
              "|it|indice debug 2|nl|debugindex 2"},
    {.name = "parDaaRdWrValue",
     .type = tc::kFloat,
     .display = "10.3f",
     .classes = Bits({1, 9}),
     .access = Access::kDebug,
     .valid = kServiceRule,
     .min = Num(-999999),
     .max = Num(999999),
     .label = "|en|debug value|de|Debug-Wert|fr|valeur debug|es|valor de depuración"
              "|it|valore debug|nl|debugwaarde"},
    {.name = "parErrorStateOfAlgorithm",
     .type = tc::kUnsigned,
     .size = 4,
     .display = "%G",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|err. state alg.|de|Fehlerstatus Alg.|fr|état erreur alg."
              "|es|estado error alg.|it|stato errore alg.|nl|foutstatus alg."},
    {.name = "parStateOfAlgorithm",
     .type = tc::kUnsigned,
     .size = 4,
     .display = "%G",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .valid = kServiceRule,
     .label = "|en|state algorithm|de|Status Algorithmus|fr|état algorithme"
              "|es|estado algoritmo|it|stato algoritmo|nl|status algoritme"},

    // Service parameters outside the menus.
    {.name = "parLowPassFilter",
     .type = tc::kFloat,
     .display = "5.1f",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kSecondsTagged,
     .min = Num(0),
     .max = Num(255),
     .label = "|en|low pass filter|de|Tiefpassfilter|fr|filtre passe-bas|es|filtro paso bajo"
              "|it|filtro passa basso|nl|laagdoorlaatfilter"},
    {.name = "parPlausibilityFunction",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .label = "|en|Plausib.Function|de|Plausib.-Funktion|fr|fonction plausib."
              "|es|función plausib.|it|funzione plausib.|nl|plausib.-functie",
     .entries = kOffOn},
    {.name = "parMaxDeltaPlausibilityFu",
     .type = tc::kFloat,
     .display = "8.3f",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kMmOrInch,
     .min = Num(0),
     .max = Inch(5000),
     .label = "|en|PF maximum delta|de|PF max. Delta|fr|PF delta maximal|es|PF delta máximo"
              "|it|PF delta massimo|nl|PF maximale delta"},
    {.name = "parUpperAreaPlausibilityFu",
     .type = tc::kFloat,
     .display = "8.3f",
     .classes = Bits({8}),
     .access = Access::kService,
     .valid = kServiceRule,
     .unit = kMmOrInch,
     .min = Num(0),
     .max = Inch(5000),
     .label = "|en|PF upper area|de|PF oberer Bereich|fr|PF zone supérieure"
              "|es|PF zona superior|it|PF zona superiore|nl|PF bovenste gebied"},

    // The maximum measuring distance in millimetres or inches, kept up to date
    // by the post-read action of parAbsMaxMessDist; the limit of the first-echo
    // and tank-bottom distances.
    {.name = "parAbsMaxMessDist_special",
     .type = tc::kFloat,
     .display = "%G",
     .classes = Bits({12}),
     .access = Access::kNone},
};

}  // namespace

// This returns a view over a constant table with static storage, valid for the whole program. The
// rows come in the order listed, ending with parAbsMaxMessDist_special, which has no label, no
// validity rule and Access::kNone.
std::span<const VarRow> SystemServiceParams() { return kServiceSystemParamsRows; }

}  // namespace gnx::variables::service
