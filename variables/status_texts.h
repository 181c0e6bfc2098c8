// Texts of the status variables: the help texts (English, then French, German
// and, where the variable has one, Japanese (romanised)) and the bits of the
// communication error summary and of the field device status byte.
#pragma once

#include <string_view>

#include "variables/var_row.h"

namespace gnx::variables::status_texts {

using namespace status_class;

// The English section comes first with no tag, so the first tag in the string is |fr|, then |de|;
// this text has no |kt| section. The status byte texts in status_bytes.h instead begin with |en|
// and have an |it| section.
inline constexpr std::string_view kResponseCodeHelp =
    "Command Specific Response Code- Data that is returned in the Field Device response, "
    "that indicates the relative success of the Command sent in the Host request. This "
    "information may relate to the Data of the Host request or to the command itself."
    "|fr|Code de réponse spécifique à la commande- Donnée renvoyée dans la réponse de "
    "l'instrument de terrain, qui indique dans quelle mesure la commande envoyée dans la "
    "requête du maître a réussi. Cette information peut concerner les données de la "
    "requête du maître ou la commande elle-même."
    "|de|Kommandospezifischer Antwortcode- Daten in der Antwort des Feldgeräts, die "
    "angeben, wie erfolgreich das in der Anforderung des Hosts gesendete Kommando war. "
    "Diese Information kann sich auf die Daten der Anforderung oder auf das Kommando "
    "selbst beziehen.";

// Same order as kResponseCodeHelp, untagged English then |fr| and |de|, with the romanised
// Japanese under |kt| added at the end. Every section keeps the three points of the English: an
// error was found on receipt, the command was not accepted and nothing in the field device
// changed.
inline constexpr std::string_view kCommStatusHelp =
    "Communications Error Summary- The Field Device has detected the following error "
    "condition while attempting to receive the Host request. Therefore the Command was not "
    "accepted, and the Host request caused no change to occur in the Field Device."
    "|fr|Résumé des erreurs de communication- L'instrument de terrain a détecté l'erreur "
    "suivante en recevant la requête du maître. La commande n'a donc pas été acceptée et "
    "la requête du maître n'a provoqué aucune modification dans l'instrument de terrain."
    "|de|Zusammenfassung der Kommunikationsfehler- Das Feldgerät hat beim Empfang der "
    "Anforderung des Hosts den folgenden Fehler erkannt. Das Kommando wurde daher nicht "
    "angenommen, und die Anforderung des Hosts hat im Feldgerät nichts verändert."
    "|kt|tuusinn era- no gaiyou- fwi-rudodebaisu ha hosuto no rikuesuto wo zyusinn tyuu ni "
    "tugi no era- wo kennsyutu simasita. sitagatte komanndo ha uketuke rarezu, hosuto no "
    "rikuesuto ni yoru fwi-rudodebaisu no hennkou ha okonawaremasenn desita.";

// Four sections, |kt| last. The four areas listed after the colon, separated by slashes, keep the
// same order in every language: hardware, validity of a variable, operating status, internal
// process.
inline constexpr std::string_view kDeviceStatusHelp =
    "Field Device Status- Data indicating that the Field Device has detected condition(s) "
    "in the Field Device relating to: its hardware / the validity of a variable / its "
    "operating status / an internal process."
    "|fr|État de l'instrument de terrain- Données indiquant que l'instrument de terrain a "
    "détecté en lui-même une ou plusieurs conditions concernant: son matériel / la "
    "validité d'une variable / son état de fonctionnement / un processus interne."
    "|de|Feldgerätestatus- Daten, die anzeigen, dass das Feldgerät in sich Zustände "
    "erkannt hat, die Folgendes betreffen: seine Hardware / die Gültigkeit einer Variablen "
    "/ seinen Betriebszustand / einen internen Prozess."
    "|kt|fwi-rudodebaisu sute-tasu- fwi-rudodebaisu ga tugi ni kannsuru zyoutai wo "
    "kennsyutu sita koto wo simesu de-ta desu: ha-dowhea / hennsuu no yuukousei / dousa "
    "zyoutai / naibu purosesu.";

// Like kResponseCodeHelp it has only the English, French and German sections.
inline constexpr std::string_view kDeviceFlagsHelp =
    "Field Device Flags- Describes special features of the Field Device that affect the "
    "Data Link Layer."
    "|fr|Fanions de l'instrument de terrain- Décrit les caractéristiques particulières de "
    "l'instrument de terrain qui concernent la couche liaison de données."
    "|de|Feldgerätekennzeichen- Beschreibt besondere Eigenschaften des Feldgeräts, die die "
    "Sicherungsschicht betreffen.";

// The number in the text is one more than the one in the name: Status0 reads Byte 1, and so on up
// to Status5, which reads Byte 6. All six texts are alike but for that number, which appears once
// in each of their four sections.
inline constexpr std::string_view kXmtrSpecificStatus0Help =
    "Field Device Specific Status Byte 1- Data that has Field Device status information "
    "relating to: failures / warnings / status of process's."
    "|fr|Octet d'état spécifique de l'instrument 1- Données d'état de l'instrument de "
    "terrain concernant: les défaillances / les avertissements / l'état des processus."
    "|de|Gerätespezifisches Statusbyte 1- Daten mit Statusinformationen des Feldgeräts zu: "
    "Ausfällen / Warnungen / Zustand der Prozesse."
    "|kt|fwi-rudodebaisu koyuu sute-tasu baito 1- fwi-rudodebaisu no sute-tasu zyouhou wo "
    "simesu de-ta desu: kosyou / keikoku / purosesu no zyoutai.";

// Status1 reads Byte 2 in the English, French, German and |kt| sections; a change of the number
// must be made in all four.
inline constexpr std::string_view kXmtrSpecificStatus1Help =
    "Field Device Specific Status Byte 2- Data that has Field Device status information "
    "relating to: failures / warnings / status of process's."
    "|fr|Octet d'état spécifique de l'instrument 2- Données d'état de l'instrument de "
    "terrain concernant: les défaillances / les avertissements / l'état des processus."
    "|de|Gerätespezifisches Statusbyte 2- Daten mit Statusinformationen des Feldgeräts zu: "
    "Ausfällen / Warnungen / Zustand der Prozesse."
    "|kt|fwi-rudodebaisu koyuu sute-tasu baito 2- fwi-rudodebaisu no sute-tasu zyouhou wo "
    "simesu de-ta desu: kosyou / keikoku / purosesu no zyoutai.";

// Status2 reads Byte 3 in all four sections.
inline constexpr std::string_view kXmtrSpecificStatus2Help =
    "Field Device Specific Status Byte 3- Data that has Field Device status information "
    "relating to: failures / warnings / status of process's."
    "|fr|Octet d'état spécifique de l'instrument 3- Données d'état de l'instrument de "
    "terrain concernant: les défaillances / les avertissements / l'état des processus."
    "|de|Gerätespezifisches Statusbyte 3- Daten mit Statusinformationen des Feldgeräts zu: "
    "Ausfällen / Warnungen / Zustand der Prozesse."
    "|kt|fwi-rudodebaisu koyuu sute-tasu baito 3- fwi-rudodebaisu no sute-tasu zyouhou wo "
    "simesu de-ta desu: kosyou / keikoku / purosesu no zyoutai.";

// Status3 reads Byte 4 in all four sections.
inline constexpr std::string_view kXmtrSpecificStatus3Help =
    "Field Device Specific Status Byte 4- Data that has Field Device status information "
    "relating to: failures / warnings / status of process's."
    "|fr|Octet d'état spécifique de l'instrument 4- Données d'état de l'instrument de "
    "terrain concernant: les défaillances / les avertissements / l'état des processus."
    "|de|Gerätespezifisches Statusbyte 4- Daten mit Statusinformationen des Feldgeräts zu: "
    "Ausfällen / Warnungen / Zustand der Prozesse."
    "|kt|fwi-rudodebaisu koyuu sute-tasu baito 4- fwi-rudodebaisu no sute-tasu zyouhou wo "
    "simesu de-ta desu: kosyou / keikoku / purosesu no zyoutai.";

// Status4 reads Byte 5 in all four sections.
inline constexpr std::string_view kXmtrSpecificStatus4Help =
    "Field Device Specific Status Byte 5- Data that has Field Device status information "
    "relating to: failures / warnings / status of process's."
    "|fr|Octet d'état spécifique de l'instrument 5- Données d'état de l'instrument de "
    "terrain concernant: les défaillances / les avertissements / l'état des processus."
    "|de|Gerätespezifisches Statusbyte 5- Daten mit Statusinformationen des Feldgeräts zu: "
    "Ausfällen / Warnungen / Zustand der Prozesse."
    "|kt|fwi-rudodebaisu koyuu sute-tasu baito 5- fwi-rudodebaisu no sute-tasu zyouhou wo "
    "simesu de-ta desu: kosyou / keikoku / purosesu no zyoutai.";

// Status5 reads Byte 6, the last of the six, in all four sections.
inline constexpr std::string_view kXmtrSpecificStatus5Help =
    "Field Device Specific Status Byte 6- Data that has Field Device status information "
    "relating to: failures / warnings / status of process's."
    "|fr|Octet d'état spécifique de l'instrument 6- Données d'état de l'instrument de "
    "terrain concernant: les défaillances / les avertissements / l'état des processus."
    "|de|Gerätespezifisches Statusbyte 6- Daten mit Statusinformationen des Feldgeräts zu: "
    "Ausfällen / Warnungen / Zustand der Prozesse."
    "|kt|fwi-rudodebaisu koyuu sute-tasu baito 6- fwi-rudodebaisu no sute-tasu zyouhou wo "
    "simesu de-ta desu: kosyou / keikoku / purosesu no zyoutai.";

// Bits 0x01, 0x04 and 0x80 of the communication error summary are not used.
inline constexpr BitEntry kCommStatusBits[] = {
    {0x02, "Buffer overflow|fr|Débordement tampon|de|Pufferüberlauf|kt|baltufwa- o-ba-huro-",
     kHardware | kCorrectable},
    {0x08, "Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler",
     kHardware | kCorrectable},
    {0x10, "Framing error|fr|Erreur trame|de|Formfehler|kt|hure-mu era-", kHardware | kCorrectable},
    {0x20, "Overrun error|fr|Erreur cadence|de|Ueberlauffehler|kt|o-ba-rann era-",
     kHardware | kCorrectable},
    {0x40, "Vertical parity error|fr|Erreur parité verticale|de|Vertikalparitätsfehl",
     kHardware | kCorrectable},
};

// The four bits about the process and the analog output carry no status class
// flag but say which output they concern and how.
inline constexpr OutputCondition kVariableSaturated{.kind = 0, .fixed = false, .saturated = true};
// Differs from kVariableSaturated only in kind, 2 instead of 0; bit 0x04 of kDeviceStatusBits uses
// it.
inline constexpr OutputCondition kOutputSaturated{.kind = 2, .fixed = false, .saturated = true};
// Shares kind 2 with kOutputSaturated but sets fixed instead of saturated; it is the only
// condition here with fixed true, and bit 0x08 uses it.
inline constexpr OutputCondition kOutputFixed{.kind = 2, .fixed = true, .saturated = false};

// Bits 0x01 to 0x08 pass 0 as status class and give their meaning through the trailing
// OutputCondition: the two variable bits use kVariableSaturated, 0x04 kOutputSaturated and 0x08
// kOutputFixed. The other four carry a class only: kMore for 0x10 and 0x80, kMisc for 0x20, and
// kMisc | kIgnoreInTemporaryMaster for 0x40, which also has no |kt| section. The French sections
// are short forms of the English. A status of 0x48 thus reports output 1 fixed and a configuration
// change, the latter ignored by a temporary master.
inline constexpr BitEntry kDeviceStatusBits[] = {
    {0x01,
     "Process applied to the primary variable is outside the operating limits of the field "
     "device"
     "|fr|Variable primaire hors limites"
     "|de|Prozeß der Hauptvariablen ist außerhalb des Arbeitsbereiches des Feldgeräts"
     "|kt|puraimari hennsuu ga sadou hannigai",
     0, kVariableSaturated},
    {0x02,
     "Process applied to the non-primary variable is outside the operating limits of the "
     "field device"
     "|fr|Variable non primaire hors lim."
     "|de|Prozeß der Nebenvariablen ist außerhalb des Arbeitsbereiches des Feldgeräts"
     "|kt|nonnpuraimari hennsuu ga sadou hannigai",
     0, kVariableSaturated},
    {0x04,
     "Analog output 1 and its digital representation are outside the operating range "
     "limits, and not responding to input"
     "|fr|Var prim & sortie analog 1 sat"
     "|de|Analogausgang 1 und der digitale Wert sind außerhalb Meßbereich, keine Reaktion "
     "auf Eingangswert"
     "|kt|anarogu syuturyoku 1 houwa",
     0, kOutputSaturated},
    {0x08,
     "Analog output 1 and its digital representation are in fixed mode, and not responsive "
     "to input changes"
     "|fr|Var prim & sortie analog 1 const"
     "|de|Analogausgang 1 und der digitale Wert sind auf Festwert, keine Uebereinstimmung "
     "mit Eingangswert"
     "|kt|anarogu syuturyoku 1 kotei",
     0, kOutputFixed},
    {0x10,
     "Field device has more status available"
     "|fr|Il y a d'autres infos d'état"
     "|de|Feldgerät hat mehr Statusinformationen"
     "|kt|sonota no sute-tasu ari",
     kMore},
    {0x20,
     "A reset or self test of the field device has occurred, or power has been removed and "
     "reapplied"
     "|fr|Démarrage initial"
     "|de|Feldgerät Kaltstart oder Selbsttest erfolgt, bzw.Energiezufuhr war unterbrochen"
     "|kt|ko-rudo suta-to",
     kMisc},
    {0x40,
     "A modification has been made to the configuration of the field device"
     "|fr|La configuration a changé"
     "|de|Feldgerät Konfiguration wurde verändert",
     kMisc | kIgnoreInTemporaryMaster},
    {0x80,
     "Field device has malfunctioned due to a hardware error or failure"
     "|fr|Mauvais fonctionnement instr."
     "|de|Fehlfunktion Feldgerät: Gerätefehler oder Ausfall"
     "|kt|fwi-rudodebaisu kosyou",
     kMore},
};

}  // namespace gnx::variables::status_texts
