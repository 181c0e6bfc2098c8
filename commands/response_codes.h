// The response codes the commands list, with their types and texts. The same
// value may carry a different type or text in different commands.
#pragma once

#include "commands/command_table.h"

namespace gnx::commands::rc {

// Each entry is {value, type, text}. A text holds the default wording, followed by '|'-separated
// pairs of a language tag and its wording, here fr, de and kt.
inline constexpr ResponseEntry kNoError{0, 0,
                                        "No specific error|fr|Pas d'erreur spécifique|de|Kein "
                                        "spez.Fehler|kt|tokuteino era-ha arimasenn"};
inline constexpr ResponseEntry kInvalidSelection{
    2, 3, "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu"};
inline constexpr ResponseEntry kTooHigh{
    3, 3, "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu"};
inline constexpr ResponseEntry kTooLow{
    4, 3, "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu"};
// Shares type 6 with kDeviceSpecificError, which has value 6.
inline constexpr ResponseEntry kTooFewDataBytes{
    5, 6,
    "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes "
    "empfang|kt|tadasiku tuusinnsaremasenndesita"};
inline constexpr ResponseEntry kDeviceSpecificError{
    6, 6,
    "Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez.Fehler|kt|"
    "fwi-rudodebaisu era-"};
inline constexpr ResponseEntry kWriteProtected{
    7, 4,
    "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|"
    "kakikomikinnsi mo-do"};
// Value 8 is shared by four entries that differ in type or text, and each command lists only the
// one that applies: read_pv lists kUpdateFail, while read_additional_transmitter_status lists
// kUpdateInProgress.
inline constexpr ResponseEntry kUpdateFail{
    8, 2,
    "Update fail|fr|La mise à jour a échoué|de|Fehlerbehebung|kt|altupude-toni siltupaisimasita"};
inline constexpr ResponseEntry kUpdateInProgress{
    8, 2,
    "Update In progress|fr|Mise à jour en cours|de|Aktualis.in Arbeit|kt|altupude-to "
    "ziltukoutyuudesu"};
// Has type 1, where kSetToNearestEnglish has type 2. write_pv_damping_value lists this one, and
// write_index_parameter lists the other.
inline constexpr ResponseEntry kSetToNearest{
    8, 1,
    "Set to nearest possible value|fr|Prend la plus proche val possible|de|Auf nächstmögl.Wert "
    "gesetzt|kt|tikai ataini seltutosimasu"};
// Has no translations, like kInvalidValueSelection. Only write_index_parameter lists these two.
inline constexpr ResponseEntry kSetToNearestEnglish{8, 2, "Set to nearest possible value"};
inline constexpr ResponseEntry kInvalidValueSelection{9, 3, "Invalid value selection"};
inline constexpr ResponseEntry kMultidrop{
    11, 4,
    "In multidrop mode|fr|En mode multipoint|de|Multikommunikat.|kt|marutidoroltupu mo-doni "
    "naltuteimasu"};
// The highest value any command lists, so it comes last in every response code list that contains
// it.
inline constexpr ResponseEntry kAccessRestricted{
    16, 4, "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"};

}  // namespace gnx::commands::rc
