// The object-record service (class 1340): reads one location object from a product database and
// writes its changes back, each write one transaction; it also holds a definitions cache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "model/tables/TableKinds.h"
#include "objects/ObjectRecordTypes.h"
#include "objects/VarnikObject.h"
#include "core/model/TableInterfaces.h"
#include "sql/CommandSets.h"

namespace varnik {

class TGClass_Database;
class TGClass_ObjectTypeDefinitions;
class TGClass_ObjectTypeDefinitionsCache;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;

inline constexpr std::uint16_t kDBDataObjectClassID = 1340;

// Class ID 1340, no items of its own. Operations take the open database first and, where they
// work on a loaded object, the location object second.
class TGClass_DBData_Object : public TG_Varnik, public IVarnikObjectTypeDefinitionsCache {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DBData_Object();
  ~TGClass_DBData_Object() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  // ---- IVarnikObjectTypeDefinitionsCache (forwarded to the run-time definitions cache) ----
  void RemoveUselessObjectTypeDefinitions() override;
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t ACacheOptions,
                                                                   std::string& AGUID) override;
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) override;
  // Null until the first definitions are added.
  TGClass_ObjectTypeDefinitionsCache* ObjectTypeDefinitionsCache() const { return FObjectTypeDefinitionsCache.get(); }

  // ---- Reading ----
  // Fills an empty location object with the object's records; errors carry message 2014.
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, std::string_view AProjectID,
                       std::uint32_t AObjectID, TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs,
                       TObjectLoadOptions AObjectLoadOptions, std::string_view AUnitSystem);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, std::string_view AProjectID,
                       std::uint32_t AObjectID, TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, std::string_view AProjectID,
                       std::uint32_t AObjectID);
  // Reads the data-sequence values a load left out.
  void OBJECT_CheckLoadDataSeqData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject);
  void OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject);

  // ---- Writing (each one transaction, joining a caller's open one) ----
  // Errors carry message 2017 and leave update flags, record-ID lists and FLastSaveObjectFailed.
  void OBJECT_SaveData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                       TPJO_SaveLOCOptions SaveOptions);
  // The registry row in "LOC_LOCREG", keyed by INVID; errors carry message 10132.
  void OBJECT_LOCREGCmd(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                        sql::TExeCmdAction ACmdAction);
  void OBJECT_RecordAction(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, TGClass_Table& ATable,
                           TGClass_Record& GRecord, sql::TExeCmdAction CmdAction, std::string_view APool);

  // ---- Statement texts (the object condition is SQL_GetObjectIDCondition's; values bound as ":Pn") ----
  // ALastField -1 means the last field; blob fields are left out.
  static std::string InsertStatement(std::string_view ATableName, const IVarnikFieldDefs& AFields,
                                     std::string_view AProjectID, std::uint32_t ALocationID, std::int32_t ALastField);
  // One UPDATE of fields 2 to the last; with AAccessSplit, runs of at most 127 assignments.
  static std::vector<std::string> UpdateStatements(std::string_view ATableName, const IVarnikFieldDefs& AFields,
                                                   std::string_view AProjectID, std::uint32_t ALocationID,
                                                   std::int32_t ALastField, bool AAccessSplit);
  static std::string DeleteStatement(std::string_view ATableName, std::string_view AProjectID,
                                     std::uint32_t ALocationID, std::int32_t ARecordID);

  // Defaults, measuring-point names

  // BIS reader, services

  // Object records

 private:
  std::unique_ptr<TGClass_ObjectTypeDefinitionsCache> FObjectTypeDefinitionsCache;
};

void ProvideDBDataObjectClass();

}  // namespace varnik
