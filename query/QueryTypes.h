// Kinds and options of the query model and the SQL builder.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"
#include "core/util/ResultObjectTypes.h"

namespace varnik {

// The number in the set type below equals the count of members here, so a new member also raises
// that number.
enum TBuildQueryTemplateOption : std::uint8_t {
  bqtop_AddLOCREG, bqtop_AddVLQTabs, bqtop_AddSystemQueries, bqtop_AddUserJoins, bqtop_AddUserSQL
};
using TBuildQueryTemplateOptions = TEnumSet<TBuildQueryTemplateOption, 5>;

enum TGQ_QueryType : std::uint8_t {
  gqgqt_AllObjects, gqgqt_LocTypes, gqgqt_User, gqgqt_InvTypes, gqgqt_UserSys, gqgqt_ExtObj,
  gqgqt_SysExecute, gqgqt_SysTemplate, gqgqt_VirtualProjekt, gqgqt_AllObjectsReplace
};

enum TGQ_QueryExecuteType : std::uint8_t { gqqet_sqlselect, gqqet_group };

// Decides what a result row stands for. For gqqrt_loc the templates return the registry's
// identifiers, for gqqrt_mes also the investigation and, with a measurement table, the sample.
enum TGQ_QueryResultType : std::uint8_t { gqqrt_loc, gqqrt_mes };
using TGQ_QueryResultTypes = TEnumSet<TGQ_QueryResultType, 2>;

// The level of the node a template runs under selects its restriction: none for the database, then
// project, location or one measuring point.
enum TGQ_QueryParentNodeType : std::uint8_t {
  gqqn_Database, gqqn_DatabaseQueries, gqqn_Project, gqqn_ProjectQueries, gqqn_Location,
  gqqn_Mespoint
};

enum TGQ_QueryDestNodeLevel : std::uint8_t { gqqnl_database, gqqnl_project };

// gqsqt_UserTemplate is the default of a new single query and the only type for which
// GetTemplateSQLParams delivers anything.
enum TGQ_SingleQueryType : std::uint8_t {
  gqsqt_DefaultJoin, gqsqt_UserJoin, gqsqt_UserSQL, gqsqt_UserTemplate
};

enum TGQ_SingleQueriesSort : std::uint8_t { gqsqs_NoSort, gqsqs_AscSort, gqsqs_DescSort };

enum TGQ_DetectTableStructureOption : std::uint8_t {
  dtsopt_LongTableNames, dtsopt_DetectExternalTimeStampFields, dtsopt_DetectVarnikTablesOnly
};
using TGQ_DetectTableStructureOptions = TEnumSet<TGQ_DetectTableStructureOption, 3>;

enum TGQ_QueryBuildSQLOption : std::uint8_t {
  qbusqlo_GIS, qbusqlo_Preview, qbusqlo_Execute, qbusqlo_NoDistinct
};
using TGQ_QueryBuildSQLOptions = TEnumSet<TGQ_QueryBuildSQLOption, 4>;

enum TGQ_ParamsSourceOption : std::uint8_t {
  tsqps_DefaultValue, tsqps_LastValue, tsqps_DisableDialog
};
using TGQ_ParamsSourceOptions = TEnumSet<TGQ_ParamsSourceOption, 3>;

}  // namespace varnik
