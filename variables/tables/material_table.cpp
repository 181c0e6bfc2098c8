// Material codes (material_code): the materials of wetted parts, seals and
// fill fluids. Codes whose material name is not carried here show the code
// itself, so the host never shows a wrong material for them.
#include "variables/tables/table_rows.h"

namespace gnx::variables::tables {

namespace {

// Codes 0 to 13 carry a material name as the label and a longer description as the help. The rows
// from 14 on carry only a label that names the code in each language and no help; for example,
// code 15 reads "Material code 15" in English and "Code matériau 15" in French. Among these, codes
// 29 and 238 have no row at all. The rows keep ascending code order and end with the shared
// reserved codes 250 to 253.
constexpr Entry kMaterialCode[] = {
    {0, "Carbon steel|fr|Acier au carbone|de|Kohlenstoffstahl",
     "Carbon steel|fr|Acier au carbone|de|Kohlenstoffstahl"},
    {1, "304 SST|fr|Inox 304|de|Edelstahl 304",
     "304 stainless steel|fr|Acier inoxydable 304|de|Nichtrostender Stahl 304"},
    {2, "316 SST|fr|Inox 316|de|Edelstahl 316",
     "316 stainless steel|fr|Acier inoxydable 316|de|Nichtrostender Stahl 316"},
    {3, "Hastelloy C|fr|Hastelloy C|de|Hastelloy C",
     "Hastelloy C nickel alloy|fr|Alliage de nickel Hastelloy C|de|Nickellegierung Hastelloy C"},
    {4, "Monel|fr|Monel|de|Monel",
     "Monel nickel-copper alloy|fr|Alliage nickel-cuivre Monel|de|Nickel-Kupfer-Legierung Monel"},
    {5, "Tantalum|fr|Tantale|de|Tantal", "Tantalum|fr|Tantale|de|Tantal"},
    {6, "Titanium|fr|Titane|de|Titan", "Titanium|fr|Titane|de|Titan"},
    {7, "Pt-Ir|fr|Pt-Ir|de|Pt-Ir", "Platinum-iridium|fr|Platine iridié|de|Platin-Iridium"},
    {8, "Alloy 20|fr|Alliage 20|de|Legierung 20",
     "Alloy 20 stainless steel|fr|Acier inoxydable alliage 20|de|Edelstahllegierung 20"},
    {9, "Co-Cr-Ni|fr|Co-Cr-Ni|de|Co-Cr-Ni",
     "Cobalt-chromium-nickel alloy|fr|Alliage cobalt-chrome-nickel"
     "|de|Kobalt-Chrom-Nickel-Legierung"},
    {10, "PTFE|fr|PTFE|de|PTFE",
     "Polytetrafluoroethylene|fr|Polytétrafluoroéthylène|de|Polytetrafluorethylen"},
    {11, "Viton|fr|Viton|de|Viton",
     "Viton fluoroelastomer|fr|Élastomère fluoré Viton|de|Fluorelastomer Viton"},
    {12, "Buna-N|fr|Buna-N|de|Buna-N",
     "Buna-N nitrile rubber|fr|Caoutchouc nitrile Buna-N|de|Nitrilkautschuk Buna-N"},
    {13, "Ethyl-Prop|fr|Éthyl-prop|de|Ethyl-Prop",
     "Ethylene propylene rubber|fr|Caoutchouc éthylène-propylène|de|Ethylen-Propylen-Kautschuk"},
    {14, "Material code 14|fr|Code matériau 14|de|Werkstoffcode 14"},
    {15, "Material code 15|fr|Code matériau 15|de|Werkstoffcode 15"},
    {16, "Material code 16|fr|Code matériau 16|de|Werkstoffcode 16"},
    {17, "Material code 17|fr|Code matériau 17|de|Werkstoffcode 17"},
    {18, "Material code 18|fr|Code matériau 18|de|Werkstoffcode 18"},
    {19, "Material code 19|fr|Code matériau 19|de|Werkstoffcode 19"},
    {20, "Material code 20|fr|Code matériau 20|de|Werkstoffcode 20"},
    {21, "Material code 21|fr|Code matériau 21|de|Werkstoffcode 21"},
    {22, "Material code 22|fr|Code matériau 22|de|Werkstoffcode 22"},
    {23, "Material code 23|fr|Code matériau 23|de|Werkstoffcode 23"},
    {24, "Material code 24|fr|Code matériau 24|de|Werkstoffcode 24"},
    {25, "Material code 25|fr|Code matériau 25|de|Werkstoffcode 25"},
    {26, "Material code 26|fr|Code matériau 26|de|Werkstoffcode 26"},
    {27, "Material code 27|fr|Code matériau 27|de|Werkstoffcode 27"},
    {28, "Material code 28|fr|Code matériau 28|de|Werkstoffcode 28"},
    {30, "Material code 30|fr|Code matériau 30|de|Werkstoffcode 30"},
    {31, "Material code 31|fr|Code matériau 31|de|Werkstoffcode 31"},
    {32, "Material code 32|fr|Code matériau 32|de|Werkstoffcode 32"},
    {33, "Material code 33|fr|Code matériau 33|de|Werkstoffcode 33"},
    {34, "Material code 34|fr|Code matériau 34|de|Werkstoffcode 34"},
    {35, "Material code 35|fr|Code matériau 35|de|Werkstoffcode 35"},
    {36, "Material code 36|fr|Code matériau 36|de|Werkstoffcode 36"},
    {37, "Material code 37|fr|Code matériau 37|de|Werkstoffcode 37"},
    {234, "Material code 234|fr|Code matériau 234|de|Werkstoffcode 234"},
    {235, "Material code 235|fr|Code matériau 235|de|Werkstoffcode 235"},
    {236, "Material code 236|fr|Code matériau 236|de|Werkstoffcode 236"},
    {237, "Material code 237|fr|Code matériau 237|de|Werkstoffcode 237"},
    {239, "Material code 239|fr|Code matériau 239|de|Werkstoffcode 239"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

}  // namespace

// Returns a span over the whole array, reserved rows included. Its length comes from the array,
// and because the array is static the span stays valid for the whole run.
std::span<const Entry> MaterialCodeRows() { return kMaterialCode; }

}  // namespace gnx::variables::tables
