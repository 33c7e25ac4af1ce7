// Running DDL command sets on a connection, and the single table operations on the catalogue:
// table and field existence, indexes, dropping all indexes, table names.
#pragma once

#include <string_view>

#include "core/text/StringList.h"
#include "sql/DdlCommands.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Runs the commands in order; AList names the columns of tddl_DropFields commands. A failing
// command raises only with ctopt_RaiseException, else the next one runs.
void VDO_DDLCommandSet(TVDODatabase& ADatabase, TVDO_DF_DDLCommandSet& DDLCommandSet,
                       const TStringList& AList);
bool VDO_TableExists(TVDODatabase& ADatabase, std::string_view TabName);
bool VDO_FieldExists(TVDODatabase& ADatabase, std::string_view ATabName, std::string_view AFieldName);
void VDOCreateIndexTable(TVDODatabase& ADatabase, const sql::TVDO_DF_TabDef& ATabDef,
                         std::string_view ATableName, const TStringList& ACombList);
void VDO_TableGetIndexList(TVDODatabase& ADatabase, std::string_view ATabName, TStringList& AList);
void VDO_TableDropAllIndex(TVDODatabase& ADatabase, std::string_view ATabName);
void VDO_AccessOnly_GetTableNamesList(TVDODatabase& ADatabase, TStringList& AList,
                                      TVDO_DataBaseType ADBType);

}  // namespace varnik
