// Help texts of the HART universal and common variables: English, then the
// French, German and Japanese (romanised) sections.
#pragma once

#include <string_view>

namespace gnx::variables::universal_help {

// Each help constant is one string_view joined at compile time from adjacent literals. The English
// text comes first, then sections opened by the markers |fr|, |de| and |kt|, each marker placed
// directly after the previous sentence with no blank. Every section starts with a title followed
// by "- ". A literal that splits a sentence must end in a blank, since the join adds none. Here
// the help of manufacturer_id, whose read-only row offers the single entry 93.
inline constexpr std::string_view kManufacturerIdHelp =
    "Manufacturer Identification Code- References a specific manufacturer, which is "
    "usually a company name, that is responsible for the manufacture of this Field Device."
    "|fr|Code d'identification du fabricant- Désigne un fabricant précis, généralement un "
    "nom de société, responsable de la fabrication de cet instrument de terrain."
    "|de|Herstelleridentifikationscode- Bezeichnet einen bestimmten Hersteller, meist "
    "einen Firmennamen, der für die Herstellung dieses Feldgeräts verantwortlich ist."
    "|kt|me-ka- sikibetu ko-do- kono fwi-rudodebaisu no seizou ni sekininn wo motu tokutei "
    "no me-ka- (tuuzyou ha kaisyamei) wo simesimasu.";

// Help of device_type, whose read-only row offers only entry 74 from kDeviceTypes, so the model
// text is shown rather than chosen.
inline constexpr std::string_view kDeviceTypeHelp =
    "Model- References the type of Field Device, usually an advertised model number, that "
    "is unique to a single manufacturer."
    "|fr|Modèle- Désigne le type d'instrument de terrain, généralement une référence "
    "commerciale, propre à un seul fabricant."
    "|de|Gerätetyp- Bezeichnet den Typ des Feldgeräts, meist eine veröffentlichte "
    "Modellnummer, die innerhalb eines Herstellers eindeutig ist."
    "|kt|moderu- fwi-rudodebaisu no taipu wo simesimasu. tuuzyou ha kouhyou sareta moderu "
    "banngou de, hitotu no me-ka- no naka de yuiitu desu.";

// Help of request_preambles, whose read-only row bounds the value to 2 through 20. Compare
// kResponsePreamblesHelp, whose variable is writable and sets no bounds.
inline constexpr std::string_view kRequestPreamblesHelp =
    "Number of Request Preambles- Number of Preambles required from the Host request by "
    "the Field Device."
    "|fr|Nombre de préambules de requête- Nombre de préambules que l'instrument de terrain "
    "exige dans la requête du maître."
    "|de|Anzahl der Anforderungs-Einleitungszeichen- Anzahl der Einleitungszeichen "
    "(Präambeln), die das Feldgerät in der Anforderung des Hosts benötigt."
    "|kt|rikuesuto puriannburu suu- fwi-rudodebaisu ga hosuto no rikuesuto ni youkyuu suru "
    "puriannburu no kazu desu.";

// Help of universal_revision, a read-only one-byte value capped at 253 with no minimum set in its
// row.
inline constexpr std::string_view kUniversalRevisionHelp =
    "Universal Revision- Revision of the Universal Device Description, that the Field "
    "Device conforms to."
    "|fr|Indice universel- Indice de la description d'instrument universelle à laquelle "
    "l'instrument de terrain est conforme."
    "|de|Universal-Revision- Revision der universellen Gerätebeschreibung, der das "
    "Feldgerät entspricht."
    "|kt|yuniba-saru rebizyonn- fwi-rudodebaisu ga zyunnkyo suru yuniba-saru debaisu "
    "dhisukuripusyonn no rebizyonn desu.";

// Help of transmitter_revision. Its row sets both min and max to 5, so 5 is the only accepted
// revision, although the text calls the value the Field Device Revision.
inline constexpr std::string_view kTransmitterRevisionHelp =
    "Field Device Revision- Revision of the Field Device Specific Device Description, that "
    "the Field Device conforms to."
    "|fr|Indice instrument- Indice de la description spécifique de l'instrument de terrain "
    "à laquelle celui-ci est conforme."
    "|de|Feldgeräte-Revision- Revision der gerätespezifischen Gerätebeschreibung, der das "
    "Feldgerät entspricht."
    "|kt|fwi-rudodebaisu rebizyonn- fwi-rudodebaisu ga zyunnkyo suru fwi-rudodebaisu koyuu "
    "no debaisu dhisukuripusyonn no rebizyonn desu.";

// Help of software_revision, which, unlike the revisions above, is in class kDevice rather than
// kHart and is capped at 253.
inline constexpr std::string_view kSoftwareRevisionHelp =
    "Field Device Software Revision- This revision corresponds to the software or "
    "firmware, that is embedded in the Field Device."
    "|fr|Indice logiciel de l'instrument- Cet indice correspond au logiciel ou au "
    "micrologiciel intégré dans l'instrument de terrain."
    "|de|Software-Revision des Feldgeräts- Diese Revision entspricht der Software bzw. "
    "Firmware, die im Feldgerät eingebettet ist."
    "|kt|fwi-rudodebaisu sohutowhea rebizyonn- fwi-rudodebaisu ni kumikomareta sohutowhea "
    "mataha fa-muwhea no rebizyonn desu.";

// Help of hardware_revision, whose row accepts 0 through 29.
inline constexpr std::string_view kHardwareRevisionHelp =
    "Hardware Revision- Revision that corresponds to the electronics hardware of the Field "
    "Device."
    "|fr|Indice matériel- Indice correspondant au matériel électronique de l'instrument de "
    "terrain."
    "|de|Hardware-Revision- Revision, die der Elektronik-Hardware des Feldgeräts "
    "entspricht."
    "|kt|ha-dowhea rebizyonn- fwi-rudodebaisu no dennsi ha-dowhea ni taiou suru rebizyonn "
    "desu.";

// Help of physical_signaling_code, which offers rows 0, 1 and 2 of the shared
// physical_signaling_codes table. The |kt| section wraps HART in .b. and .e., the same wrapping
// the labels in universal_variables.cpp use.
inline constexpr std::string_view kPhysicalSignalingCodeHelp =
    "Physical Signaling Code- The Physical Signaling Code describes the type of Physical "
    "Layer that has been implemented in the hardware that is responsible for the HART "
    "Communication port."
    "|fr|Code de signalisation physique- Ce code décrit le type de couche physique mise en "
    "œuvre dans le matériel chargé du port de communication HART."
    "|de|Code der physikalischen Signalisierung- Dieser Code beschreibt die Art der "
    "physikalischen Schicht, die in der für die HART-Kommunikationsschnittstelle "
    "zuständigen Hardware realisiert ist."
    "|kt|fwizikaru sigunaru ko-do- .b.HART.e. tuusinn po-to wo tanntou suru ha-dowhea ni "
    "ziltusou sareta buturisou no syurui wo simesimasu.";

// Help of device_id, a three-byte unsigned value. Its row is read-only, which matches the text
// saying the host user cannot change it.
inline constexpr std::string_view kDeviceIdHelp =
    "Field Device Identification- Uniquely identifies the Field Device when combined with "
    "the Manufacturer Identification and Device Type. Therefore, this variable cannot be "
    "modified by the Host user."
    "|fr|Identification de l'instrument de terrain- Combinée au code du fabricant et au "
    "type d'instrument, elle identifie l'instrument de terrain de façon unique. "
    "L'utilisateur du maître ne peut donc pas modifier cette variable."
    "|de|Feldgeräte-Identifikation- Kennzeichnet das Feldgerät zusammen mit der "
    "Herstelleridentifikation und dem Gerätetyp eindeutig. Daher kann diese Variable vom "
    "Benutzer des Hosts nicht geändert werden."
    "|kt|fwi-rudodebaisu sikibetu- me-ka- sikibetu to debaisu taipu to kumiawasete "
    "fwi-rudodebaisu wo yuiitu ni sikibetu simasu. sitagatte, kono hennsuu ha hosuto no "
    "yu-za- ga hennkou suru koto ha dekimasenn.";

// Help of polling_address, the writable address limited to 0 through 15. Its row runs
// address_post_edit_action both after an edit and after a read.
inline constexpr std::string_view kPollingAddressHelp =
    "Polling Address- Address used by the Host to identify a Field Device, and changeable "
    "by the User to control: the Multidrop Mode for Analog Output 1), and the Analog "
    "Output Fixed Mode of Analog Output 1)."
    "|fr|Adresse d'interrogation- Adresse utilisée par le maître pour identifier un "
    "instrument de terrain. L'utilisateur peut la modifier pour commander le mode "
    "multipoint et le mode courant fixe de la sortie analogique 1."
    "|de|Aufrufadresse- Adresse, mit der der Host ein Feldgerät identifiziert. Der "
    "Benutzer kann sie ändern, um den Multidrop-Betrieb und den Festwertbetrieb des "
    "Analogausgangs 1 zu steuern."
    "|kt|po-ringu adoresu- hosuto ga fwi-rudodebaisu wo sikibetu suru tame no adoresu "
    "desu. yu-za- ha kore wo hennkou site, anarogu syuturyoku 1 no marutidoroltupu mo-do "
    "to kotei syuturyoku mo-do wo seigyo dekimasu.";

// Help of tag, an eight-byte packed-ASCII variable with kUntouched access and a
// tag_post_edit_action. Each language here has four sentences, so this is the longest constant.
inline constexpr std::string_view kTagHelp =
    "Tag- Text that is associated with the Field Device installation. This text can be "
    "used by the user in any way. A recommended use is as a unique label to a plant that "
    "correlates to a Field Device label: a plant drawing, or on a Control System. This "
    "variable is also used as a type of data link layer address handle."
    "|fr|Référence- Texte associé à l'installation de l'instrument de terrain. "
    "L'utilisateur peut s'en servir librement. Il est recommandé de l'utiliser comme "
    "repère unique dans l'installation, correspondant au repère de l'instrument sur un "
    "plan d'installation ou dans un système de contrôle-commande. Cette variable sert "
    "aussi d'adresse de la couche liaison de données."
    "|de|Instrumentenkennzeichen- Text, der der Installation des Feldgeräts zugeordnet "
    "ist. Der Benutzer kann diesen Text beliebig verwenden. Empfohlen wird die Verwendung "
    "als eindeutige Kennzeichnung in der Anlage, die der Kennzeichnung des Feldgeräts in "
    "einer Anlagenzeichnung oder im Leitsystem entspricht. Diese Variable dient auch als "
    "eine Art Adresse der Sicherungsschicht."
    "|kt|tagu- fwi-rudodebaisu no seltuti ni kannrenn suru tekisuto desu. yu-za- ha kono "
    "tekisuto wo ziyuu ni siyou dekimasu. suisyou sareru siyou houhou ha, puranto zumenn "
    "ya seigyo sisutemu zyou no fwi-rudodebaisu no ra-beru ni taiou suru, puranto nai de "
    "yuiitu no ra-beru desu. kono hennsuu ha de-ta rinnku sou no adoresu to site mo siyou "
    "saremasu.";

// Help of message, the 32-byte packed-ASCII text with user access. Apart from the title, its
// English text differs from kDescriptorHelp only by the word "specific".
inline constexpr std::string_view kMessageHelp =
    "Message- Text that is associated with the Field Device. This text can be used by the "
    "user in any way. There is no recommended use."
    "|fr|Message- Texte associé à l'instrument de terrain. L'utilisateur peut s'en servir "
    "librement. Aucune utilisation n'est recommandée."
    "|de|Nachricht- Text, der dem Feldgerät zugeordnet ist. Der Benutzer kann diesen Text "
    "beliebig verwenden. Es gibt keine empfohlene Verwendung."
    "|kt|meltuse-zi- fwi-rudodebaisu ni kannrenn suru tekisuto desu. yu-za- ha kono "
    "tekisuto wo ziyuu ni siyou dekimasu. suisyou sareru siyou houhou ha arimasenn.";

// Help of descriptor, the 16-byte packed-ASCII text with user access.
inline constexpr std::string_view kDescriptorHelp =
    "Descriptor- Text that is associated with the Field Device. This text can be used by "
    "the user in any way. There is no specific recommended use."
    "|fr|Descripteur- Texte associé à l'instrument de terrain. L'utilisateur peut s'en "
    "servir librement. Aucune utilisation particulière n'est recommandée."
    "|de|Beschreibung- Text, der dem Feldgerät zugeordnet ist. Der Benutzer kann diesen "
    "Text beliebig verwenden. Es gibt keine bestimmte empfohlene Verwendung."
    "|kt|kizyutu- fwi-rudodebaisu ni kannrenn suru tekisuto desu. yu-za- ha kono tekisuto "
    "wo ziyuu ni siyou dekimasu. tokuni suisyou sareru siyou houhou ha arimasenn.";

// Help of date, a three-byte kDate variable with user access.
inline constexpr std::string_view kDateHelp =
    "Date- Gregorian calendar date that is stored in the Field Device. This date can be "
    "used by the user in any way. There is no specific recommended use."
    "|fr|Date- Date du calendrier grégorien enregistrée dans l'instrument de terrain. "
    "L'utilisateur peut s'en servir librement. Aucune utilisation particulière n'est "
    "recommandée."
    "|de|Datum- Datum nach dem gregorianischen Kalender, das im Feldgerät gespeichert ist. "
    "Der Benutzer kann dieses Datum beliebig verwenden. Es gibt keine bestimmte empfohlene "
    "Verwendung."
    "|kt|hiduke- fwi-rudodebaisu ni kioku sareta guregorioreki no hiduke desu. yu-za- ha "
    "kono hiduke wo ziyuu ni siyou dekimasu. tokuni suisyou sareru siyou houhou ha "
    "arimasenn.";

// Help of write_protect. The text says the user may control the mode, but the row declaring this
// variable is read-only and offers rows 0, 1 and 250 to 253 of write_protect_code.
inline constexpr std::string_view kWriteProtectHelp =
    "Write Protect Mode- Indicates whether variables can be written to the Field Device, "
    "or whether commands that cause actions, to be performed in the Field Device, can or "
    "cannot occur. Depending on the Field Device, this is a mode that is controllable by "
    "the user, either via the Field Device hardware or the HART Protocol."
    "|fr|Mode protection en écriture- Indique si des variables peuvent être écrites dans "
    "l'instrument de terrain et si des commandes déclenchant des actions dans l'instrument "
    "de terrain peuvent être exécutées ou non. Selon l'instrument de terrain, "
    "l'utilisateur peut commander ce mode soit par le matériel de l'instrument, soit par "
    "le protocole HART."
    "|de|Schreibschutz- Zeigt an, ob Variablen in das Feldgerät geschrieben werden können "
    "und ob Kommandos, die Aktionen im Feldgerät auslösen, ausgeführt werden können oder "
    "nicht. Je nach Feldgerät kann der Benutzer diese Betriebsart entweder über die "
    "Hardware des Feldgeräts oder über das HART-Protokoll steuern."
    "|kt|kakikomikinnsi mo-do- fwi-rudodebaisu he hennsuu wo kakikomeru ka dou ka, mata "
    "fwi-rudodebaisu de dousa wo okonau komanndo wo ziltukou dekiru ka dou ka wo "
    "simesimasu. fwi-rudodebaisu ni yotte ha, yu-za- ga kono mo-do wo fwi-rudodebaisu no "
    "ha-dowhea mataha .b.HART.e. purotokoru de seigyo dekimasu.";

// Help of private_label_distributor, which offers the 79 company rows built in kDistributorRows.
// In the |kt| section the title itself ends in "-", so "- " follows after a blank there.
inline constexpr std::string_view kPrivateLabelDistributorHelp =
    "Private Label Distributor- References the company that is responsible for the "
    "distribution of this Field Device to customers."
    "|fr|Distributeur- Désigne la société chargée de la distribution de cet instrument de "
    "terrain auprès des clients."
    "|de|Vertreiber- Bezeichnet die Firma, die für den Vertrieb dieses Feldgeräts an die "
    "Kunden verantwortlich ist."
    "|kt|dhisutoribyu-ta- - kono fwi-rudodebaisu wo kokyaku ni hannbai suru sekininn wo "
    "motu kaisya wo simesimasu.";

// Help of final_assembly_number, a three-byte value shown and edited with the "6u" format and left
// kUntouched.
inline constexpr std::string_view kFinalAssemblyNumberHelp =
    "Final Assembly Number- Number that is used for identification purposes, and is "
    "associated with the overall Field Device."
    "|fr|Numéro d'ensemble final- Numéro servant à l'identification et associé à "
    "l'ensemble de l'instrument de terrain."
    "|de|Werknummer- Nummer, die der Identifikation dient und dem gesamten Feldgerät "
    "zugeordnet ist."
    "|kt|seizoubanngou- sikibetu no tame ni siyou sare, fwi-rudodebaisu zenntai ni "
    "kannrenn suru banngou desu.";

// Help of response_preambles. Unlike request_preambles, this variable is writable and its row
// gives no min or max.
inline constexpr std::string_view kResponsePreamblesHelp =
    "Number of Response Preambles- Number of Preambles to be sent in the response message "
    "from the Field Device to the Host."
    "|fr|Nombre de préambules de réponse- Nombre de préambules que l'instrument de terrain "
    "envoie dans son message de réponse au maître."
    "|de|Anzahl der Antwort-Einleitungszeichen- Anzahl der Einleitungszeichen (Präambeln), "
    "die das Feldgerät in der Antwort an den Host sendet."
    "|kt|resuponnsu puriannburu suu- fwi-rudodebaisu kara hosuto he no outou meltuse-zi de "
    "sousinn suru puriannburu no kazu desu.";

// Help of burst_command_number, whose choices are the values 1, 2 and 3 in kBurstCommands.
inline constexpr std::string_view kBurstCommandNumberHelp =
    "Burst Option- Selects the variable(s) that will be Bursted if Burst Mode is enabled."
    "|fr|Option rafale- Sélectionne la ou les variables émises en rafale lorsque le mode "
    "rafale est activé."
    "|de|Burst-Option- Wählt die Variable(n), die bei eingeschaltetem Burst-Betrieb "
    "gesendet werden."
    "|kt|ba-suto opusyonn- ba-suto mo-do ga yuukou no toki ni ba-suto sousinn suru hennsuu "
    "wo senntaku simasu.";

// Help of burst_mode_select, whose choices in kBurstModes list 1 before 0.
inline constexpr std::string_view kBurstModeSelectHelp =
    "Burst Mode Select- Selects the mode for the Burst Mode functionality. If Burst is "
    "enabled the Field Device will generate HART messages on the Link without individual "
    "requests from the Host."
    "|fr|Sélection du mode rafale- Sélectionne le mode de la fonction rafale. Lorsque la "
    "rafale est activée, l'instrument de terrain émet des messages HART sur la liaison "
    "sans requête individuelle du maître."
    "|de|Burst-Betriebsart- Wählt die Betriebsart der Burst-Funktion. Ist Burst "
    "eingeschaltet, sendet das Feldgerät HART-Telegramme auf der Leitung ohne einzelne "
    "Anforderungen des Hosts."
    "|kt|ba-sutomo-do senntaku- ba-suto kinou no mo-do wo senntaku simasu. ba-suto ga "
    "yuukou no baai, fwi-rudodebaisu ha hosuto kara no kobetu no rikuesuto nasi ni rinnku "
    "zyou ni .b.HART.e. meltuse-zi wo sousinn simasu.";

}  // namespace gnx::variables::universal_help
