// Device type and model codes: the special device type codes and the model
// codes of four manufacturers. A model row names its code, as the model names
// are not carried here, so every code the host may receive still has a text.
#include "variables/tables/table_rows.h"

namespace gnx::variables::tables {

namespace {

// Only three codes have rows: 0, whose label names its own code; 253, which reuses the shared
// special text; and 254, marked as expansion. This table has none of the reserved rows 250 to 252.
constexpr Entry kUniqueDeviceTypeCode[] = {
    {0, "Device type 0|fr|Type d'appareil 0|de|Gerätetyp 0"},
    {253, kSpecialText},
    {254, "Expansion|fr|Extension|de|Erweiterung"},
};

// Codes 1 to 6 and 11 to 39 have rows, while 7 to 10 have none. Each label only states its code
// number in three languages, and no row carries help.
constexpr Entry kRosemountModelCode[] = {
    {1, "Model code 1|fr|Code modèle 1|de|Modellcode 1"},
    {2, "Model code 2|fr|Code modèle 2|de|Modellcode 2"},
    {3, "Model code 3|fr|Code modèle 3|de|Modellcode 3"},
    {4, "Model code 4|fr|Code modèle 4|de|Modellcode 4"},
    {5, "Model code 5|fr|Code modèle 5|de|Modellcode 5"},
    {6, "Model code 6|fr|Code modèle 6|de|Modellcode 6"},
    {11, "Model code 11|fr|Code modèle 11|de|Modellcode 11"},
    {12, "Model code 12|fr|Code modèle 12|de|Modellcode 12"},
    {13, "Model code 13|fr|Code modèle 13|de|Modellcode 13"},
    {14, "Model code 14|fr|Code modèle 14|de|Modellcode 14"},
    {15, "Model code 15|fr|Code modèle 15|de|Modellcode 15"},
    {16, "Model code 16|fr|Code modèle 16|de|Modellcode 16"},
    {17, "Model code 17|fr|Code modèle 17|de|Modellcode 17"},
    {18, "Model code 18|fr|Code modèle 18|de|Modellcode 18"},
    {19, "Model code 19|fr|Code modèle 19|de|Modellcode 19"},
    {20, "Model code 20|fr|Code modèle 20|de|Modellcode 20"},
    {21, "Model code 21|fr|Code modèle 21|de|Modellcode 21"},
    {22, "Model code 22|fr|Code modèle 22|de|Modellcode 22"},
    {23, "Model code 23|fr|Code modèle 23|de|Modellcode 23"},
    {24, "Model code 24|fr|Code modèle 24|de|Modellcode 24"},
    {25, "Model code 25|fr|Code modèle 25|de|Modellcode 25"},
    {26, "Model code 26|fr|Code modèle 26|de|Modellcode 26"},
    {27, "Model code 27|fr|Code modèle 27|de|Modellcode 27"},
    {28, "Model code 28|fr|Code modèle 28|de|Modellcode 28"},
    {29, "Model code 29|fr|Code modèle 29|de|Modellcode 29"},
    {30, "Model code 30|fr|Code modèle 30|de|Modellcode 30"},
    {31, "Model code 31|fr|Code modèle 31|de|Modellcode 31"},
    {32, "Model code 32|fr|Code modèle 32|de|Modellcode 32"},
    {33, "Model code 33|fr|Code modèle 33|de|Modellcode 33"},
    {34, "Model code 34|fr|Code modèle 34|de|Modellcode 34"},
    {35, "Model code 35|fr|Code modèle 35|de|Modellcode 35"},
    {36, "Model code 36|fr|Code modèle 36|de|Modellcode 36"},
    {37, "Model code 37|fr|Code modèle 37|de|Modellcode 37"},
    {38, "Model code 38|fr|Code modèle 38|de|Modellcode 38"},
    {39, "Model code 39|fr|Code modèle 39|de|Modellcode 39"},
};

// Eight scattered codes, from 6 to 81, have rows. The same code can appear in more than one model
// table, as 7 does here and in the last table. Each table is a separate array, so the table used
// decides which row a code finds.
constexpr Entry kRosemountAnalyticalModelCode[] = {
    {6, "Model code 6|fr|Code modèle 6|de|Modellcode 6"},
    {7, "Model code 7|fr|Code modèle 7|de|Modellcode 7"},
    {10, "Model code 10|fr|Code modèle 10|de|Modellcode 10"},
    {11, "Model code 11|fr|Code modèle 11|de|Modellcode 11"},
    {20, "Model code 20|fr|Code modèle 20|de|Modellcode 20"},
    {21, "Model code 21|fr|Code modèle 21|de|Modellcode 21"},
    {80, "Model code 80|fr|Code modèle 80|de|Modellcode 80"},
    {81, "Model code 81|fr|Code modèle 81|de|Modellcode 81"},
};

// Only three codes have rows: 8, 9 and 15. As in the other model tables, none of the reserved
// codes 250 to 253 follow.
constexpr Entry kKayrayModelCode[] = {
    {8, "Model code 8|fr|Code modèle 8|de|Modellcode 8"},
    {9, "Model code 9|fr|Code modèle 9|de|Modellcode 9"},
    {15, "Model code 15|fr|Code modèle 15|de|Modellcode 15"},
};

// Four codes have rows: 7, 20, 21 and 30. Codes 20 and 21 also have rows in the first and second
// model tables, each in its own array.
constexpr Entry kMicroMotionModelCode[] = {
    {7, "Model code 7|fr|Code modèle 7|de|Modellcode 7"},
    {20, "Model code 20|fr|Code modèle 20|de|Modellcode 20"},
    {21, "Model code 21|fr|Code modèle 21|de|Modellcode 21"},
    {30, "Model code 30|fr|Code modèle 30|de|Modellcode 30"},
};

}  // namespace

// Each accessor returns a span over its array. The length comes from the array, and static storage
// keeps the span valid for the whole run.
std::span<const Entry> UniqueDeviceTypeCodeRows() { return kUniqueDeviceTypeCode; }
std::span<const Entry> RosemountModelCodeRows() { return kRosemountModelCode; }
std::span<const Entry> RosemountAnalyticalModelCodeRows() { return kRosemountAnalyticalModelCode; }
std::span<const Entry> KayrayModelCodeRows() { return kKayrayModelCode; }
std::span<const Entry> MicroMotionModelCodeRows() { return kMicroMotionModelCode; }

}  // namespace gnx::variables::tables
