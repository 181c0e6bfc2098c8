// Engineering unit codes (units_code): each unit as its symbol, with its long
// name as the help text. The rows are grouped by physical quantity; the host
// shows them in this order, so temperature comes first and the reserved codes
// last.
#include "variables/tables/table_rows.h"

namespace gnx::variables::tables {

namespace {

// Each label is the unit's symbol with no language tags, so it reads the same in every language,
// while the help spells the name out in English, French and German. The rows follow groups of
// physical quantity, not code order. Temperature codes 32 to 35 come before pressure code 1, and
// pressure codes 237 to 239 sit ahead of flow code 15, so anything that searches this array by
// code must scan it rather than bisect it. Codes with no row, such as 145 to 149, get none of
// these texts. The shared reserved rows 250 to 253 close the table.
constexpr Entry kUnitsCode[] = {
    // Temperature
    {32, "degC", "Degrees Celsius|fr|Degrés Celsius|de|Grad Celsius"},
    {33, "degF", "Degrees Fahrenheit|fr|Degrés Fahrenheit|de|Grad Fahrenheit"},
    {34, "degR", "Degrees Rankine|fr|Degrés Rankine|de|Grad Rankine"},
    {35, "Kelvin", "Kelvin|fr|Kelvin|de|Kelvin"},

    // Pressure
    {1, "inH2O",
     "Inches of water at 68 degrees Fahrenheit"
     "|fr|Pouces d'eau à 68 degrés Fahrenheit"
     "|de|Zoll Wassersäule bei 68 Grad Fahrenheit"},
    {2, "inHg",
     "Inches of mercury at 0 degrees Celsius"
     "|fr|Pouces de mercure à 0 degré Celsius"
     "|de|Zoll Quecksilbersäule bei 0 Grad Celsius"},
    {3, "ftH2O",
     "Feet of water at 68 degrees Fahrenheit"
     "|fr|Pieds d'eau à 68 degrés Fahrenheit"
     "|de|Fuß Wassersäule bei 68 Grad Fahrenheit"},
    {4, "mmH2O",
     "Millimeters of water at 68 degrees Fahrenheit"
     "|fr|Millimètres d'eau à 68 degrés Fahrenheit"
     "|de|Millimeter Wassersäule bei 68 Grad Fahrenheit"},
    {5, "mmHg",
     "Millimeters of mercury at 0 degrees Celsius"
     "|fr|Millimètres de mercure à 0 degré Celsius"
     "|de|Millimeter Quecksilbersäule bei 0 Grad Celsius"},
    {6, "psi", "Pounds per square inch|fr|Livres par pouce carré|de|Pfund pro Quadratzoll"},
    {7, "bar", "Bars|fr|Bars|de|Bar"},
    {8, "mbar", "Millibars|fr|Millibars|de|Millibar"},
    {9, "g/Sqcm",
     "Grams per square centimeter|fr|Grammes par centimètre carré"
     "|de|Gramm pro Quadratzentimeter"},
    {10, "kg/Sqcm",
     "Kilograms per square centimeter|fr|Kilogrammes par centimètre carré"
     "|de|Kilogramm pro Quadratzentimeter"},
    {11, "Pa", "Pascals|fr|Pascals|de|Pascal"},
    {12, "kPa", "Kilopascals|fr|Kilopascals|de|Kilopascal"},
    {13, "torr", "Torr|fr|Torr|de|Torr"},
    {14, "ATM", "Atmospheres|fr|Atmosphères|de|Atmosphären"},
    {237, "MPa", "Megapascals|fr|Mégapascals|de|Megapascal"},
    {238, "inH2O (4degC)",
     "Inches of water at 4 degrees Celsius"
     "|fr|Pouces d'eau à 4 degrés Celsius"
     "|de|Zoll Wassersäule bei 4 Grad Celsius"},
    {239, "mmH2O (4degC)",
     "Millimeters of water at 4 degrees Celsius"
     "|fr|Millimètres d'eau à 4 degrés Celsius"
     "|de|Millimeter Wassersäule bei 4 Grad Celsius"},

    // Volume flow
    {15, "CFM", "Cubic feet per minute|fr|Pieds cubes par minute|de|Kubikfuß pro Minute"},
    {16, "GPM", "Gallons per minute|fr|Gallons par minute|de|Gallonen pro Minute"},
    {17, "L/min", "Liters per minute|fr|Litres par minute|de|Liter pro Minute"},
    {18, "ImpGPM",
     "Imperial gallons per minute|fr|Gallons impériaux par minute"
     "|de|Britische Gallonen pro Minute"},
    {19, "Cum/h", "Cubic meters per hour|fr|Mètres cubes par heure|de|Kubikmeter pro Stunde"},
    {22, "gal/s", "Gallons per second|fr|Gallons par seconde|de|Gallonen pro Sekunde"},
    {23, "MilGPD",
     "Million gallons per day|fr|Millions de gallons par jour|de|Millionen Gallonen pro Tag"},
    {24, "L/s", "Liters per second|fr|Litres par seconde|de|Liter pro Sekunde"},
    {25, "MilL/d",
     "Million liters per day|fr|Millions de litres par jour|de|Millionen Liter pro Tag"},
    {26, "CFS", "Cubic feet per second|fr|Pieds cubes par seconde|de|Kubikfuß pro Sekunde"},
    {27, "CFD", "Cubic feet per day|fr|Pieds cubes par jour|de|Kubikfuß pro Tag"},
    {28, "Cum/s", "Cubic meters per second|fr|Mètres cubes par seconde|de|Kubikmeter pro Sekunde"},
    {29, "Cum/d", "Cubic meters per day|fr|Mètres cubes par jour|de|Kubikmeter pro Tag"},
    {30, "ImpGal/h",
     "Imperial gallons per hour|fr|Gallons impériaux par heure"
     "|de|Britische Gallonen pro Stunde"},
    {31, "ImpGal/d",
     "Imperial gallons per day|fr|Gallons impériaux par jour"
     "|de|Britische Gallonen pro Tag"},
    {121, "NmlCum/h",
     "Normal cubic meters per hour|fr|Mètres cubes normaux par heure"
     "|de|Normkubikmeter pro Stunde"},
    {122, "NmlL/h", "Normal liters per hour|fr|Litres normaux par heure|de|Normliter pro Stunde"},
    {123, "StdCuft/min",
     "Standard cubic feet per minute|fr|Pieds cubes standard par minute"
     "|de|Standardkubikfuß pro Minute"},
    {130, "Cuft/h", "Cubic feet per hour|fr|Pieds cubes par heure|de|Kubikfuß pro Stunde"},
    {131, "Cum/min", "Cubic meters per minute|fr|Mètres cubes par minute|de|Kubikmeter pro Minute"},
    {132, "bbl/s", "Barrels per second|fr|Barils par seconde|de|Barrel pro Sekunde"},
    {133, "bbl/min", "Barrels per minute|fr|Barils par minute|de|Barrel pro Minute"},
    {134, "bbl/h", "Barrels per hour|fr|Barils par heure|de|Barrel pro Stunde"},
    {135, "bbl/d", "Barrels per day|fr|Barils par jour|de|Barrel pro Tag"},
    {136, "gal/h", "Gallons per hour|fr|Gallons par heure|de|Gallonen pro Stunde"},
    {137, "ImpGal/s",
     "Imperial gallons per second|fr|Gallons impériaux par seconde"
     "|de|Britische Gallonen pro Sekunde"},
    {138, "L/h", "Liters per hour|fr|Litres par heure|de|Liter pro Stunde"},
    {235, "gal/d", "Gallons per day|fr|Gallons par jour|de|Gallonen pro Tag"},

    // Velocity
    {20, "ft/s", "Feet per second|fr|Pieds par seconde|de|Fuß pro Sekunde"},
    {21, "m/s", "Meters per second|fr|Mètres par seconde|de|Meter pro Sekunde"},
    {114, "in/s", "Inches per second|fr|Pouces par seconde|de|Zoll pro Sekunde"},
    {115, "in/min", "Inches per minute|fr|Pouces par minute|de|Zoll pro Minute"},
    {116, "ft/min", "Feet per minute|fr|Pieds par minute|de|Fuß pro Minute"},
    {120, "m/h", "Meters per hour|fr|Mètres par heure|de|Meter pro Stunde"},

    // Volume
    {40, "gal", "Gallons|fr|Gallons|de|Gallonen"},
    {41, "L", "Liters|fr|Litres|de|Liter"},
    {42, "ImpGal", "Imperial gallons|fr|Gallons impériaux|de|Britische Gallonen"},
    {43, "Cum", "Cubic meters|fr|Mètres cubes|de|Kubikmeter"},
    {46, "bbl", "Barrels|fr|Barils|de|Barrel"},
    {110, "bush", "Bushels|fr|Boisseaux|de|Bushel"},
    {111, "Cuyd", "Cubic yards|fr|Yards cubes|de|Kubikyard"},
    {112, "Cuft", "Cubic feet|fr|Pieds cubes|de|Kubikfuß"},
    {113, "CuIn", "Cubic inches|fr|Pouces cubes|de|Kubikzoll"},
    {124, "bbl liq",
     "Liquid barrels (31.5 US gallons)|fr|Barils liquides (31,5 gallons US)"
     "|de|Flüssigkeitsbarrel (31,5 US-Gallonen)"},
    {166, "NmlCum", "Normal cubic meters|fr|Mètres cubes normaux|de|Normkubikmeter"},
    {167, "NmlL", "Normal liters|fr|Litres normaux|de|Normliter"},
    {168, "StdCuft", "Standard cubic feet|fr|Pieds cubes standard|de|Standardkubikfuß"},
    {236, "hL", "Hectoliters|fr|Hectolitres|de|Hektoliter"},

    // Length
    {44, "ft", "Feet|fr|Pieds|de|Fuß"},
    {45, "m", "Meters|fr|Mètres|de|Meter"},
    {47, "in", "Inches|fr|Pouces|de|Zoll"},
    {48, "cm", "Centimeters|fr|Centimètres|de|Zentimeter"},
    {49, "mm", "Millimeters|fr|Millimètres|de|Millimeter"},

    // Time
    {50, "min", "Minutes|fr|Minutes|de|Minuten"},
    {51, "s", "Seconds|fr|Secondes|de|Sekunden"},
    {52, "h", "Hours|fr|Heures|de|Stunden"},
    {53, "d", "Days|fr|Jours|de|Tage"},

    // Mass
    {60, "g", "Grams|fr|Grammes|de|Gramm"},
    {61, "kg", "Kilograms|fr|Kilogrammes|de|Kilogramm"},
    {62, "MetTon", "Metric tons|fr|Tonnes métriques|de|Metrische Tonnen"},
    {63, "lb", "Pounds|fr|Livres|de|Pfund"},
    {64, "STon",
     "Short tons (2000 pounds)|fr|Tonnes courtes (2000 livres)|de|US-Tonnen (2000 Pfund)"},
    {65, "LTon",
     "Long tons (2240 pounds)|fr|Tonnes longues (2240 livres)|de|Britische Tonnen (2240 Pfund)"},
    {125, "oz", "Ounces|fr|Onces|de|Unzen"},

    // Mass flow
    {70, "g/s", "Grams per second|fr|Grammes par seconde|de|Gramm pro Sekunde"},
    {71, "g/min", "Grams per minute|fr|Grammes par minute|de|Gramm pro Minute"},
    {72, "g/h", "Grams per hour|fr|Grammes par heure|de|Gramm pro Stunde"},
    {73, "kg/s", "Kilograms per second|fr|Kilogrammes par seconde|de|Kilogramm pro Sekunde"},
    {74, "kg/min", "Kilograms per minute|fr|Kilogrammes par minute|de|Kilogramm pro Minute"},
    {75, "kg/h", "Kilograms per hour|fr|Kilogrammes par heure|de|Kilogramm pro Stunde"},
    {76, "kg/d", "Kilograms per day|fr|Kilogrammes par jour|de|Kilogramm pro Tag"},
    {77, "MetTon/min",
     "Metric tons per minute|fr|Tonnes métriques par minute|de|Metrische Tonnen pro Minute"},
    {78, "MetTon/h",
     "Metric tons per hour|fr|Tonnes métriques par heure|de|Metrische Tonnen pro Stunde"},
    {79, "MetTon/d",
     "Metric tons per day|fr|Tonnes métriques par jour|de|Metrische Tonnen pro Tag"},
    {80, "lb/s", "Pounds per second|fr|Livres par seconde|de|Pfund pro Sekunde"},
    {81, "lb/min", "Pounds per minute|fr|Livres par minute|de|Pfund pro Minute"},
    {82, "lb/h", "Pounds per hour|fr|Livres par heure|de|Pfund pro Stunde"},
    {83, "lb/d", "Pounds per day|fr|Livres par jour|de|Pfund pro Tag"},
    {84, "STon/min", "Short tons per minute|fr|Tonnes courtes par minute|de|US-Tonnen pro Minute"},
    {85, "STon/h", "Short tons per hour|fr|Tonnes courtes par heure|de|US-Tonnen pro Stunde"},
    {86, "STon/d", "Short tons per day|fr|Tonnes courtes par jour|de|US-Tonnen pro Tag"},
    {87, "LTon/h", "Long tons per hour|fr|Tonnes longues par heure|de|Britische Tonnen pro Stunde"},
    {88, "LTon/d", "Long tons per day|fr|Tonnes longues par jour|de|Britische Tonnen pro Tag"},

    // Density
    {90, "SGU",
     "Specific gravity units|fr|Unités de densité relative|de|Einheiten der relativen Dichte"},
    {91, "g/Cucm",
     "Grams per cubic centimeter|fr|Grammes par centimètre cube"
     "|de|Gramm pro Kubikzentimeter"},
    {92, "kg/Cum",
     "Kilograms per cubic meter|fr|Kilogrammes par mètre cube|de|Kilogramm pro Kubikmeter"},
    {93, "lb/gal", "Pounds per gallon|fr|Livres par gallon|de|Pfund pro Gallone"},
    {94, "lb/Cuft", "Pounds per cubic foot|fr|Livres par pied cube|de|Pfund pro Kubikfuß"},
    {95, "g/mL", "Grams per milliliter|fr|Grammes par millilitre|de|Gramm pro Milliliter"},
    {96, "kg/L", "Kilograms per liter|fr|Kilogrammes par litre|de|Kilogramm pro Liter"},
    {97, "g/L", "Grams per liter|fr|Grammes par litre|de|Gramm pro Liter"},
    {98, "lb/CuIn", "Pounds per cubic inch|fr|Livres par pouce cube|de|Pfund pro Kubikzoll"},
    {99, "STon/Cuyd",
     "Short tons per cubic yard|fr|Tonnes courtes par yard cube|de|US-Tonnen pro Kubikyard"},
    {100, "degTwad", "Degrees Twaddell|fr|Degrés Twaddell|de|Grad Twaddell"},
    {102, "degBaum hv", "Degrees Baume heavy|fr|Degrés Baumé lourd|de|Grad Baumé schwer"},
    {103, "degBaum lt", "Degrees Baume light|fr|Degrés Baumé léger|de|Grad Baumé leicht"},
    {104, "degAPI", "Degrees API|fr|Degrés API|de|Grad API"},

    // Viscosity
    {54, "cSt", "Centistokes|fr|Centistokes|de|Zentistokes"},
    {55, "cP", "Centipoise|fr|Centipoises|de|Zentipoise"},

    // Electric potential, current and resistance
    {36, "mV", "Millivolts|fr|Millivolts|de|Millivolt"},
    {58, "V", "Volts|fr|Volts|de|Volt"},
    {39, "mA", "Milliamperes|fr|Milliampères|de|Milliampere"},
    {37, "Ohm", "Ohms|fr|Ohms|de|Ohm"},
    {163, "kOhm", "Kilohms|fr|Kilohms|de|Kiloohm"},

    // Energy
    {69, "Nm", "Newton meters|fr|Newtons-mètres|de|Newtonmeter"},
    {89, "DTherm", "Deka therms|fr|Décathermies|de|Dekatherm"},
    {126, "ft lbf", "Foot pounds force|fr|Pieds-livres force|de|Fuß-Pfund-Kraft"},
    {128, "kWh", "Kilowatt hours|fr|Kilowattheures|de|Kilowattstunden"},
    {164, "MJ", "Megajoules|fr|Mégajoules|de|Megajoule"},
    {165, "Btu",
     "British thermal units|fr|Unités thermiques britanniques|de|Britische Wärmeeinheiten"},
    {162, "Mcal", "Megacalories|fr|Mégacalories|de|Megakalorien"},

    // Power
    {127, "kW", "Kilowatts|fr|Kilowatts|de|Kilowatt"},
    {129, "hp", "Horsepower|fr|Chevaux-vapeur|de|Pferdestärken"},
    {140, "Mcal/h", "Megacalories per hour|fr|Mégacalories par heure|de|Megakalorien pro Stunde"},
    {141, "MJ/h", "Megajoules per hour|fr|Mégajoules par heure|de|Megajoule pro Stunde"},
    {142, "Btu/h",
     "British thermal units per hour|fr|Unités thermiques britanniques par heure"
     "|de|Britische Wärmeeinheiten pro Stunde"},

    // Angular velocity
    {117, "deg/s", "Degrees per second|fr|Degrés par seconde|de|Grad pro Sekunde"},
    {118, "rev/s", "Revolutions per second|fr|Tours par seconde|de|Umdrehungen pro Sekunde"},
    {119, "RPM", "Revolutions per minute|fr|Tours par minute|de|Umdrehungen pro Minute"},

    // Miscellaneous
    {38, "Hz", "Hertz|fr|Hertz|de|Hertz"},
    {56, "uS", "Microsiemens|fr|Microsiemens|de|Mikrosiemens"},
    {57, "%", "Percent|fr|Pour cent|de|Prozent"},
    {59, "pH", "pH value|fr|Valeur de pH|de|pH-Wert"},
    {66, "mS/cm",
     "Millisiemens per centimeter|fr|Millisiemens par centimètre|de|Millisiemens pro Zentimeter"},
    {67, "uS/cm",
     "Microsiemens per centimeter|fr|Microsiemens par centimètre|de|Mikrosiemens pro Zentimeter"},
    {68, "N", "Newtons|fr|Newtons|de|Newton"},
    {101, "degBrix", "Degrees Brix|fr|Degrés Brix|de|Grad Brix"},
    {105, "% sol/wt",
     "Percent solids per weight|fr|Pourcentage de solides en poids"
     "|de|Prozent Feststoff nach Gewicht"},
    {106, "% sol/vol",
     "Percent solids per volume|fr|Pourcentage de solides en volume"
     "|de|Prozent Feststoff nach Volumen"},
    {107, "degBall", "Degrees Balling|fr|Degrés Balling|de|Grad Balling"},
    {108, "proof/vol", "Proof per volume|fr|Proof en volume|de|Proof nach Volumen"},
    {109, "proof/mass", "Proof per mass|fr|Proof en masse|de|Proof nach Masse"},
    {139, "ppm", "Parts per million|fr|Parties par million|de|Teile pro Million"},
    {143, "deg", "Degrees|fr|Degrés|de|Grad"},
    {144, "rad", "Radians|fr|Radians|de|Radiant"},
    {150, "% Stm Qual",
     "Percent steam quality|fr|Pourcentage de titre de vapeur|de|Prozent Dampfgehalt"},
    {151, "ftin16",
     "Feet, inches and sixteenths|fr|Pieds, pouces et seizièmes|de|Fuß, Zoll und Sechzehntel"},
    {152, "Cuft/lb", "Cubic feet per pound|fr|Pieds cubes par livre|de|Kubikfuß pro Pfund"},
    {153, "pF", "Picofarads|fr|Picofarads|de|Pikofarad"},
    {160, "%Plato", "Percent Plato|fr|Pourcentage Plato|de|Prozent Plato"},

    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

}  // namespace

// Returns the whole array as a span, so the order seen through it is exactly the array order,
// group by group, with the four reserved rows last. The span length comes from the array, and the
// static array keeps the span valid for the whole run. To add a unit, place its row in the group
// for its quantity; the span grows with no other edit.
std::span<const Entry> UnitsCodeRows() { return kUnitsCode; }

}  // namespace gnx::variables::tables
