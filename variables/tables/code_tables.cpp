// The small tables of the common codes: transfer functions, alarm selection,
// write protection, burst mode, physical signaling, field device flags,
// operating mode and analog output numbering.
#include "variables/tables/table_rows.h"

namespace gnx::variables::tables {

namespace {

// Each row pairs a code with a short label and a longer help text, and each text holds several
// languages, the later ones each after a |xx| tag. Codes 0 to 5 name the plain functions. Codes
// 231, 232 and 233 join the square root, the root of the third power and the root of the fifth
// power with the special curve of code 4. The four shared reserved rows 250 to 253 close the
// table.
constexpr Entry kTransferFunctionCode[] = {
    {0, "Linear|fr|Linéaire|de|Linear|kt|rinia", "Linear|fr|Linéaire|kt|rinia"},
    {1, "Square root|fr|Racine carrée|de|Radiziert",
     "Square root|fr|Racine carrée|de|Quadratwurzel"},
    {2, "Sq root 3rd power|fr|Racine 3e puiss|de|Wurzel 3. Potenz",
     "Square root of the third power|fr|Racine carrée de la puissance trois"
     "|de|Quadratwurzel der dritten Potenz"},
    {3, "Sq root 5th power|fr|Racine 5e puiss|de|Wurzel 5. Potenz",
     "Square root of the fifth power|fr|Racine carrée de la puissance cinq"
     "|de|Quadratwurzel der fünften Potenz"},
    {4, "Special curve|fr|Courbe spéciale|de|Sonderkurve",
     "Special curve|fr|Courbe spéciale|de|Sonderkennlinie"},
    {5, "Square|fr|Carré|de|Quadratisch", "Square|fr|Carré|de|Quadrat"},
    {231, "Sq root+spcl curve|fr|Racine+courbe spéc|de|Wurzel+Sonderkurve",
     "Square root plus special curve|fr|Racine carrée et courbe spéciale"
     "|de|Quadratwurzel mit Sonderkennlinie"},
    {232, "Sq root 3rd+spcl curve|fr|Rac 3e+courbe spéc|de|Wurzel 3.Pot+Sonderk.",
     "Square root of the third power plus special curve"
     "|fr|Racine carrée de la puissance trois et courbe spéciale"
     "|de|Quadratwurzel der dritten Potenz mit Sonderkennlinie"},
    {233, "Sq root 5th+spcl curve|fr|Rac 5e+courbe spéc|de|Wurzel 5.Pot+Sonderk.",
     "Square root of the fifth power plus special curve"
     "|fr|Racine carrée de la puissance cinq et courbe spéciale"
     "|de|Quadratwurzel der fünften Potenz mit Sonderkennlinie"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

// There are only three real choices: high at 0, low at 1, and holding the last output value at
// 239. Codes 2 to 238 have no row here, and the shared reserved codes follow.
constexpr Entry kAlarmSelectionCode[] = {
    {0, "High|fr|Haut|de|Hoch",
     "The analog output goes to its high alarm value"
     "|fr|La sortie analogique passe à sa valeur d'alarme haute"
     "|de|Der Analogausgang geht auf seinen oberen Alarmwert"},
    {1, "Low|fr|Bas|de|Tief",
     "The analog output goes to its low alarm value"
     "|fr|La sortie analogique passe à sa valeur d'alarme basse"
     "|de|Der Analogausgang geht auf seinen unteren Alarmwert"},
    {239, "Hold last out val|fr|Maintien dern val|de|Letzten Wert halten",
     "The analog output holds its last value"
     "|fr|La sortie analogique garde sa dernière valeur"
     "|de|Der Analogausgang hält seinen letzten Wert"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

// Code 0 means not protected and 1 means protected. The label is the short yes or no answer, and
// the help states the protection in full.
constexpr Entry kWriteProtectCode[] = {
    {0, "No|fr|Non|de|Nein|kt|.b.No.e.",
     "Not Write Protected"
     "|fr|Non protégé en écriture"
     "|de|Nicht schreibgesch."
     "|kt|kakikomikinnsini naltuteimasenn"},
    {1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
     "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomikinnsi desu"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

// These rows carry labels only, with no help. Off is 0 and on is 1, followed by the four shared
// reserved codes.
constexpr Entry kBurstModeControlCode[] = {
    {0, "Off|fr|Arrêt|de|Aus"}, {1, "On|fr|Marche|de|Ein"}, kNotUsed, kNone, kUnknown, kSpecial,
};

// Codes 4 and 5 have no row. Code 6 reuses the shared special text that code 253 carries in other
// tables. No reserved rows 250 to 253 follow, and each label carries only the languages it lists.
constexpr Entry kPhysicalSignalingCodes[] = {
    {0, "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu"},
    {1, "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu"},
    {2, "RS-485|fr|RS 485|kt|.b.RS-485.e."},
    {3, "RS-232|fr|RS 232|de|RS-232"},
    {6, kSpecialText},
};

// The codes 1, 2 and 4 are distinct powers of two, so each row names a bit of its own. Only the
// first row has a help text, and no reserved rows follow.
constexpr Entry kFlagAssignment[] = {
    {1, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
     "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor Feldgerät"
     "|kt|marutisennsa- fwi-rudodebaisu"},
    {2,
     "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req"
     "|de|Befehl #39, EEPROM Steuerung benöt."
     "|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto"},
    {4,
     "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums."
     "|kt|purotokoru buriltuzi debaisu"},
};

// Only code 0 has a row of its own, marked reserved, ahead of the four shared reserved codes.
constexpr Entry kOperatingModeCode[] = {
    {0, "Reserved|fr|Réservé|de|Reserviert"}, kNotUsed, kNone, kUnknown, kSpecial,
};

// Codes start at 1, not 0, and stop at 4. Each label numbers its output and the help gives its
// ordinal. No reserved rows follow.
constexpr Entry kAnalogOutputNumbersCode[] = {
    {1, "Analog output 1|fr|Sortie analogique 1|de|Analogausgang 1",
     "First analog output|fr|Première sortie analogique|de|Erster Analogausgang"},
    {2, "Analog output 2|fr|Sortie analogique 2|de|Analogausgang 2",
     "Second analog output|fr|Deuxième sortie analogique|de|Zweiter Analogausgang"},
    {3, "Analog output 3|fr|Sortie analogique 3|de|Analogausgang 3",
     "Third analog output|fr|Troisième sortie analogique|de|Dritter Analogausgang"},
    {4, "Analog output 4|fr|Sortie analogique 4|de|Analogausgang 4",
     "Fourth analog output|fr|Quatrième sortie analogique|de|Vierter Analogausgang"},
};

}  // namespace

// Each accessor wraps its array in a span whose length comes from the array itself, so adding or
// removing a row changes the span with no other edit. The arrays have static storage, so the span
// stays valid for the whole run and the rows are never copied.
std::span<const Entry> TransferFunctionCodeRows() { return kTransferFunctionCode; }
std::span<const Entry> AlarmSelectionCodeRows() { return kAlarmSelectionCode; }
std::span<const Entry> WriteProtectCodeRows() { return kWriteProtectCode; }
std::span<const Entry> BurstModeControlCodeRows() { return kBurstModeControlCode; }
std::span<const Entry> PhysicalSignalingCodesRows() { return kPhysicalSignalingCodes; }
std::span<const Entry> FlagAssignmentRows() { return kFlagAssignment; }
std::span<const Entry> OperatingModeCodeRows() { return kOperatingModeCode; }
std::span<const Entry> AnalogOutputNumbersCodeRows() { return kAnalogOutputNumbersCode; }

}  // namespace gnx::variables::tables
