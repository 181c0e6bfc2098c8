// The arrays of the description, as data.
#include "structure/array_table.h"

namespace gnx::structure {

namespace {

namespace k = host::kind;

// The only element, index 1, refers to the variable device_id; its description is one string with
// segments tagged |fr|, |de| and |kt|, passed on as it stands.
constexpr Element kHartVarElements[] = {
    {1, "device_id", k::kVariable,
     "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e."},
};

// Element 1 is the primary variable, reached as a collection of its value,
// unit, range and limits.
constexpr Element kDynamicVariablesElements[] = {
    {1, "var_collection_level_1", k::kCollection, "PV|fr|VP|de|PV|kt|.b.PV.e.",
     "Primary Variable- Digital representation that tracks the Analog Output(if it exists) "
     "Number 1, under normal operating modes."
     "|fr|Variable primaire- Représentation numérique qui, dans les modes de fonctionnement "
     "normaux, suit la sortie analogique numéro 1 (si elle existe)."
     "|de|Hauptvariable- digitaler Meßwert der den analogen Ausgang Nr.1 steuert (falls "
     "vorhanden), bei normaler Betriebsart."
     "|kt|itizi hennsuu - no-maru opere-thinngu mo-dodeno "
     "anarogusyuturyoku(sonnzaisurubaai).b.No.1.e.no dezitaruhyouzidesu."},
};

// Indices 0, 88 and 89 all refer to the same variable, format; the gaps are allowed because an
// index is the element's address, not its position.
constexpr Element kFormatTableElements[] = {
    {0, "format"},
    {88, "format"},
    {89, "format"},
};

}  // namespace

std::span<const ArrayRow> ArrayRows() {
  // Static because two rows take their elements from function calls, so the table is built on the
  // first call and then kept; AddArrays captures each row by reference and needs that.
  static const ArrayRow rows[] = {
      {"hart_var", kNoLabel, kHartVarElements},
      {"variable_array_val", "VARIABLE_ARRAY_VALUE", ParameterValueElements()},
      {"variable_array_unit", "VARIABLE_ARRAY_UNIT", ParameterUnitElements()},
      {"format_table", "FORMAT_TABLE", kFormatTableElements},
      {"dynamic_variables", kNoLabel, kDynamicVariablesElements},
  };
  return rows;
}

std::span<const PointArrayRow> PointArrayRows() {
  // Each row yields 32 elements: XValue_00_00_com gives indices 212 to 243, referring to
  // LEInputLevelManual_1_0 up to LEInputLevelManual_1_31.
  static constexpr PointArrayRow rows[] = {
      {"XValue_00_00", 0, "LEInputLevelManual_1_"},
      {"XValue_00_00_com", 212, "LEInputLevelManual_1_"},
      {"YValue_00_00", 0, "LE_InputVolume_1_"},
      {"YValue_00_00_com", 212, "LE_InputVolume_1_"},
  };
  return rows;
}

}  // namespace gnx::structure
