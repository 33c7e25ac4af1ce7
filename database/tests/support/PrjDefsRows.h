// The stored-query table SYS_PRJDEFS for tests: its columns, a database on a test engine with the
// table empty and registered, and the smallest query row the core's pass-through stand-in wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Property.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "sql/StructureCheck.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {

inline constexpr std::string_view kPrjDefsTestTable = "VARNIK_SYS_PRJDEFS";

// The columns of PRJDEFS in table order.
inline void AddPrjDefsFields(sql::TVDOFieldDefs& defs) {
  defs.AddTextFieldDef("PRJ_ID", 6);
  defs.AddField_Intf("OBJ_ID", varnft_Int, 0, ftUnknown, -1);
  defs.AddTextFieldDef("OBJ_DESC", 8);
  defs.AddTextFieldDef("OBJ_NAME", 100);
  defs.AddField_Intf("OBJ_OPT", varnft_Int, 0, ftUnknown, -1);
  defs.AddTextFieldDef("OBJ_OWNER", 30);
  defs.AddField_Intf("OBJ_DATA", varnft_Blob, 0, ftUnknown, -1);
}

// A query as the table stores it: an older file header, the name (item 1) and item 13 (an
// integer, not the real class's boolean).
inline std::vector<std::uint8_t> StoredQuery(std::string_view name) {
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteInt16(3606);
  writer.WriteSTM_ID("Varnik30-LOCMESQUERY");
  writer.WriteByte(4);
  writer.WriteByte(2);
  writer.WriteByte(kItemTypeObject);
  writer.WriteByte(0);
  writer.WriteWord16(416);
  writer.WriteWord32(2);
  writer.WriteByte(2);
  writer.WriteByte(1);
  writer.WriteString(name);
  writer.WriteByte(5);
  writer.WriteByte(13);
  writer.WriteInt32(1);
  return stream.Bytes();
}

inline void DropPrjDefsTable(TGClass_Database& database) {
  try {
    database.VDODatabase->DropTableInDB(kPrjDefsTestTable);
  } catch (const EVarnikError&) {
  }
}

// A database on the engine with an empty SYS_PRJDEFS registered as PRJDEFS.
inline std::unique_ptr<TGClass_Database> OpenPrjDefsDatabase(const TTestEngine& engine, std::string_view name) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, name);
  database->VDODatabase->VDO_OpenConnection(engine.ConnectionString, "", true);
  DropPrjDefsTable(*database);
  sql::TVDOFieldDefs defs;
  AddPrjDefsFields(defs);
  database->VDODatabase->CreateTableInDB(defs, kPrjDefsTestTable);
  sql::TVDO_DF_TabDef physical;
  sql::AssignToDFTabDef(defs, physical);
  database->DatabaseStructures.AddDatabaseStructure("PRJDEFS", defs, physical, false);
  return database;
}

}  // namespace varnik
