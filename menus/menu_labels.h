// Labels that the online and the offline tree share, stored whole: the blanks
// inside and at the end belong to the text.
#pragma once

#include <string_view>

namespace gnx::menus::labels {

// Trailing blanks pad each language's text and are part of the label; keep them when editing.
inline constexpr std::string_view kMatrixGroups =
    "|en|Matrix group sel.     "
    "|de|Matrixgruppenausw.  ";
// The English text here is shorter than the German one, and both carry their own padding.
inline constexpr std::string_view kDeviceData =
    "|en|Device data   "
    "|de|Gerätedaten         ";
// Each language's text follows its |xx| marker; this label and the ones up to kService give six
// languages.
inline constexpr std::string_view kBasicSetup =
    "|en|basic setup|de|Grundabgleich|fr|Etalonnage base|es|ajustes básicos"
    "|it|Calibrazione base|nl|basisinstelling";
// Abbreviations such as "Sicherheitseinst." are part of the text as stored.
inline constexpr std::string_view kSafetySettings =
    "|en|safety settings|de|Sicherheitseinst.|fr|Réglages sécurité|es|ajustes de fáb."
    "|it|imp. sicurezza|nl|veiligheidsinst.";
inline constexpr std::string_view kLinearisation =
    "|en|linearisation|de|Linearisierung|fr|Linéarisation|es|linearización"
    "|it|Linearizzazione|nl|linearisering";
inline constexpr std::string_view kExtendedCalibration =
    "|en|extended calibr.|de|erweit. Abgleich|fr|Etalonnage étendu|es|calib. extendida"
    "|it|Altre calibr.|nl|uitgebreide kalib";
inline constexpr std::string_view kOutput =
    "|en|output|de|Ausgang|fr|Sortie|es|salida|it|Uscita|nl|uitgang";
inline constexpr std::string_view kDisplay =
    "|en|display|de|Anzeige|fr|Affichage|es|visualizador|it|Indicatore|nl|display";
inline constexpr std::string_view kDiagnostics =
    "|en|diagnostics|de|Diagnose|fr|Diagnostic|es|diagnósticos|it|Param. operativi|nl|diagnose";
// Passed by OfflineMenus as the label of SYSTEM_PARAMETER_OFFLINE.
inline constexpr std::string_view kSystemParameters =
    "|en|system parameters|de|System Parameter|fr|Paramètre système|es|parám sistema"
    "|it|Param. di sistema|nl|systeemparameter";
// The Italian and German texts are the same word as the English one, still each under its own
// marker.
inline constexpr std::string_view kService =
    "|en|service|de|Service|fr|Service|es|servicio|it|Service|nl|service";

// The service pages.
inline constexpr std::string_view kInfo = "|en|info|de|Info|fr|info|es|info|it|info|nl|informatie";
// From here on the service page labels have an English text only.
inline constexpr std::string_view kDistance = "|en|distance";
inline constexpr std::string_view kEnvelope = "|en|envelope";
inline constexpr std::string_view kMapping = "|en|mapping";
inline constexpr std::string_view kEdge = "|en|edge";
inline constexpr std::string_view kFirstEcho = "|en|first echo";
inline constexpr std::string_view kTankBottom = "|en|tank bottom";
inline constexpr std::string_view kModule = "|en|module";
inline constexpr std::string_view kAntennaTable = "|en|antenna table";
// Used by service_lv_9_OFFLINE.
inline constexpr std::string_view kAlgorithm1 = "|en|algorithm 1";
inline constexpr std::string_view kSystem1 = "|en|system 1";
inline constexpr std::string_view kSystem2 = "|en|system 2";
// Used by service_lv_15_OFFLINE, the last entry of the offline service menu.
inline constexpr std::string_view kDebug = "|en|debug";

}  // namespace gnx::menus::labels
