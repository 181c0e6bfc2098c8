// The six device-specific status bytes of command 48: one entry per bit, each
// naming the diagnostic code the transmitter reports with it. A text has the
// sections |en|, |de|, |fr| and |it|, each starting with the code and four
// blanks; bits the transmitter does not use have an empty text and are ignored
// by a temporary master.
#pragma once

#include "variables/var_row.h"

namespace gnx::variables::status_bytes {

using namespace status_class;

// Entries run from bit 0x01 up to 0x80, so index i holds mask 1 << i; the codes follow the bits,
// not their numeric order. Bit 0x01 has no text and only kIgnoreInTemporaryMaster; every other bit
// is kHardware | kUncorrectable. Six of the seven used bits share the text electronics defect;
// 0x20 (A102) instead asks for a general reset and a new calibration. A byte read as 0x22 thus
// sets 0x02 and 0x20 and reports A111 and A102.
inline constexpr BitEntry kByte0[] = {
    {0x01, "", kIgnoreInTemporaryMaster},
    {0x02,
     "|en|A111    electronics defect"
     "|de|A111    Elektronik defekt"
     "|fr|A111    defaut electronique"
     "|it|A111    Guasto elettron.",
     kHardware | kUncorrectable},
    {0x04,
     "|en|A113    electronics defect"
     "|de|A113    Elektronik defekt"
     "|fr|A113    defaut electronique"
     "|it|A113    Guasto elettron.",
     kHardware | kUncorrectable},
    {0x08,
     "|en|A114    electronics defect"
     "|de|A114    Elektronik defekt"
     "|fr|A114    defaut electronique"
     "|it|A114    Guasto elettron.",
     kHardware | kUncorrectable},
    {0x10,
     "|en|A164    electronics defect"
     "|de|A164    Elektronik defekt"
     "|fr|A164    defaut electronique"
     "|it|A164    Guasto elettron.",
     kHardware | kUncorrectable},
    {0x20,
     "|en|A102    checksum error - general reset & new calibr.required"
     "|de|A102    Pruefsummenfehler - Totalreset & Neuabgl. erfordert"
     "|fr|A102    erreur somme test - reset general nouvel etalonn."
     "|it|A102    errore check sum - ripristino totale nuova calibraz.",
     kHardware | kUncorrectable},
    {0x40,
     "|en|A121    electronics defect"
     "|de|A121    Elektronik defekt"
     "|fr|A121    defaut electronique"
     "|it|A121    Guasto elettron.",
     kHardware | kUncorrectable},
    {0x80,
     "|en|A171    electronics defect"
     "|de|A171    Elektronik defekt"
     "|fr|A171    defaut electronique"
     "|it|A171    Guasto elettron.",
     kHardware | kUncorrectable},
};

// All eight bits name a code, each with kHardware | kUncorrectable, the download states A106
// (0x40) and A116 (0x80) included. Bits 0x01 (A110) and 0x02 (A160) repeat the checksum text of
// A102 in kByte0 under other codes. A231 at 0x08 is the only text here about a sensor and asks for
// the connection to be checked. A byte of 0xC0 sets both download bits, so A106 and A116 are
// reported together; 0x09 gives A110 and A231.
inline constexpr BitEntry kByte1[] = {
    {0x01,
     "|en|A110    checksum error - general reset & new calibr.required"
     "|de|A110    Pruefsummenfehler - Totalreset & Neuabgl. erfordert"
     "|fr|A110    erreur somme test - reset general nouvel etalonn."
     "|it|A110    errore check sum - ripristino totale nuova calibraz.",
     kHardware | kUncorrectable},
    {0x02,
     "|en|A160    checksum error - general reset & new calibr.required"
     "|de|A160    Pruefsummenfehler - Totalreset & Neuabgl. erfordert"
     "|fr|A160    erreur somme test - reset general nouvel etalonn."
     "|it|A160    errore check sum - ripristino totale nuova calibraz.",
     kHardware | kUncorrectable},
    {0x04,
     "|en|A155    electronics defect"
     "|de|A155    Elektronik defekt"
     "|fr|A155    defaut electronique"
     "|it|A155    Guasto elettron.",
     kHardware | kUncorrectable},
    {0x08,
     "|en|A231    sensor 1 defect - check connection"
     "|de|A231    Sensor 1 defekt - Pruefe Verbindung"
     "|fr|A231    defaut sonde 1 - verifier connexion"
     "|it|A231    Sens.1 guasto - controll. conness.",
     kHardware | kUncorrectable},
    {0x10,
     "|en|A115    electronics defect"
     "|de|A115    Elektronik defekt"
     "|fr|A115    defaut electronique"
     "|it|A115    Guasto elettron.",
     kHardware | kUncorrectable},
    {0x20,
     "|en|A272    electronics defect - amplifier"
     "|de|A272    Elektronik defekt - Verstaerker"
     "|fr|A272    defaut electron. - amplificateur"
     "|it|A272    guasto elettron. - amplificatore",
     kHardware | kUncorrectable},
    {0x40,
     "|en|A106    downloading - please wait"
     "|de|A106    Download laeuft - bitte warten"
     "|fr|A106    download en cours - attendre"
     "|it|A106    download in corso - attendere",
     kHardware | kUncorrectable},
    {0x80,
     "|en|A116    download error - repeat download"
     "|de|A116    Downloadfehler - Download wiederholen"
     "|fr|A116    erreur download - repeter download"
     "|it|A116    Errore download - ripetere download",
     kHardware | kUncorrectable},
};

// The only byte whose used bits mix classes. E641 and E651 each appear twice with identical texts:
// at 0x01 and 0x04 as kProcess | kUncorrectable, at 0x10 and 0x20 as kProcess | kCorrectable, so
// the bit, not the code, tells the two apart. 0x02 and 0x08 are A codes with kHardware |
// kUncorrectable, 0x40 and 0x80 W codes with kState | kSelfCorrecting. Across all six bytes the
// letter of the code matches the class: A with kHardware | kUncorrectable, E with kProcess, W with
// kState | kSelfCorrecting. A byte of 0x11 reports E641 under both classes.
inline constexpr BitEntry kByte2[] = {
    {0x01,
     "|en|E641    no usable echo channel 1 - check calibr."
     "|de|E641    kein auswertbares Echo K1 - Abgleich pruefen"
     "|fr|E641    pas d'echo evaluable en voie 1 - verifier calib."
     "|it|E641    mancanza eco per elabor. C1 - controll. cali.",
     kProcess | kUncorrectable},
    {0x02,
     "|en|A671    linearisation ch1 not complete, not usable"
     "|de|A671    Linearisation Ch1 nicht vollstaendig, unbrauchbar"
     "|fr|A671    linearistion voie incomplete, nutilisable"
     "|it|A671    linearizzaz. C1 non completa, non utilizzabile",
     kHardware | kUncorrectable},
    {0x04,
     "|en|E651    level in safety distance - risk of overspill"
     "|de|E651    Sicherheitsabst. erreicht - Ueberfuellgefahr"
     "|fr|E651    distance de securite atteinte - danger debord."
     "|it|E651    Raggiunta distanza di sicurezza - Pericolo tracim",
     kProcess | kUncorrectable},
    {0x08,
     "|en|A270    custody switch undef - check position"
     "|de|A270    Schalter undefiniert - ueberpruefe Position"
     "|fr|A270    commutateur indefini - verifier position"
     "|it|A270    Interr. non def. - contr. posizione",
     kHardware | kUncorrectable},
    {0x10,
     "|en|E641    no usable echo channel 1 - check calibr."
     "|de|E641    kein auswertbares Echo K1 - Abgleich pruefen"
     "|fr|E641    pas d'echo evaluable en voie 1 - verifier calib."
     "|it|E641    mancanza eco per elabor. C1 - controll. cali.",
     kProcess | kCorrectable},
    {0x20,
     "|en|E651    level in safety distance - risk of overspill"
     "|de|E651    Sicherheitsabst. erreicht - Ueberfuellgefahr"
     "|fr|E651    distance de securite atteinte - danger debord."
     "|it|E651    Raggiunta distanza di sicurezza - Pericolo tracim",
     kProcess | kCorrectable},
    {0x40,
     "|en|W271    reduced accuracy - check installation"
     "|de|W271    reduz. Genauigkeit - Installation pruefen"
     "|fr|W271    precision reduit - verifier installat."
     "|it|W271    precis. ridotto - controll. Installaz.",
     kState | kSelfCorrecting},
    {0x80,
     "|en|W273    reduced accuracy"
     "|de|W273    reduz. Genauigkeit"
     "|fr|W273    precision reduit"
     "|it|W273    precis. ridotto",
     kState | kSelfCorrecting},
};

// All eight bits are W codes with kState | kSelfCorrecting. W274 at 0x01 shares the reduced
// accuracy wording of W271 and W273 in kByte2, adding a check of the pipe diameter. Three bits
// concern the calibration and linearisation of channel 1: W511 no factory calibration (0x10), W611
// fewer than two points (0x20) and W601 curve not monotone (0x40); 0x80 (W621) marks simulation
// on. A value of 0x60 thus reports both linearisation warnings at once.
inline constexpr BitEntry kByte3[] = {
    {0x01,
     "|en|W274    reduced accuracy - check pipe diameter"
     "|de|W274    reduz. Genauigkeit - Pruefe Rohrdurchmesser"
     "|fr|W274    precision reduit - ver. diametre du tube"
     "|it|W274    precis. ridotto - controll. diametro del tubo guida",
     kState | kSelfCorrecting},
    {0x02,
     "|en|W275    electronics defect - factory settings"
     "|de|W275    Elektronik defekt - Werksabgleich"
     "|fr|W275    defaut electron. - calibration usine"
     "|it|W275    defaut electron. - calibrazione di fabbrica",
     kState | kSelfCorrecting},
    {0x04,
     "|en|W681    current ch1 out of range"
     "|de|W681    Strom Ch1 ausserhalb des Messbereichs"
     "|fr|W681    courant voie hors gamme"
     "|it|W681    usc. corr. C1 fuori range",
     kState | kSelfCorrecting},
    {0x08,
     "|en|W512    recording of mapping - please wait"
     "|de|W512    Aufnahme Ausblendung - warten"
     "|fr|W512    suppressionen cours - attendre"
     "|it|W512    registr. mappatura - in corso-attendere",
     kState | kSelfCorrecting},
    {0x10,
     "|en|W511    no factory calibration ch1"
     "|de|W511    kein Werksabgl. vorhanden"
     "|fr|W511    pas de reglage usine disponible voie 1"
     "|it|W511    assenza calibr. di fabbrica C1",
     kState | kSelfCorrecting},
    {0x20,
     "|en|W611    less than 2 linearisation points for channel 1"
     "|de|W611    Linearisierungspkt. Anzahl <2 (K1)"
     "|fr|W611    linearisation voie 1 moins de 2 points"
     "|it|W611    N° punti linearizz.  minori di 2 (C1)",
     kState | kSelfCorrecting},
    {0x40,
     "|en|W601    linearisation ch1 - curve not monotone"
     "|de|W601    Linearisierung K1 - Kurve nicht monoton"
     "|fr|W601    linearisation voie 1 - courbe non monotone"
     "|it|W601    Linearizzazione C1 - curva non monotona",
     kState | kSelfCorrecting},
    {0x80,
     "|en|W621    simulation ch. 1 - on"
     "|de|W621    Simulation K1 - eingeschaltet"
     "|fr|W621    simulation voie 1 - active"
     "|it|W621    Simulazione C1 - attiva",
     kState | kSelfCorrecting},
};

// Only the two low bits name a code, W103 and W153, with the same initialising text in each
// language and kState | kSelfCorrecting. Bits 0x04 to 0x80 are empty and carry only
// kIgnoreInTemporaryMaster, so a value of 0x07 names W103 and W153 while its bit 0x04 names
// nothing.
inline constexpr BitEntry kByte4[] = {
    {0x01,
     "|en|W103    initialising - please wait"
     "|de|W103    Initialisierung - bitte warten"
     "|fr|W103    initialisation - en cours-attendre"
     "|it|W103    inizializzazione - in corso-attendere",
     kState | kSelfCorrecting},
    {0x02,
     "|en|W153    initialising - please wait"
     "|de|W153    Initialisierung - bitte warten"
     "|fr|W153    initialisation - en cours-attendre"
     "|it|W153    inizializzazione - in corso-attendere",
     kState | kSelfCorrecting},
    {0x04, "", kIgnoreInTemporaryMaster},
    {0x08, "", kIgnoreInTemporaryMaster},
    {0x10, "", kIgnoreInTemporaryMaster},
    {0x20, "", kIgnoreInTemporaryMaster},
    {0x40, "", kIgnoreInTemporaryMaster},
    {0x80, "", kIgnoreInTemporaryMaster},
};

// No bit of this byte names a code: all eight entries are empty and carry only
// kIgnoreInTemporaryMaster. The table still lists each bit from 0x01 to 0x80, like the other five,
// so every bit of the byte has an entry.
inline constexpr BitEntry kByte5[] = {
    {0x01, "", kIgnoreInTemporaryMaster}, {0x02, "", kIgnoreInTemporaryMaster},
    {0x04, "", kIgnoreInTemporaryMaster}, {0x08, "", kIgnoreInTemporaryMaster},
    {0x10, "", kIgnoreInTemporaryMaster}, {0x20, "", kIgnoreInTemporaryMaster},
    {0x40, "", kIgnoreInTemporaryMaster}, {0x80, "", kIgnoreInTemporaryMaster},
};

}  // namespace gnx::variables::status_bytes
