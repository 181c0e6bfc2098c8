// The diagnostic codes of the present and the previous error, as the display
// shows them: each language section (|en|, |de|, |fr|, |it|) is the display
// lines joined by a blank and a line break, the first line being the code, and
// every text ends in two blanks. Code 0 (no error) shows empty lines.
#pragma once

#include "variables/var_steps.h"

namespace gnx::variables::error_texts {

// Both parActualError and parLastError (2-byte enumerated rows) point at this one array, so a code
// added or reworded here changes both. The key matches the first display line: 101 shows as A101,
// 271 as W271 and 641 as E641, the letter differing by code. Keys rise strictly from 0 to 681.
// Each text is a run of adjacent string literals that the compiler joins into one, so the two
// trailing blanks end up as part of the last section, the |it| one.
inline constexpr Entry kErrors[] = {
    {0,
     "|en| \r\n \r\n \r\n"
     "|de| \r\n \r\n \r\n"
     "|fr| \r\n \r\n \r\n"
     "|it| \r\n \r\n \r\n"
     "  "},
    {101,
     "|en|A101 \r\nchecksum error \r\ngeneral reset & new \r\ncalibr.required"
     "|de|A101 \r\nPrüfsummenfehler \r\nTotalreset & Neu- \r\nabgl. erfordert"
     "|fr|A101 \r\nerreur somme test \r\nreset général \r\nnouvel étalonn."
     "|it|A101 \r\nerrore check sum \r\nripristino totale \r\nnuova calibraz."
     "  "},
    {102,
     "|en|A102 \r\nchecksum error \r\ngeneral reset & new \r\ncalibr.required"
     "|de|A102 \r\nPrüfsummenfehler \r\nTotalreset & Neu- \r\nabgl. erfordert"
     "|fr|A102 \r\nerreur somme test \r\nreset général \r\nnouvel étalonn."
     "|it|A102 \r\nerrore check sum \r\nripristino totale \r\nnuova calibraz."
     "  "},
    {103,
     "|en|W103 \r\ninitialising - \r\nplease wait \r\n"
     "|de|W103 \r\nInitialisierung - \r\nbitte warten \r\n"
     "|fr|W103 \r\ninitialisation \r\nen cours-attendre \r\n"
     "|it|W103 \r\ninizializzazione \r\nin corso-attendere \r\n"
     "  "},
    {106,
     "|en|A106 \r\ndownloading \r\nplease wait \r\n"
     "|de|A106 \r\nDownload läuft - \r\nbitte warten \r\n"
     "|fr|A106 \r\ndownload \r\nen cours-attendre \r\n"
     "|it|A106 \r\ndownload \r\nin corso-attendere \r\n"
     "  "},
    {110,
     "|en|A110 \r\nchecksum error \r\ngeneral reset & new \r\ncalibr.required"
     "|de|A110 \r\nPrüfsummenfehler \r\nTotalreset & Neu- \r\nabgl. erfordert"
     "|fr|A110 \r\nerreur somme test \r\nreset général \r\nnouvel étalonn."
     "|it|A110 \r\nerrore di check sum \r\nriprist. totale \r\nnuova calibr."
     "  "},
    {111,
     "|en|A111 \r\nelectronics defect \r\n \r\n"
     "|de|A111 \r\nElektronik defekt \r\n \r\n"
     "|fr|A111 \r\ndéfaut électronique \r\n \r\n"
     "|it|A111 \r\nGuasto elettron. \r\n \r\n"
     "  "},
    {113,
     "|en|A113 \r\nelectronics defect \r\n \r\n"
     "|de|A113 \r\nElektronik defekt \r\n \r\n"
     "|fr|A113 \r\ndéfaut électronique \r\n \r\n"
     "|it|A113 \r\nGuasto elettron. \r\n \r\n"
     "  "},
    {114,
     "|en|A114 \r\nelectronics defect \r\n \r\n"
     "|de|A114 \r\nElektronik defekt \r\n \r\n"
     "|fr|A114 \r\ndéfaut électronique \r\n \r\n"
     "|it|A114 \r\nGuasto elettron. \r\n \r\n"
     "  "},
    {115,
     "|en|A115 \r\nfault power supply \r\n \r\n"
     "|de|A115 \r\nFehler Energievers. \r\n \r\n"
     "|fr|A115 \r\ndéfaut alimentation \r\n \r\n"
     "|it|A115 \r\nerrore alimentazione \r\n \r\n"
     "  "},
    {116,
     "|en|A116 \r\ndownload error \r\nrepeat download \r\n"
     "|de|A116 \r\nDownloadfehler \r\nDownload wiederholen \r\n"
     "|fr|A116 \r\nerreur download \r\nrépéter download \r\n"
     "|it|A116 \r\nErrore download \r\nripetere download \r\n"
     "  "},
    {121,
     "|en|A121 \r\nelectronics defect \r\n \r\n"
     "|de|A121 \r\nElektronik defekt \r\n \r\n"
     "|fr|A121 \r\ndéfaut électronique \r\n \r\n"
     "|it|A121 \r\nGuasto elettron. \r\n \r\n"
     "  "},
    {152,
     "|en|A152 \r\nchecksum error \r\ngeneral reset & new \r\ncalibr.required"
     "|de|A152 \r\nPrüfsummenfehler \r\nTotalreset & Neu- \r\nabgl. erfordert"
     "|fr|A152 \r\nerreur somme test \r\nreset général \r\nnouvel étalonn."
     "|it|A152 \r\nerrore check sum \r\nripristino totale \r\nnuova calibraz."
     "  "},
    {153,
     "|en|W153 \r\ninitialising - \r\nplease wait \r\n"
     "|de|W153 \r\nInitialisierung - \r\nbitte warten \r\n"
     "|fr|W153 \r\ninitialisation \r\nen cours-attendre \r\n"
     "|it|W153 \r\ninizializzazione \r\nin corso-attendere \r\n"
     "  "},
    {155,
     "|en|A155 \r\nelectronics defect \r\n \r\n"
     "|de|A155 \r\nElektronik defekt \r\n \r\n"
     "|fr|A155 \r\ndéfaut électronique \r\n \r\n"
     "|it|A155 \r\nGuasto elettron. \r\n \r\n"
     "  "},
    {160,
     "|en|A160 \r\nchecksum error \r\ngeneral reset & new \r\ncalibr.required"
     "|de|A160 \r\nPrüfsummenfehler \r\nTotalreset & Neu- \r\nabgl. erfordert"
     "|fr|A160 \r\nerreur somme test \r\nreset général \r\nnouvel étalonn."
     "|it|A160 \r\nerrore check sum \r\nripristino totale \r\nnuova calibraz."
     "  "},
    {164,
     "|en|A164 \r\nelectronics defect \r\n \r\n"
     "|de|A164 \r\nElektronik defekt \r\n \r\n"
     "|fr|A164 \r\ndéfaut électronique \r\n \r\n"
     "|it|A164 \r\nGuasto elettron. \r\n \r\n"
     "  "},
    {171,
     "|en|A171 \r\nelectronics defect \r\n \r\n"
     "|de|A171 \r\nElektronik defekt \r\n \r\n"
     "|fr|A171 \r\ndéfaut électronique \r\n \r\n"
     "|it|A171 \r\nGuasto elettron. \r\n \r\n"
     "  "},
    {231,
     "|en|A231 \r\nsensor 1 defect \r\ncheck connection \r\n"
     "|de|A231 \r\nSensor 1 defekt \r\nPrüfe Verbindung \r\n"
     "|fr|A231 \r\ndéfaut sonde 1 \r\nvérifier connexion \r\n"
     "|it|A231 \r\nSens.1 guasto \r\ncontroll. conness. \r\n"
     "  "},
    {270,
     "|en|A270 \r\ncustody switch undef \r\ncheck position \r\n"
     "|de|A270 \r\nSchalter undefiniert \r\nüberprüfe Position \r\n"
     "|fr|A270 \r\ncommutateur indéfini \r\nvérifier position \r\n"
     "|it|A270 \r\nInterr. non def. \r\ncontr. posizione \r\n"
     "  "},
    {271,
     "|en|W271 \r\nreduced accuracy \r\ncheck installation \r\n"
     "|de|W271 \r\nreduz. Genauigkeit \r\nInstallation prüfen \r\n"
     "|fr|W271 \r\nprécision réduit \r\nvérifier installat. \r\n"
     "|it|W271 \r\nprecis. ridotto \r\ncontroll. Installaz. \r\n"
     "  "},
    {272,
     "|en|A272 \r\nelectronics defect \r\namplifier \r\n"
     "|de|A272 \r\nElektronik defekt \r\nVerstärker \r\n"
     "|fr|A272 \r\ndéfaut électron. \r\namplificateur \r\n"
     "|it|A272 \r\nguasto elettron. \r\namplificatore \r\n"
     "  "},
    {273,
     "|en|W273 \r\nreduced accuracy \r\n \r\n"
     "|de|W273 \r\nreduz. Genauigkeit \r\n \r\n"
     "|fr|W273 \r\nprécision réduit \r\n \r\n"
     "|it|W273 \r\nprecis. ridotto \r\n \r\n"
     "  "},
    {274,
     "|en|W274 \r\nreduced accuracy \r\ncheck pipe diameter \r\n"
     "|de|W274 \r\nreduz. Genauigkeit \r\nPrüfe Rohr- \r\ndurchmesser"
     "|fr|W274 \r\nprécision réduit \r\nvér. diamètre \r\ndu tube"
     "|it|W274 \r\nprecis. ridotto \r\ncontroll. diametro \r\ndel tubo guida"
     "  "},
    {275,
     "|en|W275 \r\nelectronics defect \r\nfactory settings \r\n"
     "|de|W275 \r\nElektronik defekt \r\nWerksabgleich \r\n"
     "|fr|W275 \r\ndéfaut électron. \r\ncalibration usine \r\n"
     "|it|W275 \r\ndéfaut électron. \r\ncalibrazione \r\ndi fabbrica"
     "  "},
    {511,
     "|en|W511 \r\nno factory calibration ch1 \r\n"
     "|de|W511 \r\nkein Werksabgl. \r\nvorhanden K1 \r\n"
     "|fr|W511 \r\npas de réglage usine \r\ndisponible voie 1 \r\n"
     "|it|W511 \r\nassenza calibr. di \r\nfabbrica C1 \r\n"
     "  "},
    {512,
     "|en|W512 \r\nrecording of mapping \r\nplease wait \r\n"
     "|de|W512 \r\nAufnahme \r\nAusblendung - warten \r\n"
     "|fr|W512 \r\nsuppressionen cours \r\nattendre \r\n"
     "|it|W512 \r\nregistr. mappatura \r\nin corso-attendere \r\n"
     "  "},
    {601,
     "|en|W601 \r\nlinearisation ch1 \r\ncurve not monotone \r\n"
     "|de|W601 \r\nLinearisierung K1 \r\nKurve nicht monoton \r\n"
     "|fr|W601 \r\nlinéarisation voie 1 \r\ncourbe non monotone \r\n"
     "|it|W601 \r\nLinearizzazione C1 \r\ncurva non monotona \r\n"
     "  "},
    {611,
     "|en|W611 \r\nless than 2 linearisation points \r\nfor channel 1"
     "|de|W611 \r\nLinearisierungspkt. \r\nAnzahl <2 (K1) \r\n"
     "|fr|W611 \r\nlinéarisation voie 1 \r\nmoins de 2 points \r\n"
     "|it|W611 \r\nN° punti linearizz. \r\nminori di 2 (C1) \r\n"
     "  "},
    {621,
     "|en|W621 \r\nsimulation ch. 1 \r\non \r\n"
     "|de|W621 \r\nSimulation K1 \r\neingeschaltet \r\n"
     "|fr|W621 \r\nsimulation voie 1 \r\nactive \r\n"
     "|it|W621 \r\nSimulazione C1 \r\nattiva \r\n"
     "  "},
    {641,
     "|en|E641 \r\nno usable echo \r\nchannel 1 \r\ncheck calibr."
     "|de|E641 \r\nkein auswertbares \r\nEcho K1 \r\nAbgleich prüfen"
     "|fr|E641 \r\npas d'écho évaluable \r\nen voie 1 \r\nvérifier calib."
     "|it|E641 \r\nmancanza eco per \r\nelabor. C1 \r\ncontroll. cali."
     "  "},
    {643,
     "|en|E643 \r\nno usable echo \r\nchannel 1 \r\ncheck calibr."
     "|de|E643 \r\nkein auswertbares \r\nEcho K1 \r\nAbgleich prüfen"
     "|fr|E643 \r\npas d'écho évaluable \r\nen voie 1 \r\nvérifier calib."
     "|it|E643 \r\nmancanza eco per \r\nelabor. C1 \r\ncontroll. cali."
     "  "},
    {651,
     "|en|E651 \r\nlevel in safety \r\ndistance - risk \r\nof overspill"
     "|de|E651 \r\nSicherheitsabst. \r\nerreicht \r\nÜberfüllgefahr"
     "|fr|E651 \r\ndistance de sécurité \r\natteinte \r\ndanger débord."
     "|it|E651 \r\nRaggiunta distanza \r\ndi sicurezza \r\nPericolo tracim"
     "  "},
    {671,
     "|en|A671 \r\nlinearisation ch1 \r\nnot complete, \r\nnot usable"
     "|de|A671 \r\nLinearisation Ch1 \r\nnicht vollständig, \r\nunbrauchbar"
     "|fr|A671 \r\nlinéaristion voie \r\nincomplète, \r\ninutilisable"
     "|it|A671 \r\nlinearizzaz. C1 \r\nnon completa, \r\nnon utilizzabile"
     "  "},
    {681,
     "|en|W681 \r\ncurrent ch1 out \r\nof range \r\n"
     "|de|W681 \r\nStrom Ch1 ausserhalb \r\ndes Messbereichs \r\n"
     "|fr|W681 \r\ncourant voie \r\nhors gamme \r\n"
     "|it|W681 \r\nusc. corr. C1 \r\nfuori range \r\n"
     "  "},
};

}  // namespace gnx::variables::error_texts
