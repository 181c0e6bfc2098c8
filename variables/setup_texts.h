// Multilingual texts that several setup and calibration tables share. Each is
// stored whole, one language section per line: English, German, French,
// Spanish, Italian, Dutch.
#pragma once

#include <string_view>

#include "variables/var_steps.h"

namespace gnx::variables::setup {

// Description of value 0 in kNoYes; the English and Spanish sections carry the same word, each
// under its own tag.
inline constexpr std::string_view kNo =
    "|en|no"
    "|de|nein"
    "|fr|non"
    "|es|no"
    "|it|no"
    "|nl|nee";

// Description of value 1 in kNoYes.
inline constexpr std::string_view kYes =
    "|en|yes"
    "|de|ja"
    "|fr|oui"
    "|es|sí"
    "|it|sì"
    "|nl|ja";

// Maps value 0 to kNo and value 1 to kYes; it lists no text for any other value.
inline constexpr Entry kNoYes[] = {{0, kNo}, {1, kYes}};

// Only the text; the value it describes is set by each table that uses it.
inline constexpr std::string_view kStandard =
    "|en|standard"
    "|de|Standard"
    "|fr|standard"
    "|es|estándar"
    "|it|standard"
    "|nl|standaard";

inline constexpr std::string_view kUnknown =
    "|en|unknown"
    "|de|unbekannt"
    "|fr|inconnu"
    "|es|desconocido"
    "|it|sconosciuto"
    "|nl|onbekend";

inline constexpr std::string_view kManual =
    "|en|manual"
    "|de|manuell"
    "|fr|manuel"
    "|es|manual"
    "|it|manuale"
    "|nl|handmatig";

// Shortened with abbreviations in every section (cyl., Zyl., cil.), unlike most texts here.
inline constexpr std::string_view kHorizontalCylinder =
    "|en|horizontal cyl"
    "|de|liegender Zyl."
    "|fr|cyl. horizontal"
    "|es|cil. horizontal"
    "|it|cil. orizzontale"
    "|nl|liggende cil.";

inline constexpr std::string_view kFastChange =
    "|en|fast change"
    "|de|schnelle Änd."
    "|fr|variation rapide"
    "|es|cambio rápido"
    "|it|variaz. rapida"
    "|nl|snelle wijziging";

// Each section keeps the prefix test: with no blank after the colon.
inline constexpr std::string_view kTestNoFilter =
    "|en|test:no filter"
    "|de|Test:kein Filter"
    "|fr|test:sans filtre"
    "|es|test:sin filtro"
    "|it|test:senza filtro"
    "|nl|test:geen filter";

inline constexpr std::string_view kAlarm =
    "|en|alarm"
    "|de|Alarm"
    "|fr|alarme"
    "|es|alarma"
    "|it|allarme"
    "|nl|alarm";

// Text only, like kAlarm; the value each stands for is chosen by the table that uses it.
inline constexpr std::string_view kHold =
    "|en|hold"
    "|de|halten"
    "|fr|maintien"
    "|es|mantener"
    "|it|mantenimento"
    "|nl|vasthouden";

// Label that goes with kDistanceUnitHelp.
inline constexpr std::string_view kDistanceUnitLabel =
    "|en|distance unit"
    "|de|Distanzeinheit"
    "|fr|Unité de distance"
    "|es|unidad de distancia"
    "|it|unità di distanza"
    "|nl|afstandseenheid";

// Each section holds a CR LF pair, so the help text breaks into two lines in every language.
inline constexpr std::string_view kDistanceUnitHelp =
    "|en|unit for calculation\r\nof distance"
    "|de|Einheit zur Berechnung\r\nder Distanz"
    "|fr|unité pour le calcul\r\nde la distance"
    "|es|unidad para el cálculo\r\nde la distancia"
    "|it|unità per il calcolo\r\ndella distanza"
    "|nl|eenheid voor berekening\r\nvan de afstand";

}  // namespace gnx::variables::setup
