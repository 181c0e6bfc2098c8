// Extended calibration: the mapping state, echo quality, offset, damping,
// blocking distance and antenna extension.
#include "variables/setup_params.h"

namespace gnx::variables::setup {

namespace {

// The three states of parCustTankMap, stored as the enumeration values 0, 1 and 2. Each text holds
// six language sections, each opened by a tag from |en| to |nl|.
constexpr Entry kTankMapStates[] = {
    {0,
     "|en|inactive"
     "|de|inaktiv"
     "|fr|inactif"
     "|es|inactivo"
     "|it|inattivo"
     "|nl|inactief"},
    {1,
     "|en|active"
     "|de|aktiv"
     "|fr|actif"
     "|es|activo"
     "|it|attivo"
     "|nl|actief"},
    {2,
     "|en|delete"
     "|de|löschen"
     "|fr|effacer"
     "|es|borrar"
     "|it|cancella"
     "|nl|wissen"},
};

// Two patterns recur in these rows. Class 8 rows are all editable with Access::kUser. Rows in
// classes 1 and 9 are read-only, except parCustTankMap, which is user-editable. Several limits
// come from other variables rather than constants. The offset is bounded symmetrically by
// NegValueOf and ValueOf of parAbsMaxMessDist: if that reads 22, the offset may run from -22 to
// 22. The blocking distance tops out at parEditRangeMaxSampleDist. The antenna extension's upper
// bound goes through Dist rather than Num.
const VarRow kExtendedCalibrationParamsRows[] = {
    {.name = "parPresMapRange",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .label = "|en|pres. map dist."
              "|de|akt. Ausblendber."
              "|fr|dist. mapping act."
              "|es|dist. mapeo act."
              "|it|dist. mappat. att."
              "|nl|act. mappingafst."},
    {.name = "parCustTankMap",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({1, 9}),
     .access = Access::kUser,
     .label = "|en|cust. tank map"
              "|de|Kunden-Ausblend."
              "|fr|mapping client"
              "|es|mapeo cliente"
              "|it|mappatura cliente"
              "|nl|klant-tankmapping",
     .entries = kTankMapStates},
    {.name = "parEchoQuality",
     .type = tc::kUnsigned,
     .size = 1,
     .display = "3u",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .unit = Text("|en|dB"),
     .label = "|en|echo quality"
              "|de|Echoqualität"
              "|fr|qualité d'écho"
              "|es|calidad de eco"
              "|it|qualità eco"
              "|nl|echokwaliteit"},
    {.name = "parOffsetOfMeasuredDist",
     .type = tc::kFloat,
     .display = "10.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = NegValueOf("parAbsMaxMessDist"),
     .max = ValueOf("parAbsMaxMessDist"),
     .label = "|en|offset"
              "|de|Offset"
              "|fr|décalage"
              "|es|desplazamiento"
              "|it|offset"
              "|nl|offset",
     .help = "|en|will be added to the\r\nmeasured level"
             "|de|wird zum gemessenen\r\nFüllstand addiert"
             "|fr|est ajouté au\r\nniveau mesuré"
             "|es|se suma al\r\nnivel medido"
             "|it|viene sommato al\r\nlivello misurato"
             "|nl|wordt opgeteld bij\r\nhet gemeten niveau"},
    {.name = "parMeasuredDistance",
     .type = tc::kFloat,
     .display = "6.3f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .label = "|en|measured dist."
              "|de|Messdistanz"
              "|fr|distance mesurée"
              "|es|distancia medida"
              "|it|distanza misurata"
              "|nl|gemeten afstand"},
    {.name = "parOutputDamping",
     .type = tc::kFloat,
     .display = "5.1f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .unit = Text("|en|s"),
     .min = Num(0),
     .max = Num(10000),
     .label = "|en|output damping"
              "|de|Ausgangsdämpfung"
              "|fr|amortissement"
              "|es|amortiguación"
              "|it|smorzam. uscita"
              "|nl|uitgangsdemping"},
    {.name = "parBlockingDistance",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(0),
     .max = ValueOf("parEditRangeMaxSampleDist"),
     .label = "|en|blocking dist."
              "|de|Blockdistanz"
              "|fr|distance blocage"
              "|es|distancia bloqueo"
              "|it|distanza blocco"
              "|nl|blokkeerafstand"},
    {.name = "parAntennaExtensionLength",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(0),
     .max = Dist(5000),
     .label = "|en|antenna extens."
              "|de|Antennenverläng."
              "|fr|rallonge antenne"
              "|es|extensión antena"
              "|it|prolunga antenna"
              "|nl|antenneverlenging",
     .help = "|en|length KXA40 -\r\nfor KRT630 only"
             "|de|Länge KXA40 -\r\nnur für KRT630"
             "|fr|longueur KXA40 -\r\npour KRT630 seul."
             "|es|longitud KXA40 -\r\nsolo para KRT630"
             "|it|lunghezza KXA40 -\r\nsolo per KRT630"
             "|nl|lengte KXA40 -\r\nalleen voor KRT630"},
};

}  // namespace

// The span views the file-scope array, which has static storage duration. Callers may therefore
// keep the span for as long as they like.
std::span<const VarRow> ExtendedCalibrationParams() { return kExtendedCalibrationParamsRows; }

}  // namespace gnx::variables::setup
