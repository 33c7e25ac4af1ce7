// The DDL type names a Firebird database names in its configuration: the engine table of
// built-in names has none for Firebird. Shared by the engine tests and the SQL benchmark.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/util/VarnikError.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Firebird has no built-in DDL names of its own: names them on the database's settings as its
// configuration would. Other engines are left alone. The database needs its connection string.
inline void ConfigureFirebirdDDLNames(TVDODatabase& database) {
  if (database.GetProviderType() != ProviderType_Firebird) return;
  auto* ddl = dynamic_cast<TGClass_DatabaseSettingsDDL*>(database.DatabaseSettings().DDL());
  if (ddl == nullptr) throw EVarnikError::CreateStr("the database settings have no DDL names");
  using D = TGClass_DatabaseSettingsDDL;
  const std::vector<std::pair<std::int32_t, const char*>> names{
      {D::UserDDLSMALLINTIdent, "SMALLINT"},      {D::UserDDLINTEGERIdent, "INTEGER"},
      {D::UserDDLFLOATIdent, "DOUBLE PRECISION"}, {D::UserDDLVARCHARIdent, "VARCHAR"},
      {D::UserDDLBLOBIdent, "BLOB SUB_TYPE 0"},   {D::UserDDLDATEIdent, "DATE"},
      {D::UserDDLTIMESTAMPIdent, "TIMESTAMP"},    {D::UserDDLMEMOIdent, "BLOB SUB_TYPE TEXT"},
      {D::UserDDLADDCOLUMNIdent, "ADD"},          {D::UserDDLALTERCOLUMNIdent, "ALTER COLUMN %s TYPE %s"},
      {D::UserDDLDROPCOLUMNIdent, "DROP"}};
  for (const auto& [ident, value] : names) ddl->SetUserDDL(ident, value);
  ddl->SetUserDefined(true);
}

}  // namespace varnik
