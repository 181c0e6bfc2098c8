/*
 * Gives each host message word its text in six languages and builds messages from those texts.
 * Every path starts from RowOf, which finds the word's row in kWords, and ends in Fill, which puts
 * arguments into the numbered placeholders of one language's pattern. Say returns the text in one
 * language. Phrase returns all six in a single string, each text led by "|code|". InEveryLanguage
 * does the same for text a caller computes per language, but returns a single bare text when all
 * six agree. Arguments pass through common::SegmentFor with the language's code before they are
 * filled in, so the same argument can give different text in each language.
 */
#include "refhost/host_words.h"

#include <algorithm>

#include <array>
#include <string_view>
#include <vector>

#include "common/multilingual.h"

namespace gnx::refhost {

namespace {

// The language codes and their order. Index l here is column l of every Row's text, it is the
// order of the segments Phrase and InEveryLanguage write, and index 0 is the language Say falls
// back to. Say matches these strings exactly, so "EN" or "en-US" finds no language.
constexpr std::array<std::string_view, 6> kLanguages = {"en", "de", "fr", "it", "es", "nl"};

// A word with its six patterns. The literal 6 here and in kLanguages must change together:
// InLanguage indexes both arrays with the same index and does not check it against either size. A
// pattern may hold placeholders {1} to {9}. The kWords rows use them for polling addresses,
// counts, names and codes.
struct Row {
  Word word;
  std::array<std::string_view, 6> text;  // in the order of kLanguages
};

// One row a word, its texts in the order of kLanguages.
constexpr Row kWords[] = {
    {Word::kConnected,
     {"connected", "verbunden", "connecté", "connesso", "conectado", "verbonden"}},
    {Word::kNotConnected,
     {"not connected", "nicht verbunden", "non connecté", "non connesso", "no conectado",
      "niet verbonden"}},
    {Word::kNoDevice,
     {"no device answered on polling address {1}", "kein Gerät antwortete auf Abfrageadresse {1}",
      "aucun appareil n'a répondu à l'adresse d'interrogation {1}",
      "nessun dispositivo ha risposto all'indirizzo di polling {1}",
      "ningún equipo respondió en la dirección de sondeo {1}",
      "geen apparaat antwoordde op polling-adres {1}"}},
    {Word::kServerBusy,
     {"the HART-IP server at {1} is busy (all sessions in use)",
      "der HART-IP-Server unter {1} ist ausgelastet (alle Sitzungen belegt)",
      "le serveur HART-IP à {1} est occupé (toutes les sessions sont utilisées)",
      "il server HART-IP a {1} è occupato (tutte le sessioni in uso)",
      "el servidor HART-IP en {1} está ocupado (todas las sesiones en uso)",
      "de HART-IP-server op {1} is bezet (alle sessies in gebruik)"}},
    {Word::kSessionRefused,
     {"the HART-IP server at {1} refused the session (status {2})",
      "der HART-IP-Server unter {1} hat die Sitzung abgelehnt (Status {2})",
      "le serveur HART-IP à {1} a refusé la session (état {2})",
      "il server HART-IP a {1} ha rifiutato la sessione (stato {2})",
      "el servidor HART-IP en {1} rechazó la sesión (estado {2})",
      "de HART-IP-server op {1} heeft de sessie geweigerd (status {2})"}},
    {Word::kPollingAddress,
     {"polling address", "Abfrageadresse", "adresse d'interrogation", "indirizzo di polling",
      "dirección de sondeo", "polling-adres"}},
    {Word::kReadOnly,
     {"read-only", "schreibgeschützt", "lecture seule", "sola lettura", "solo lectura",
      "alleen-lezen"}},
    {Word::kReadOnlyLocked,
     {"read-only: the device is locked", "schreibgeschützt: das Gerät ist verriegelt",
      "lecture seule : l'appareil est verrouillé", "sola lettura: il dispositivo è bloccato",
      "solo lectura: el equipo está bloqueado", "alleen-lezen: het apparaat is vergrendeld"}},
    {Word::kReadOnlyWhg,
     {"read-only: the device is in WHG mode", "schreibgeschützt: das Gerät ist im WHG-Modus",
      "lecture seule : l'appareil est en mode WHG",
      "sola lettura: il dispositivo è in modalità WHG", "solo lectura: el equipo está en modo WHG",
      "alleen-lezen: het apparaat staat in WHG-modus"}},
    {Word::kWritten, {"written", "geschrieben", "écrit", "scritto", "escrito", "geschreven"}},
    {Word::kUnchanged,
     {"unchanged", "unverändert", "inchangé", "invariato", "sin cambios", "ongewijzigd"}},
    {Word::kRefusedByDevice,
     {"refused by the device", "vom Gerät abgelehnt", "refusé par l'appareil",
      "rifiutato dal dispositivo", "rechazado por el equipo", "geweigerd door het apparaat"}},
    {Word::kNoAnswer,
     {"no answer from the device", "keine Antwort vom Gerät", "pas de réponse de l'appareil",
      "nessuna risposta dal dispositivo", "sin respuesta del equipo",
      "geen antwoord van het apparaat"}},
    {Word::kHostOnly,
     {"kept in the host (no command writes it)", "im Host behalten (kein Kommando schreibt es)",
      "conservé dans l'hôte (aucune commande ne l'écrit)",
      "mantenuto nell'host (nessun comando lo scrive)",
      "guardado en el host (ningún comando lo escribe)",
      "in de host bewaard (geen commando schrijft het)"}},
    {Word::kNotWritable,
     {"{1} is {2}; nothing was sent", "{1} ist {2}; nichts wurde gesendet",
      "{1} est en {2} ; rien n'a été envoyé", "{1} è in {2}; nulla è stato inviato",
      "{1} es de {2}; no se envió nada", "{1} is {2}; er is niets verzonden"}},
    {Word::kTableNotAccepted,
     {"table not written: the device did not accept table entry (linearisation: {1})",
      "Tabelle nicht geschrieben: das Gerät hat die Tabelleneingabe nicht angenommen "
      "(Linearisierung: {1})",
      "tableau non écrit : l'appareil n'a pas accepté la saisie du tableau (linéarisation : {1})",
      "tabella non scritta: il dispositivo non ha accettato l'inserimento della tabella "
      "(linearizzazione: {1})",
      "tabla no escrita: el equipo no aceptó la entrada de la tabla (linealización: {1})",
      "tabel niet geschreven: het apparaat heeft de tabelinvoer niet aanvaard (linearisatie: "
      "{1})"}},
    {Word::kTableWritten,
     {"table written and switched on", "Tabelle geschrieben und eingeschaltet",
      "tableau écrit et activé", "tabella scritta e attivata", "tabla escrita y activada",
      "tabel geschreven en ingeschakeld"}},
    {Word::kTableNotTaken,
     {"table not written whole: the device did not take {1} of the transfer's {2} commands",
      "Tabelle nicht vollständig geschrieben: das Gerät hat {1} der {2} Kommandos der "
      "Übertragung nicht angenommen",
      "tableau pas entièrement écrit : l'appareil n'a pas accepté {1} des {2} commandes du "
      "transfert",
      "tabella non scritta completamente: il dispositivo non ha accettato {1} dei {2} comandi del "
      "trasferimento",
      "tabla no escrita por completo: el equipo no aceptó {1} de los {2} comandos de la "
      "transferencia",
      "tabel niet volledig geschreven: het apparaat heeft {1} van de {2} commando's van de "
      "overdracht niet aanvaard"}},
    {Word::kTableRead,
     {"table read", "Tabelle gelesen", "tableau lu", "tabella letta", "tabla leída",
      "tabel gelezen"}},
    {Word::kUploadDone,
     {"upload: {1} values read", "Upload: {1} Werte gelesen", "chargement : {1} valeurs lues",
      "upload: {1} valori letti", "carga: {1} valores leídos", "upload: {1} waarden gelezen"}},
    {Word::kDownloadDone,
     {"download: {1} values written", "Download: {1} Werte geschrieben",
      "téléchargement : {1} valeurs écrites", "download: {1} valori scritti",
      "descarga: {1} valores escritos", "download: {1} waarden geschreven"}},
    {Word::kDownloadRefused,
     {"download refused: {1}", "Download abgelehnt: {1}", "téléchargement refusé : {1}",
      "download rifiutato: {1}", "descarga rechazada: {1}", "download geweigerd: {1}"}},
    {Word::kStopped,
     {"stopped before the end", "vor dem Ende abgebrochen", "arrêté avant la fin",
      "interrotto prima della fine", "detenido antes del final", "voor het einde gestopt"}},
    {Word::kDeviceStatus,
     {"device status", "Gerätestatus", "état de l'appareil", "stato del dispositivo",
      "estado del equipo", "apparaatstatus"}},
    {Word::kCommandsSent,
     {"commands sent: {1}, methods run: {2}", "gesendete Kommandos: {1}, ausgeführte Methoden: {2}",
      "commandes envoyées : {1}, méthodes exécutées : {2}",
      "comandi inviati: {1}, metodi eseguiti: {2}",
      "comandos enviados: {1}, métodos ejecutados: {2}",
      "verzonden commando's: {1}, uitgevoerde methoden: {2}"}},
    {Word::kResponseCode,
     {"response code", "Antwortcode", "code de réponse", "codice di risposta",
      "código de respuesta", "antwoordcode"}},
    {Word::kEditDone,
     {"edit {1}: done", "Bearbeitung {1}: erledigt", "modification {1} : faite",
      "modifica {1}: eseguita", "edición {1}: hecha", "bewerking {1}: gedaan"}},
    {Word::kEditRefused,
     {"edit {1}: not done", "Bearbeitung {1}: nicht erledigt", "modification {1} : non faite",
      "modifica {1}: non eseguita", "edición {1}: no hecha", "bewerking {1}: niet gedaan"}},
    {Word::kValuesWritten,
     {"values written", "geschriebene Werte", "valeurs écrites", "valori scritti",
      "valores escritos", "geschreven waarden"}},
    {Word::kPhaseUpload, {"upload", "Upload", "chargement", "upload", "carga", "upload"}},
    {Word::kPhaseDownload,
     {"download", "Download", "téléchargement", "download", "descarga", "download"}},
    {Word::kPhaseTable, {"table", "Tabelle", "tableau", "tabella", "tabla", "tabel"}},
    {Word::kPhaseConnect,
     {"connect", "Verbinden", "connexion", "connessione", "conexión", "verbinden"}},
    {Word::kPromptAnswer,
     {"[y]es / [a]bort: ", "[j]a / [a]bbrechen: ", "[o]ui / [a]bandonner : ", "[s]ì / [a]nnulla: ",
      "[s]í / [a]bortar: ", "[j]a / [a]fbreken: "}},
    {Word::kDevice, {"device", "Gerät", "appareil", "dispositivo", "equipo", "apparaat"}},
    {Word::kTag, {"tag", "Messstellenname", "repère", "tag", "tag", "tag"}},
    {Word::kMethodAborted,
     {"method {1}: aborted", "Methode {1}: abgebrochen", "méthode {1} : abandonnée",
      "metodo {1}: annullato", "método {1}: abortado", "methode {1}: afgebroken"}},
    {Word::kMethodDone,
     {"method {1}: done", "Methode {1}: erledigt", "méthode {1} : terminée", "metodo {1}: eseguito",
      "método {1}: hecho", "methode {1}: gedaan"}},
    {Word::kCommError,
     {"communication error", "Kommunikationsfehler", "erreur de communication",
      "errore di comunicazione", "error de comunicación", "communicatiefout"}},
    {Word::kNothingHeld,
     {"the host holds no values of the device: upload first (or load a data set)",
      "der Host hat keine Werte des Geräts: zuerst hochladen (oder einen Datensatz laden)",
      "l'hôte ne détient aucune valeur de l'appareil : chargez d'abord (ou ouvrez un jeu de "
      "données)",
      "l'host non ha alcun valore del dispositivo: prima caricare (o aprire un set di dati)",
      "el host no tiene valores del equipo: primero cargue (o abra un conjunto de datos)",
      "de host heeft geen waarden van het apparaat: eerst uploaden (of een dataset laden)"}},
    {Word::kNotRead,
     {"not read", "nicht gelesen", "non lu", "non letto", "no leído", "niet gelezen"}},
    {Word::kNotHeld,
     {"not held by the host: not sent", "nicht im Host vorhanden: nicht gesendet",
      "absent de l'hôte : non envoyé", "non presente nell'host: non inviato",
      "no presente en el host: no enviado", "niet in de host: niet verzonden"}},
    {Word::kNotSent,
     {"not sent", "nicht gesendet", "non envoyé", "non inviato", "no enviado", "niet verzonden"}},
    {Word::kNotSendable,
     {"cannot be sent", "kann nicht gesendet werden", "ne peut pas être envoyé",
      "non può essere inviato", "no se puede enviar", "kan niet verzonden worden"}},
    {Word::kLockRestored,
     {"the device's lock was restored (code {1})",
      "die Verriegelung des Geräts wurde wiederhergestellt (Code {1})",
      "le verrouillage de l'appareil a été rétabli (code {1})",
      "il blocco del dispositivo è stato ripristinato (codice {1})",
      "el bloqueo del equipo se restableció (código {1})",
      "de vergrendeling van het apparaat is hersteld (code {1})"}},
    {Word::kLockNotRestored,
     {"the device's lock could not be restored (code {1}): the device may still be open",
      "die Verriegelung des Geräts konnte nicht wiederhergestellt werden (Code {1}): das Gerät "
      "ist womöglich noch offen",
      "le verrouillage de l'appareil n'a pas pu être rétabli (code {1}) : l'appareil est "
      "peut-être encore ouvert",
      "il blocco del dispositivo non è stato ripristinato (codice {1}): il dispositivo potrebbe "
      "essere ancora aperto",
      "no se pudo restablecer el bloqueo del equipo (código {1}): el equipo puede seguir abierto",
      "de vergrendeling van het apparaat kon niet worden hersteld (code {1}): het apparaat is "
      "mogelijk nog open"}},
    {Word::kInvalidValue,
     {"invalid value from the device", "ungültiger Wert vom Gerät", "valeur invalide de l'appareil",
      "valore non valido dal dispositivo", "valor no válido del equipo",
      "ongeldige waarde van het apparaat"}},
    {Word::kRunName, {"name", "Name", "nom", "nome", "nombre", "naam"}},
    {Word::kRunFound, {"found", "gefunden", "trouvé", "trovato", "encontrado", "gevonden"}},
    {Word::kRunPrompt, {"prompt", "Frage", "question", "domanda", "pregunta", "vraag"}},
    {Word::kRunCalls, {"calls", "Aufrufe", "appels", "chiamate", "llamadas", "aanroepen"}},
    {Word::kRunSaved, {"saved", "gespeichert", "enregistré", "salvato", "guardado", "opgeslagen"}},
    {Word::kRunAbortMethods,
     {"abortMethods", "Abbruchmethoden", "méthodes d'abandon", "metodi di annullamento",
      "métodos de aborto", "afbreekmethoden"}},
    {Word::kRunAborted,
     {"aborted", "abgebrochen", "abandonné", "annullato", "abortado", "afgebroken"}},
    {Word::kNone, {"(none)", "(keine)", "(aucun)", "(nessuno)", "(ninguno)", "(geen)"}},
    {Word::kYes, {"yes", "ja", "oui", "sì", "sí", "ja"}},
    {Word::kAbort, {"abort", "abbrechen", "abandonner", "annulla", "abortar", "afbreken"}},
    {Word::kOffline, {"offline", "offline", "hors ligne", "offline", "sin conexión", "offline"}},
    {Word::kKeptOffline,
     {"kept in the host until a download", "im Host behalten bis zum Download",
      "conservé dans l'hôte jusqu'au téléchargement", "conservato nell'host fino al download",
      "guardado en el host hasta la descarga", "in de host bewaard tot een download"}},
    {Word::kDataSetSaved,
     {"data set saved to {1} ({2} values)", "Datensatz gespeichert in {1} ({2} Werte)",
      "jeu de données enregistré dans {1} ({2} valeurs)", "set di dati salvato in {1} ({2} valori)",
      "conjunto de datos guardado en {1} ({2} valores)",
      "dataset opgeslagen in {1} ({2} waarden)"}},
    {Word::kNoDifferences,
     {"no differences", "keine Unterschiede", "aucune différence", "nessuna differenza",
      "sin diferencias", "geen verschillen"}},
    {Word::kDifferences,
     {"{1} differences", "{1} Unterschiede", "{1} différences", "{1} differenze", "{1} diferencias",
      "{1} verschillen"}},
    {Word::kNotInSet,
     {"(not in the set)", "(nicht im Datensatz)", "(absent du jeu)", "(non presente)",
      "(no está en el conjunto)", "(niet in de set)"}},
    {Word::kReadings,
     {"measured or computed by the device (no download writes them):",
      "vom Gerät gemessen oder berechnet (kein Download schreibt sie):",
      "mesurés ou calculés par l'appareil (aucun téléchargement ne les écrit) :",
      "misurati o calcolati dal dispositivo (nessun download li scrive):",
      "medidos o calculados por el equipo (ninguna descarga los escribe):",
      "gemeten of berekend door het apparaat (geen download schrijft ze):"}},
    {Word::kIdentity,
     {"{1} ({2}), device type {3}, device revision {4}, universal revision {5}",
      "{1} ({2}), Gerätetyp {3}, Geräterevision {4}, Universalrevision {5}",
      "{1} ({2}), type d'appareil {3}, révision d'appareil {4}, révision universelle {5}",
      "{1} ({2}), tipo di dispositivo {3}, revisione del dispositivo {4}, revisione universale {5}",
      "{1} ({2}), tipo de equipo {3}, revisión del equipo {4}, revisión universal {5}",
      "{1} ({2}), apparaattype {3}, apparaatrevisie {4}, universele revisie {5}"}},
    {Word::kWrongDevice,
     {"the device on polling address {1} is {2}, not {3}: nothing was written to it and no "
      "method run",
      "das Gerät auf Abfrageadresse {1} ist {2}, nicht {3}: nichts wurde hineingeschrieben und "
      "keine Methode ausgeführt",
      "l'appareil à l'adresse d'interrogation {1} est {2}, et non {3} : rien n'y a été écrit et "
      "aucune méthode n'a été exécutée",
      "il dispositivo all'indirizzo di polling {1} è {2}, non {3}: non è stato scritto nulla e "
      "nessun metodo è stato eseguito",
      "el equipo en la dirección de sondeo {1} es {2}, no {3}: no se escribió nada en él ni se "
      "ejecutó ningún método",
      "het apparaat op polling-adres {1} is {2}, niet {3}: er is niets naar geschreven en geen "
      "methode uitgevoerd"}},
    {Word::kCarriedNotRead,
     {"not sent: {1} goes to the device with it and could not be read from the device first",
      "nicht gesendet: {1} geht mit zum Gerät und konnte vorher nicht vom Gerät gelesen werden",
      "non envoyé : {1} part avec lui vers l'appareil et n'a pas pu être lu de l'appareil avant",
      "non inviato: {1} va al dispositivo insieme e non è stato possibile leggerlo prima dal "
      "dispositivo",
      "no enviado: {1} va al equipo con él y no se pudo leer antes del equipo",
      "niet verzonden: {1} gaat mee naar het apparaat en kon niet eerst van het apparaat worden "
      "gelezen"}},
    {Word::kDeviceKeeps,
     {"the device keeps {1}", "das Gerät behält {1}", "l'appareil garde {1}",
      "il dispositivo mantiene {1}", "el equipo conserva {1}", "het apparaat houdt {1}"}},
    {Word::kNotCurrent,
     {"not current: no answer from the device since it was read",
      "nicht aktuell: keine Antwort vom Gerät seit dem Lesen",
      "pas à jour : pas de réponse de l'appareil depuis la lecture",
      "non aggiornato: nessuna risposta dal dispositivo dalla lettura",
      "no actual: sin respuesta del equipo desde la lectura",
      "niet actueel: geen antwoord van het apparaat sinds het lezen"}},
    {Word::kLoadedFromSet,
     {"from the data set", "aus dem Datensatz", "du jeu de données", "dal set di dati",
      "del conjunto de datos", "uit de dataset"}},
    {Word::kGivenByUser,
     {"given by the user", "vom Benutzer vorgegeben", "donné par l'utilisateur", "dato dall'utente",
      "dado por el usuario", "door de gebruiker opgegeven"}},
    {Word::kChangedSinceShown,
     {"changed since it was shown", "seit der Anzeige geändert", "modifié depuis l'affichage",
      "modificato dopo la visualizzazione", "modificado desde que se mostró",
      "gewijzigd sinds het getoond werd"}},
    {Word::kDescriptionAction,
     {"an action of the description", "eine Aktion der Beschreibung",
      "une action de la description", "un'azione della descrizione", "una acción de la descripción",
      "een actie van de beschrijving"}},
    {Word::kSwitchesToTable,
     {"table linearisation will be switched on", "Tabellenlinearisierung wird eingeschaltet",
      "la linéarisation par tableau sera activée", "la linearizzazione a tabella sarà attivata",
      "se activará la linealización por tabla", "tabellinearisatie wordt ingeschakeld"}},
    {Word::kTableNotRising,
     {"the table is not monotonic: point {1} does not rise above point {2}",
      "die Tabelle ist nicht monoton: Punkt {1} liegt nicht über Punkt {2}",
      "le tableau n'est pas monotone : le point {1} ne dépasse pas le point {2}",
      "la tabella non è monotona: il punto {1} non supera il punto {2}",
      "la tabla no es monótona: el punto {1} no supera al punto {2}",
      "de tabel is niet monotoon: punt {1} ligt niet boven punt {2}"}},
};

// Finds the row by a linear scan in table order, so when a word has two rows, the first one wins.
// The scan runs on every Say or Phrase call and costs at most one pass over the table. A word
// without a row does not fail: it gets the first row, so the message reads as kConnected's text
// with any arguments dropped, because that row has no placeholders.
const Row& RowOf(Word word) {
  for (const auto& row : kWords) {
    if (row.word == word) return row;
  }
  return kWords[0];  // every word has its row (tested)
}

// Copies the pattern and replaces each {d} (d from 1 to 9) with args[d-1]. For example, "edit {1}:
// done" with args {"Span"} gives "edit Span: done". Placeholders may appear in any order and more
// than once, as in kTableNotTaken's "{1} of the transfer's {2}". Anything that is not exactly
// brace, digit, brace is copied as it stands, so "{10}", "{0}" and "{x}" stay literal text.
std::string Fill(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The i + 2 < size test keeps the closing-brace read in range. A pattern that ends in "{1" is
    // copied character by character, not treated as a placeholder.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      // Turns the digit into a zero-based index: '1' becomes 0 and '9' becomes 8.
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A placeholder with no argument produces nothing. For example, kIdentity's "{5}" with only
      // four arguments disappears, leaving "universal revision " with a trailing space. Arguments
      // the pattern never names are ignored.
      if (n < args.size()) out += args[n];
      // Skips the digit and the closing brace together with the loop's own ++i, so scanning starts
      // again after the '}'. This is why a digit right after a placeholder, as in "{1}2", is kept
      // as text.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Fills the pattern of column `language` of the row. Each argument is replaced first by what
// common::SegmentFor gives for that language's code, so one argument list serves every language.
// `language` must be below kLanguages.size(): nothing here checks it. Its callers pass either the
// index of a loop over kLanguages or the index 0.
std::string InLanguage(const Row& row, std::size_t language,
                       std::initializer_list<std::string> args) {
  std::vector<std::string> shown;
  for (const auto& a : args) shown.push_back(common::SegmentFor(a, kLanguages[language]));
  return Fill(row.text[language], shown);
}

}  // namespace

// Builds one string that holds the message in all six languages in kLanguages order: "|en|", the
// English text, "|de|", the German text, and so on. For example, Phrase(kWritten) starts
// "|en|written|de|geschrieben|fr|écrit". The six segments are always written, even when texts
// match, as for kOffline or kPhaseUpload. The arguments are converted once for each language, so
// each segment gets its own language's part of every argument.
std::string Phrase(Word word, std::initializer_list<std::string> args) {
  const auto& row = RowOf(word);
  std::string out;
  // Runs once for each language, so the result always has six segments and twelve '|' characters
  // plus whatever the texts themselves contain.
  for (std::size_t l = 0; l < kLanguages.size(); ++l) {
    out.append("|").append(kLanguages[l]).append("|").append(InLanguage(row, l, args));
  }
  return out;
}

// Calls `say` once for each language code, in kLanguages order, and gathers the six results. When
// all six are equal, the one text is returned bare, with no "|code|" markers. For example, a
// number that reads "42" in every language comes back as "42". When any of them differs, the
// result has the same layout Phrase gives. Six empty strings count as equal and give an empty
// result. `say` must accept each of the six codes.
std::string InEveryLanguage(const std::function<std::string(const std::string&)>& say) {
  std::vector<std::string> texts;
  for (const auto language : kLanguages) texts.push_back(say(std::string(language)));
  // texts always holds six entries here, so texts[0] exists. Every text is compared with the first
  // one, so even a single difference in any language keeps all six segments.
  if (std::all_of(texts.begin(), texts.end(), [&](const auto& t) { return t == texts[0]; })) {
    return texts[0];
  }
  std::string out;
  // The same layout as Phrase, so callers can treat the output of both functions the same way.
  for (std::size_t l = 0; l < kLanguages.size(); ++l) {
    out.append("|").append(kLanguages[l]).append("|").append(texts[l]);
  }
  return out;
}

// Gives the word's text in the one language whose code equals `language`, with the arguments
// converted for that language. For example, Say(kEditDone, "de", {"Span"}) gives "Bearbeitung
// Span: erledigt", provided that common::SegmentFor gives "Span" back unchanged for "de". The code
// comparison is exact and case-sensitive.
std::string Say(Word word, const std::string& language, std::initializer_list<std::string> args) {
  const auto& row = RowOf(word);
  for (std::size_t l = 0; l < kLanguages.size(); ++l) {
    if (kLanguages[l] == language) return InLanguage(row, l, args);
  }
  // A language code that matches none of the six, an empty one included, gets the first language's
  // text. The arguments are converted for that first language too, not for the code that was asked
  // for.
  return InLanguage(row, 0, args);
}

}  // namespace gnx::refhost
