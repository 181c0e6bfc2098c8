// The local display.
#include "variables/service_rows.h"

namespace gnx::variables::service {

namespace {

// The value list given to OneOf with parFormatDisplay_ft for the decimals and separator rows. It
// holds only 0, the decimal entry of kDisplayFormats; the ft-in-1/16'' entry 1 is not in it.
constexpr double kIs0[] = {0};

// Each language is offered under its own name, the same in every section.
constexpr Entry kLanguages[] = {
    {0, "|en|English|de|English|fr|English|es|English|it|English|nl|English"},
    {1, "|en|Deutsch|de|Deutsch|fr|Deutsch|es|Deutsch|it|Deutsch|nl|Deutsch"},
    {2, "|en|Français|de|Français|fr|Français|es|Français|it|Français|nl|Français"},
    {3, "|en|Español|de|Español|fr|Español|es|Español|it|Español|nl|Español"},
    {4, "|en|Italiano|de|Italiano|fr|Italiano|es|Italiano|it|Italiano|nl|Italiano"},
    {5, "|en|Nederlands|de|Nederlands|fr|Nederlands|es|Nederlands|it|Nederlands|nl|Nederlands"},
    {6, "|en|Japanese|de|Japanese|fr|Japanese|es|Japanese|it|Japanese|nl|Japanese"},
};

// Entry 1 keeps the same text in every section, since a feet-inch-sixteenths format reads alike in
// each language.
constexpr Entry kDisplayFormats[] = {
    {0, "|en|decimal|de|dezimal|fr|décimal|es|decimal|it|decimale|nl|decimaal"},
    {1,
     "|en|ft-in-1/16''|de|ft-in-1/16''|fr|ft-in-1/16''|es|ft-in-1/16''|it|ft-in-1/16''"
     "|nl|ft-in-1/16''"},
};

// Each value equals the count of digits after the separator: for example, 2 is shown as x.xx and 3
// as x.xxx.
constexpr Entry kDecimals[] = {
    {0, "|en|x|de|x|fr|x|es|x|it|x|nl|x"},
    {1, "|en|x.x|de|x.x|fr|x.x|es|x.x|it|x.x|nl|x.x"},
    {2, "|en|x.xx|de|x.xx|fr|x.xx|es|x.xx|it|x.xx|nl|x.xx"},
    {3, "|en|x.xxx|de|x.xxx|fr|x.xxx|es|x.xxx|it|x.xxx|nl|x.xxx"},
};

// The shown separator itself is the text: value 0 gives a point and 1 gives a comma, in every
// language.
constexpr Entry kSeparators[] = {
    {0, "|en|.|de|.|fr|.|es|.|it|.|nl|."},
    {1, "|en|,|de|,|fr|,|es|,|it|,|nl|,"},
};

// parLanguage is the one plain kReadWrite operator row here; the other rows need the user or a
// service code. parBackToHome allows 3 to 9999 seconds, and its display format 4i is just wide
// enough for the largest value, 9999, in four digits.
constexpr VarRow kDisplayParamsRows[] = {
    {.name = "parLanguage",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kReadWrite,
     .label = "|en|language|de|Sprache|fr|langue|es|idioma|it|lingua|nl|taal",
     .entries = kLanguages},
    {.name = "parBackToHome",
     .type = tc::kInteger,
     .size = 2,
     .display = "4i",
     .classes = Bits({8}),
     .access = Access::kUser,
     .unit = kSecondsTagged,
     .min = Num(3),
     .max = Num(9999),
     .label = "|en|back to home|de|Rücksprungzeit|fr|retour accueil|es|volver a inicio"
              "|it|ritorno a home|nl|terug naar start"},
    {.name = "parFormatDisplay_ft",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .label = "|en|format display|de|Anzeigeformat|fr|format d'affichage|es|formato de pantalla"
              "|it|formato display|nl|weergaveformaat",
     .entries = kDisplayFormats},
    {.name = "parNoOfDecimals",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parFormatDisplay_ft", kIs0),
     .label = "|en|no.of decimals|de|Nachkommastellen|fr|nb. de décimales|es|nº de decimales"
              "|it|n. di decimali|nl|aantal decimalen",
     .entries = kDecimals},
    {.name = "parSeparationCharacter",
     .type = tc::kEnumerated,
     .size = 1,
     .classes = Bits({8}),
     .access = Access::kUser,
     .valid = OneOf("parFormatDisplay_ft", kIs0),
     .label = "|en|sep. character|de|Trennzeichen|fr|séparateur|es|separador|it|separatore"
              "|nl|scheidingsteken",
     .entries = kSeparators},
    // Never valid, so the host never offers it.
    {.name = "parDisplayHidden",
     .type = tc::kInteger,
     .size = 1,
     .display = "%G",
     .classes = Bits({12}),
     .access = Access::kReadWrite,
     .valid = {.kind = Rule::Kind::kNever},
     .label = "|en|LOCAL|de|LOCAL|fr|LOCAL|es|LOCAL|it|LOCAL|nl|LOCAL"},
};

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid after the call returns and
// the rows are read in table order.
std::span<const VarRow> DisplayParams() { return kDisplayParamsRows; }

}  // namespace gnx::variables::service
