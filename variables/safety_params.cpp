// Safety settings: output on alarm and on echo loss, safety distance and the
// overspill protection mode.
#include "common/unlock_codes.h"
#include "variables/setup_params.h"
#include "variables/setup_texts.h"

namespace gnx::variables::setup {

namespace {

// A 2-wire device cannot drive its output below 3.6 mA; a 4-wire device goes
// down to 2.4 mA. An unknown wire type keeps the safe 3.6 mA.
double OutputAtErrorMin(const common::BuildContext& ctx) {
  // parWireType is read anew for each comparison. Value 0 is the 2-wire entry and 1 the 4-wire
  // entry of the service wire types. For a 4-wire device, for example, parOutputAtError accepts
  // 2.4 to 22 mA.
  if (Read(ctx, "parWireType") == 0) return 3.6;
  // Only 1 lowers the limit. Any value other than 0 or 1 falls through to the final 3.6.
  if (Read(ctx, "parWireType") == 1) return 2.4;
  return 3.6;
}

// The overspill protection mode can be changed on a locked device too, but not
// while the factory code is entered.
bool OperationModeWritable(const common::BuildContext& ctx) {
  // Only the exact kProtectedMode code blocks writing. Every other value of parOperationCode
  // leaves the mode writable, whatever the lock state.
  return !(Read(ctx, "parOperationCode") == common::unlock_code::kProtectedMode);
}

// kUserSpecific matches the 253 entry of kAlarmOutputs, and kRamp matches the 2 entry of
// kEchoLossReactions. Through OneOf they make parOutputAtError and parRampInPercentPerMin valid
// only while those choices are selected.
constexpr double kUserSpecific[] = {253};
constexpr double kRamp[] = {2};

// The alarm choice and the user-specific current share this label, so both appear under the same
// text.
constexpr std::string_view kOutputOnAlarmLabel =
    "|en|output on alarm"
    "|de|Ausgang bei Alarm"
    "|fr|Sortie sur alarme"
    "|es|salida en alarma"
    "|it|uscita in allarme"
    "|nl|uitgang bij alarm";

// The list order is not numeric order. MIN comes first with value 1, MAX second with value 0, then
// hold at 239 and user specific at 253. Only 253 unlocks the user-defined current.
constexpr Entry kAlarmOutputs[] = {
    {1,
     "|en|MIN (<=3.6mA)"
     "|de|MIN (<=3,6mA)"
     "|fr|MIN (<=3,6mA)"
     "|es|MÍN (<=3,6mA)"
     "|it|MIN (<=3,6mA)"
     "|nl|MIN (<=3,6mA)"},
    {0,
     "|en|MAX (22mA)"
     "|de|MAX (22mA)"
     "|fr|MAX (22mA)"
     "|es|MÁX (22mA)"
     "|it|MAX (22mA)"
     "|nl|MAX (22mA)"},
    {239, kHold},
    {253,
     "|en|user specific"
     "|de|benutzerdefiniert"
     "|fr|déf. utilisateur"
     "|es|def. por usuario"
     "|it|def. dall'utente"
     "|nl|door gebruiker"},
};

// Here 0 means alarm rather than the MAX current it means in kAlarmOutputs. 239 is hold, the same
// code as in kAlarmOutputs, and 2 enables the ramp rate row.
constexpr Entry kEchoLossReactions[] = {
    {0, kAlarm},
    {239, kHold},
    {2,
     "|en|ramp %/min"
     "|de|Rampe %/min"
     "|fr|rampe %/min"
     "|es|rampa %/min"
     "|it|rampa %/min"
     "|nl|helling %/min"},
};

// These are the reactions to a level inside the safety distance, values 0 to 2 in list order.
constexpr Entry kSafetyDistanceReactions[] = {
    {0, kAlarm},
    {1,
     "|en|warning"
     "|de|Warnung"
     "|fr|avertissement"
     "|es|advertencia"
     "|it|avviso"
     "|nl|waarschuwing"},
    {2,
     "|en|self holding"
     "|de|selbsthaltend"
     "|fr|auto-maintien"
     "|es|autorretención"
     "|it|autoritenuta"
     "|nl|zelfhoudend"},
};

// The setup rows use this local list of operation modes. Its values 0 and 1 are the same as in the
// service table's list.
constexpr Entry kOperationModes[] = {
    {0, kStandard},
    {1,
     "|en|german WHG"
     "|de|deutsches WHG"
     "|fr|WHG allemand"
     "|es|WHG alemán"
     "|it|WHG tedesco"
     "|nl|Duitse WHG"},
};

// The rows are kept in table order. parOutputAtError takes its lower limit from OutputAtErrorMin
// each time the limit is evaluated, and its upper limit is fixed at 22 mA. parDelayTimeOnLostEcho
// is two-byte UNSIGNED with range 0 to 65535. parLevelWithinSafetyDist is capped by the current
// parEditRangeMaxSampleDist. Each write of parAcknowledgeAlarm is followed by its post-write
// method. parOperationMode is Access::kSpecial, and OperationModeWritable gates its writes.
const VarRow kSafetyParamsRows[] = {
    {.name = "parOutputOnAlarm",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = kOutputOnAlarmLabel,
     .entries = kAlarmOutputs},
    {.name = "parOutputAtError",
     .type = tc::kFloat,
     .display = "4.2f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parOutputOnAlarm", kUserSpecific),
     .unit = Text("|en|mA"),
     .min = Computed(OutputAtErrorMin),
     .max = Num(22),
     .label = kOutputOnAlarmLabel},
    {.name = "parReactionLostEcho",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|outp. echo loss"
              "|de|Ausg. Echoverlust"
              "|fr|Sortie perte écho"
              "|es|salida pérd. eco"
              "|it|usc. perdita eco"
              "|nl|uitg. echoverlies",
     .entries = kEchoLossReactions},
    {.name = "parRampInPercentPerMin",
     .type = tc::kFloat,
     .display = "10.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parReactionLostEcho", kRamp),
     .unit = Text("|en|%/min|de|%/min|fr|%/min|es|%/min|it|%/min|nl|%/min"),
     .min = Num(-99999),
     .max = Num(99999),
     .label = "|en|ramp %span/min"
              "|de|Rampe %Spanne/min"
              "|fr|rampe %échelle/min"
              "|es|rampa %rango/min"
              "|it|rampa %campo/min"
              "|nl|helling %bereik/min"},
    {.name = "parDelayTimeOnLostEcho",
     .type = tc::kUnsigned,
     .size = 2,
     .display = "4u",
     .classes = Bits({8}),
     .access = Access::kUser,
     .unit = Text("|en|s"),
     .min = Num(0),
     .max = Num(65535),
     .label = "|en|delay time"
              "|de|Verzögerungszeit"
              "|fr|Temporisation"
              "|es|tiempo de retardo"
              "|it|tempo di ritardo"
              "|nl|vertragingstijd",
     .help = "|en|in case of echo loss\r\nmax. 4000 sec."
             "|de|bei Echoverlust\r\nmax. 4000 Sek."
             "|fr|en cas de perte d'écho\r\nmax. 4000 s"
             "|es|en caso de pérdida de eco\r\nmáx. 4000 seg."
             "|it|in caso di perdita eco\r\nmax. 4000 sec."
             "|nl|bij echoverlies\r\nmax. 4000 sec."},
    {.name = "parInSafetyDistance",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|in safety dist."
              "|de|im Sicherh.-abst."
              "|fr|dans dist. sécu."
              "|es|en dist. segur."
              "|it|in dist. sicur."
              "|nl|in veilige afst.",
     .entries = kSafetyDistanceReactions},
    {.name = "parLevelWithinSafetyDist",
     .type = tc::kFloat,
     .display = "9.3f",
     .classes = Bits({8}),
     .access = Access::kUser,
     .min = Num(0),
     .max = ValueOf("parEditRangeMaxSampleDist"),
     .label = "|en|safety distance"
              "|de|Sicherheitsabstand"
              "|fr|Distance de sécurité"
              "|es|distancia seguridad"
              "|it|distanza sicurezza"
              "|nl|veiligheidsafstand",
     .help = "|en|from antenna tip/\r\nlower edge of horn"
             "|de|ab Antennenspitze/\r\nHornunterkante"
             "|fr|depuis pointe antenne/\r\nbord inférieur du cornet"
             "|es|desde punta de antena/\r\nborde inferior de la bocina"
             "|it|dalla punta antenna/\r\nbordo inferiore della tromba"
             "|nl|vanaf antennepunt/\r\nonderkant van hoorn"},
    {.name = "parAcknowledgeAlarm",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kReadWrite,
     .label = "|en|ackn. alarm"
              "|de|Alarm quittieren"
              "|fr|Acquitter alarme"
              "|es|confirmar alarma"
              "|it|conferma allarme"
              "|nl|alarm bevestigen",
     .entries = kNoYes,
     .postWrite = {"method_reread_AcknowledgeAlarm"}},
    {.name = "parOperationMode",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kSpecial,
     .label = "|en|overspill prot."
              "|de|Überfüllsicherung"
              "|fr|Prot. débordement"
              "|es|prot. rebose"
              "|it|prot. troppo pieno"
              "|nl|overvulbeveiliging",
     .entries = kOperationModes,
     .writable = OperationModeWritable},
};

}  // namespace

// This returns a view over a table with static storage, so the span stays valid for the whole
// program.
std::span<const VarRow> SafetyParams() { return kSafetyParamsRows; }

}  // namespace gnx::variables::setup
