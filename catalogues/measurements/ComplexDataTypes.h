// Complex data types: a root data type with all data types below it. The operations here apply
// one step to every member in traversal order (COMPLEX_Members: root first, depth first), and
// describe the tree as relation rows for the database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TG_Varnik;
class TGClass_FieldDefs;
class TGClass_MeasurementDataType;
class TGClass_MeasurementParameterGroups;
class TGClass_VarnikCollection;
class TStringList;
namespace sql {
class TVDO_DF_ExecuteCommand;
}

// The parameter groups of a data type, or null when item 4 is no group collection.
TGClass_MeasurementParameterGroups* DataTypeParameterGroups(const TGClass_MeasurementDataType& dataType);

// ---- Member lists ----
// Appends the members themselves; the collection does not own them.
void COMPLEX_GetPointer(TGClass_MeasurementDataType& root, TGClass_VarnikCollection& dataTypes);
// Takes every member out of such a collection without freeing it, then frees the collection.
void COMPLEX_RemovePointer(std::unique_ptr<TGClass_VarnikCollection>& dataTypes);
// Appends a deep copy of every member (each copy with its own sub data types) to an owning collection.
void COMPLEX_GetCopy(TGClass_MeasurementDataType& root, TG_Varnik& dataTypes);

// ---- Parameters ----
std::int32_t MESPARAM_COMPLEX_Count(TGClass_MeasurementDataType& root);
void MESPARAM_COMPLEX_GetDataTypeFieldDefs(TGClass_MeasurementDataType& root, TGClass_FieldDefs& fieldDefs);
// The display name of the first member without parameters; empty when all have some.
std::string MESPARAM_COMPLEX_WithoutParameters(TGClass_MeasurementDataType& root);
void DICT_COMPLEX_GetList(TGClass_MeasurementDataType& root, TStringList& dictionaries);
std::uint32_t MESPARAM_COMPLEX_PARAMID_GetHighest(TGClass_MeasurementDataType& root);
void MESPARAM_COMPLEX_PARAMID_ClearAll(TGClass_MeasurementDataType& root);
// Numbers from the larger of highestParamID and 50000; each next member starts above the
// previous member's highest ID.
void MESPARAM_COMPLEX_PARAMID_Actualize(TGClass_MeasurementDataType& root, std::uint32_t highestParamID);
void MESPARAM_COMPLEX_ResetValueCount(TGClass_MeasurementDataType& root);
void MESPARAM_COMPLEX_SetStateIndexes(TGClass_MeasurementDataType& root, std::int32_t value);
std::int32_t MESPARAM_COMPLEX_CountStateIndexes(TGClass_MeasurementDataType& root, std::int32_t value);
void MESPARAM_COMPLEX_RemoveUnselected(TGClass_MeasurementDataType& root);
void MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(TGClass_MeasurementDataType& root, std::string_view oldDesc,
                                                     std::string_view newDesc);

// ---- Reserved names and checks ----
void MESPARAM_COMPLEX_GetFieldsWithReservedName(TGClass_MeasurementDataType& root, TGClass_FieldDefs& destinationFields);
// One line per such field: long name + " :   " + field name.
void MESPARAM_COMPLEX_BuildFieldListWithReservedName(TGClass_MeasurementDataType& root, TStringList& list);
// Empty without such fields; else message 5222 with the lines.
std::string MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage(TGClass_MeasurementDataType& root);
// EVarnikError 6843 for a group descriptor repeated in a member, 8331 for a field name repeated
// in a member's complete field list (ignoring case); nothing is changed.
void COMPLEX_CheckBasicDataTypeDefs(TGClass_MeasurementDataType& root);

// ---- Relation rows of "SYS_DATRELAT" ----
// Appends one row per data type and data-type group, depth first, numbered from startID:
// RELATIONID, PARENTID, SORTID, RELAT_TYP (1 root, 2 group, 3 data type in a group) as integers
// in columns 0 to 3, RELAT_NAME, DAT_TYPE, VARNIKGUID as texts in columns 4 to 6.
void COMPLEX_BuildRelations(TGClass_MeasurementDataType& root, sql::TVDO_DF_ExecuteCommand& executeCommand,
                            std::int32_t startID);

}  // namespace varnik
