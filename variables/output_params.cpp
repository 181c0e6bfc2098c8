// The current output and its simulation.
#include "variables/service_rows.h"

namespace gnx::variables::service {

namespace {

// The output mode and its range may be changed only on a device that is
// unlocked and answers at polling address 0: at any other address the loop
// current is fixed for multidrop.
bool OutputModeWritable(const common::BuildContext& ctx) {
  // The address is read from the device each time the check runs. An address of 3, for example,
  // makes parCurrentOutputMode, par4mAValue and par20mAValue read-only even on an unlocked device.
  return UserUnlocked(ctx) && Read(ctx, "parCommAddress") == 0;
}

// These are single-value sets for OneOf. A row guarded by kIs2 is valid only while its controlling
// variable equals 2.
constexpr double kIs1[] = {1};
constexpr double kIs2[] = {2};
constexpr double kIs3[] = {3};

// This label is shared by the three simulation value rows. Only the row matching the current
// parSimulation value is valid at a time, so the user never sees two of them.
constexpr std::string_view kSimulationValue =
    "|en|simulation value|de|Simulationswert|fr|valeur de simulation|es|valor de simulación"
    "|it|valore di simulazione|nl|simulatiewaarde";

// Value 1 enables par4mAValue and par20mAValue through kIs1. Value 2 enables parFixedCurrentValue
// through kIs2. Value 0 leaves all three invalid.
constexpr Entry kCurrentOutputModes[] = {
    {0, kStandard},
    {1,
     "|en|curr.turn down|de|Bereichsspreizung|fr|plage réduite|es|rango reducido"
     "|it|campo ridotto|nl|bereikverkleining"},
    {2,
     "|en|fixed current|de|fester Strom|fr|courant fixe|es|corriente fija"
     "|it|corrente fissa|nl|vaste stroom"},
};

// Values 1, 2 and 3 each make one simulation value row valid: level, volume and current. Value 0
// leaves all three invalid.
constexpr Entry kSimulations[] = {
    {0,
     "|en|sim. off|de|Sim. aus|fr|sim. désactivée|es|sim. desactivada|it|sim. disattivata"
     "|nl|sim. uit"},
    {1,
     "|en|sim. level|de|Sim. Füllstand|fr|sim. niveau|es|sim. nivel|it|sim. livello"
     "|nl|sim. niveau"},
    {2,
     "|en|sim. volume|de|Sim. Volumen|fr|sim. volume|es|sim. volumen|it|sim. volume"
     "|nl|sim. volume"},
    {3,
     "|en|sim. current|de|Sim. Strom|fr|sim. courant|es|sim. corriente|it|sim. corrente"
     "|nl|sim. stroom"},
};

// The rows are kept in table order. parCommAddress ranges from 0 to 15 and feeds
// OutputModeWritable. The level simulation value takes its maximum from parAbsMaxMessDist, so the
// limit follows that variable rather than a fixed number. Range ends are written with Num for
// plain numbers, Cust, Dist or ValueOf otherwise. parCurrentOutput is a read-only measurement with
// Bits({1, 9}), while every setting here uses Bits({8}).
constexpr VarRow kOutputParamsRows[] = {
    {.name = "parCommAddress",
     .type = tc::kInteger,
     .size = 1,
     .display = "2i",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(0),
     .max = Num(15),
     .label = "|en|commun. address|de|Komm.-Adresse|fr|adresse comm.|es|dirección com."
              "|it|indirizzo com.|nl|comm.-adres"},
    {.name = "parPreambles",
     .type = tc::kInteger,
     .size = 1,
     .display = "2i",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(4),
     .max = Num(20),
     .label = "|en|no. of preambels|de|Anzahl Präambeln|fr|nb. de préambules"
              "|es|nº de preámbulos|it|n. di preamboli|nl|aantal preambules"},
    {.name = "parThresholdMainValue",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|low output limit|de|untere Ausgangsgrenze|fr|limite basse sortie"
              "|es|límite inf. salida|it|limite inf. uscita|nl|onderste uitgangsgrens",
     .entries = kOffOn},
    {.name = "parCurrentOutputMode",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .label = "|en|curr.output mode|de|Stromausgangsmodus|fr|mode sortie courant"
              "|es|modo salida corriente|it|modo uscita corrente|nl|stroomuitgangsmodus",
     .entries = kCurrentOutputModes,
     .writable = OutputModeWritable},
    {.name = "parFixedCurrentValue",
     .type = tc::kFloat,
     .display = "5.2f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parCurrentOutputMode", kIs2),
     .unit = kMilliampere,
     .min = Num(3.8),
     .max = Num(20.5),
     .label = "|en|fixed cur. value|de|Festwert Strom|fr|valeur courant fixe"
              "|es|valor corriente fija|it|valore corrente fissa|nl|vaste stroomwaarde"},
    {.name = "par4mAValue",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .valid = OneOf("parCurrentOutputMode", kIs1),
     .min = Cust(-99999),
     .max = Cust(99999),
     .label = "|en|4mA value|de|4mA-Wert|fr|valeur 4mA|es|valor 4mA|it|valore 4mA|nl|4mA-waarde",
     .writable = OutputModeWritable},
    {.name = "par20mAValue",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .valid = OneOf("parCurrentOutputMode", kIs1),
     .min = Cust(-99999),
     .max = Cust(99999),
     .label = "|en|20mA value|de|20mA-Wert|fr|valeur 20mA|es|valor 20mA|it|valore 20mA"
              "|nl|20mA-waarde",
     .writable = OutputModeWritable},
    {.name = "parSimulation",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|simulation|de|Simulation|fr|simulation|es|simulación|it|simulazione"
              "|nl|simulatie",
     .entries = kSimulations},
    {.name = "parSimulationValueLevel",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parSimulation", kIs1),
     .min = Dist(-2000),
     .max = ValueOf("parAbsMaxMessDist"),
     .label = kSimulationValue},
    {.name = "parSimulationValueVolume",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parSimulation", kIs2),
     .min = Cust(-99999),
     .max = Cust(99999),
     .label = kSimulationValue},
    {.name = "parSimulationValueCurrent",
     .type = tc::kFloat,
     .display = "5.2f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parSimulation", kIs3),
     .unit = kMilliampere,
     .min = Num(3.6),
     .max = Num(22),
     .label = kSimulationValue},
    {.name = "parCurrentOutput",
     .type = tc::kFloat,
     .display = "5.2f",
     .classes = Bits({1, 9}),
     .access = Access::kRead,
     .unit = kMilliampere,
     .label = "|en|output current|de|Ausgangsstrom|fr|courant de sortie|es|corriente de salida"
              "|it|corrente di uscita|nl|uitgangsstroom"},
};

}  // namespace

// This returns a view over a constant array with static storage, so the span stays valid for the
// whole program.
std::span<const VarRow> OutputParams() { return kOutputParamsRows; }

}  // namespace gnx::variables::service
