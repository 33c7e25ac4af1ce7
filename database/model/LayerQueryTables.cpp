// The tables of executed layer queries, checked at opening, and the question whether the
// database holds objects in imperial units.
#include "database/model/Database.h"

#include <array>
#include <string>

#include "core/util/VarnikError.h"
#include "sql/DdlExecution.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"
#include "model/tables/SystemStructures.h"

namespace varnik {

namespace {

struct TLayerQueryTable {
  std::string_view TableName;
  std::string_view Descriptor;
};

constexpr std::array<TLayerQueryTable, 3> kLayerQueryTables{{
    {"VLQ_EXECUTE", "VLQEXEC"},
    {"VLQ_RESDESC", "VLQDESC"},
    {"VLQ_LAYER", "VLQLAYER"},
}};

// OPT_PARAM values of objects entered in imperial units.
constexpr std::string_view kImperialObjectCondition =
    " ((OPT_PARAM=15) or (OPT_PARAM=14) or (OPT_PARAM=13) or (OPT_PARAM=12) or (OPT_PARAM=7) or (OPT_PARAM=6) or "
    "(OPT_PARAM=5) or (OPT_PARAM=4))";

}  // namespace

void TGClass_Database::LAYERQUERIES_CheckTables(bool AIsEmptyOneTableDB) {
  if (AIsEmptyOneTableDB) return;
  try {
    LAYERQUERIES_PrepareTables(tddl_Check);
  } catch (const std::exception&) {
    // A database without usable layer-query tables opens all the same.
  }
}

void TGClass_Database::LAYERQUERIES_PrepareTables(TDDLAction ADDLAction) {
  std::array<const IVarnikFieldDefs*, kLayerQueryTables.size()> structures{};
  TVDO_DF_DDLCommandSet set;
  for (std::size_t i = 0; i < kLayerQueryTables.size(); ++i) {
    structures[i] = SystemStructureFieldDefs(kLayerQueryTables[i].Descriptor);
    if (structures[i] == nullptr)
      throw EVarnikError::CreateStr("Unknown system table structure: " + std::string(kLayerQueryTables[i].Descriptor),
                                    EC_VDO_Error);
    TVDO_DF_DDLCommand& command = set.Add(ADDLAction, VDO_GetPrefixTabName(kLayerQueryTables[i].TableName));
    command.CommandOptions.Include(ctopt_RaiseException);
    sql::AssignToDFTabDef(*structures[i], command.TabDef);
  }
  VDO_DDLCommandSet(*VDODatabase, set, TStringList());
  for (std::size_t i = 0; i < kLayerQueryTables.size(); ++i)
    DatabaseStructures.AddDatabaseStructure(kLayerQueryTables[i].Descriptor, *structures[i],
                                            set.CommandSet[i]->TabDef, false);
  HasLayerQueryTables = true;
}

bool TGClass_Database::HasImperialObjects() {
  return VDODatabase->HasContent(
      "SELECT DISTINCT * FROM " + SQL_GetTableName("LOC_LOCREG") + " WHERE " + std::string(kImperialObjectCondition),
      {});
}

}  // namespace varnik
