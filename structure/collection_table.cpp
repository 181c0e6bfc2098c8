// The collections of the description, as data: one row per collection, its
// members in the order the host receives them. Help texts are empty
// throughout; a description the member has none of is empty too.
#include "structure/collection_table.h"

namespace gnx::structure {

namespace {

namespace k = host::kind;

// Shared by the Units member of meas_val_unit and the DIGITAL_UNITS member of
// var_collection_level_1, which both refer to parCustomerUnit; RANGE_UNITS refers to that variable
// with its own text.
constexpr std::string_view kUnitText = "Unit|fr|Unité phys|de|Phys.Einheit|kt|tanni";

// Neither member has a description, so the host gets empty description and help for both.
constexpr Member kDTMDataMembers[] = {
    {"TAG", "tag", k::kVariable},
    {"ADDRESSNr", "polling_address", k::kVariable},
};

// Keyed Units and VALUE; each key is passed to the host exactly as written here.
constexpr Member kMeasValUnitMembers[] = {
    {"Units", "parCustomerUnit", k::kVariable, kUnitText},
    {"VALUE", "parMeasuredValue", k::kVariable},
};

// Fifteen members, reached as element 1 of the dynamic_variables array; targets repeat under
// different keys: parCustomerUnit under DIGITAL_UNITS and RANGE_UNITS, dummy_float under both
// range values.
constexpr Member kVarCollectionLevel1Members[] = {
    {"DIGITAL_UNITS", "parCustomerUnit", k::kVariable, kUnitText},
    {"DIGITAL_VALUE", "parMeasuredValue", k::kVariable},
    {"ANALOG_VALUE", "parCurrentOutput", k::kVariable, "AO|fr|AO|de|Analogausgang|kt|.b.AO.e."},
    {"PERCENT_RANGE", "percent_range", k::kVariable, "%-RANGE"},
    {"SENSOR_UNITS", "parDistanceUnit", k::kVariable,
     "Snsr unit|fr|Unité capt|de|Sensoreinheit|kt|sennsa-rimiltuto"},
    {"UPPER_SENSOR_LIMIT", "sensor_upper_limit", k::kVariable,
     "USL|fr|MaxG|de|Ob.Meßb.grenze|kt|.b.USL.e."},
    {"LOWER_SENSOR_LIMIT", "sensor_lower_limit", k::kVariable,
     "LSL|fr|MinG|de|Unt.Meßb.grenze|kt|.b.LSL.e."},
    {"MINIMUM_SPAN", "sensor_minimum_span", k::kVariable,
     "Min span|fr|EMR mini|de|Min.Meßspanne|kt|saisyou supann"},
    {"SENSOR_SERIAL_NUMBER", "sensor_serial_number", k::kVariable,
     "Snsr s/n|fr|N° série capt|de|Sensor Seriennr.|kt|sennsa- .b.S/N.e."},
    {"ALARM_CODE", "parOutputOnAlarm", k::kVariable,
     "AO Alrm typ|fr|Type al SA|de|An.ausg.Alarmtyp|kt|.b.AO .e.ara-mutaipu"},
    {"TRANSFER_FUNCTION", "output_transfer_function", k::kVariable,
     "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu"},
    {"RANGE_UNITS", "parCustomerUnit", k::kVariable,
     "Rnge unit|fr|Unité échelle|de|Einheit|kt|rennzi tanni"},
    {"UPPER_RANGE_VALUE", "dummy_float", k::kVariable, "URV|fr|VHE|de|Meßende|kt|.b.URV.e."},
    {"LOWER_RANGE_VALUE", "dummy_float", k::kVariable, "LRV|fr|VBE|de|Meßanfang|kt|.b.LRV.e."},
    {"DAMPING_VALUE", "parOutputDamping", k::kVariable, "Damp|fr|Amort|de|Dämpfung|kt|dannpinngu"},
};

// This description opens with an |en| segment, unlike the other texts here, which begin untagged;
// it reaches the host unchanged.
constexpr Member kColLinearisationMembers[] = {
    {"Linearisation", "parLinearisation", k::kVariable,
     "|en|linearisation|de|Linearisierung|fr|Linéarisation"
     "|es|Linearisierung|it|Linearizzazione|nl|linearisatie"},
};

// Each of the four Linearisation collections holds one member keyed DDLin_00 that refers to the
// _00 collection of the same family, itself a row of this table.
constexpr Member kLinearisationMenusMembers[] = {
    {"DDLin_00", "LinMenu_00", k::kCollection},
};

// Leads to LinearisationMethods_00, then to LinearisationMethods_00_00, which holds the two
// methods.
constexpr Member kLinearisationMethodsMembers[] = {
    {"DDLin_00", "LinearisationMethods_00", k::kCollection},
};

// Leads to LinearisationArray_00, whose members are point arrays from PointArrayRows in
// array_table.cpp.
constexpr Member kLinearisationTablesMembers[] = {
    {"DDLin_00", "LinearisationArray_00", k::kCollection},
};

// Leads to LinearisationVariables_00, then to LinearisationVariables_00_00 with its twenty
// variables.
constexpr Member kLinearisationVariablesMembers[] = {
    {"DDLin_00", "LinearisationVariables_00", k::kCollection},
};

// Both members are of kind kArray and name the point arrays whose first index is 0; no member of
// this table refers to the _com arrays.
constexpr Member kLinearisationArray00Members[] = {
    {"DDLin_XValArr_00", "XValue_00_00", k::kArray},
    {"DDLin_YValArr_00", "YValue_00_00", k::kArray},
};

// The key DDLin_00 repeats at every level, each time inside a different collection.
constexpr Member kLinearisationMethods00Members[] = {
    {"DDLin_00", "LinearisationMethods_00_00", k::kCollection},
};

// Second step of the variables chain; its target is the row that carries the Lin-Variables label.
constexpr Member kLinearisationVariables00Members[] = {
    {"DDLin_00", "LinearisationVariables_00_00", k::kCollection},
};

// The only member of kind kMenu; its target, LinMenu_00_00, is not a row of this table.
constexpr Member kLinMenu00Members[] = {
    {"DDLin_00", "LinMenu_00_00", k::kMenu},
};

// Both members are of kind kMethod, write before read in the order the host receives them.
constexpr Member kLinearisationMethods0000Members[] = {
    {"DDLin_WriteTable", "WriteTableToDevice_StdLin", k::kMethod},
    {"DDLin_ReadTable", "ReadTableFromDevice_StdLin", k::kMethod},
};

// Twenty members; DDLin_StatusCB and DDLin_Availability both refer to StatusCallback_StdLin, and
// DDLin_InputUnit shares parDistanceUnit with SENSOR_UNITS of var_collection_level_1.
constexpr Member kLinearisationVariables0000Members[] = {
    {"DDLin_StatusCB", "StatusCallback_StdLin", k::kVariable},
    {"DDLin_Availability", "StatusCallback_StdLin", k::kVariable},
    {"DDLin_ProgressCB", "ProgressCallback_StdLin", k::kVariable},
    {"DDLin_TypeX", "LinTypeX_StdLin", k::kVariable},
    {"DDLin_TypeY", "LinTypeY_StdLin", k::kVariable},
    {"DDLin_TankList", "LinTankList_StdLin", k::kVariable},
    {"DDLin_OutputUnit", "parLocalCustomerUnit_StdLin", k::kVariable},
    {"DDLin_TableDisplayType", "TableDisplayType", k::kVariable},
    {"DD_QelDeviceType", "QelDeviceType", k::kVariable},
    {"DD_QelDeviceVersion", "QelDeviceVersion", k::kVariable},
    {"DD_QelDeviceNameShort", "QelDeviceNameShort", k::kVariable},
    {"DD_QelDeviceNameLong", "QelDeviceNameLong", k::kVariable},
    {"DD_QelDeviceTableID", "LinTable", k::kVariable},
    {"DD_QelDeviceChannelID", "QelChannelID_StdLin", k::kVariable},
    {"DDLin_InputUnit", "parDistanceUnit", k::kVariable},
    {"DD_DeviceState", "parActualError", k::kVariable},
    {"DD_Tag", "parTagNumber", k::kVariable},
    {"DD_OrderCode", "parOrderCode", k::kVariable},
    {"DD_DeviceAddress", "parCommAddress", k::kVariable},
    {"DD_DeviceSerialNumber", "parSerialNumber", k::kVariable},
};

// In registration order.
constexpr CollectionRow kCollections[] = {
    {"DTMData", kNoLabel, kDTMDataMembers},
    {"meas_val_unit", "MEAS_VAL_UNIT", kMeasValUnitMembers},
    {"var_collection_level_1", "Lvl|fr|Niveau|de|Füllstand|kt|reberu", kVarCollectionLevel1Members},
    {"col_Linearisation", kNoLabel, kColLinearisationMembers},
    {"LinearisationMenus", kNoLabel, kLinearisationMenusMembers},
    {"LinearisationMethods", kNoLabel, kLinearisationMethodsMembers},
    {"LinearisationTables", kNoLabel, kLinearisationTablesMembers},
    {"LinearisationVariables", kNoLabel, kLinearisationVariablesMembers},
    {"LinearisationArray_00", kNoLabel, kLinearisationArray00Members},
    {"LinearisationMethods_00", kNoLabel, kLinearisationMethods00Members},
    {"LinearisationVariables_00", kNoLabel, kLinearisationVariables00Members},
    {"LinMenu_00", kNoLabel, kLinMenu00Members},
    {"LinearisationMethods_00_00", kNoLabel, kLinearisationMethods0000Members},
    {"LinearisationVariables_00_00", "Lin-Variables", kLinearisationVariables0000Members},
};

}  // namespace

// The rows are constexpr with static storage, so the captures by reference in AddCollections stay
// valid for the whole program.
std::span<const CollectionRow> CollectionRows() { return kCollections; }

}  // namespace gnx::structure
