// The check of a table definition against the columns of an open result set: names in order
// (or by name), type groups, lengths and physical positions learnt, further columns appended.
#pragma once

#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "sql/DdlCommands.h"
#include "sql/VDODatabase.h"

namespace varnik::sql {

// Groups of the access layer's data types by which columns are judged.
bool IsTextDataType(TPhysicalDataType type);
bool IsNumericDataType(TPhysicalDataType type);
bool IsIntegerDataType(TPhysicalDataType type);
bool IsRealDataType(TPhysicalDataType type);
bool IsDateCheckDataType(TPhysicalDataType type);   // ftDate, ftDateTime, ftTimeStamp
bool IsDateAppendDataType(TPhysicalDataType type);  // also ftTime
bool IsDateTimeDataType(TPhysicalDataType type);
bool IsMemoDataType(TPhysicalDataType type);

// Compares the definition T with the result's columns D under the options, learning each
// entry's physical index and data type (and a text entry's length); with AExtended and
// ctopt_AppendExtendedFields, or with ctopt_ExpandStructure, further columns are appended to T.
// Errors 1887, 1888, 1889, 1890, 1891, 5868 raise inside the context of message 1892 with
// ATableName, category EC_VDO_Error.
void VDO_CheckTableStructure(TVDO_DF_TabDef& T, const std::vector<TVDOFieldDesc>& D,
                             TCheckTableOptions O, const TVDO_DF_TabDef* AExtended,
                             std::string_view ATableName);

// Between a table's field list and a table definition.
// Empties ADest and adds one entry per field definition (name, type, length, options,
// physical data type and index).
void AssignToDFTabDef(const IVarnikFieldDefs& AFieldDefs, TVDO_DF_TabDef& ADest);
// Copies physical data type, index and (text entries) length back, position by position.
void GetPhysDataTypesFromDFTabDef(IVarnikFieldDefs& AFieldDefs, const TVDO_DF_TabDef& ATabDef);
// Appends a field for every entry from position AFieldDefs.GetFieldCount() on.
void AppendFieldsFromDFTabDef(IVarnikFieldDefs& AFieldDefs, const TVDO_DF_TabDef& ATabDef);

}  // namespace varnik::sql
