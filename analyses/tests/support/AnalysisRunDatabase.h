// A SQLite product database holding the analysis object types (ground model, foundation, basic
// execution) with their option rows, class data, message table and data sequences, for the tests
// that run analyses and read kernel results into objects.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/objects/KorvelAnalyseExecute.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/SystemStructures.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/StoredObjectType.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {

inline constexpr std::string_view kRunProject = "P00001";

// AWithFoundations false leaves "G1GRACTN" out: creating a foundation result then fails.
inline std::unique_ptr<TGClass_ObjectTypeDefinitions> AnalysisRunDefinitions(bool AWithFoundations) {
  using stored_object_detail::AddTable;
  using stored_object_detail::kIsClassData;
  using stored_object_detail::kMainTable;
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  std::vector<std::string> types{"G1GRANLY", "G1GRGRM", "G1GRPANL"};
  if (AWithFoundations) types.push_back("G1GRACTN");
  for (const std::string& type : types) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(type);
    objectType->SetOptions(3);
    // The general data hold the class data, as the analysis object types have them.
    for (const std::string& table : {type, std::string("G1GROOPT")}) objectType->AddCoreTableDescriptor(table);
    AddTable(*definitions, type, 1, {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "RESOBJNAME", "GCLASSID", "GCLASSDATA"},
             kIsClassData);
    if (type != "G1GRANLY") continue;
    for (const char* table : {"G1GRWAER", "G1GRANLYSND", "G1GRANLYSNV", "G1GRDYDA"})
      objectType->AddCoreTableDescriptor(table);
    AddTable(*definitions, "G1GRDYDA", 37, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"}, kIsClassData);
    AddTable(*definitions, "G1GRWAER", 3, {"LOCID", "RECID", "TYPE", "CATEGORY", "MESSAGE", "ID", "ANALYSISGUID"});
    AddTable(*definitions, "G1GRANLYSND", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "SNDDATA", "PARDESC"},
             kMainTable);
    AddTable(*definitions, "G1GRANLYSNV", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
  }
  AddTable(*definitions, "G1GROOPT", 1, {"LOCID", "RECID", "OBJECTGUID", "PARENTGUID", "OBJECTOPT", "ANTYPEGUID"});
  return definitions;
}

class TAnalysisRunDatabase {
 public:
  TAnalysisRunDatabase(const std::string& AFileName, bool AWithFoundations)
      : FDefinitions(AnalysisRunDefinitions(AWithFoundations)) {
    if (SystemStructures() == nullptr) CreateSystemStructures();
    std::ofstream(AFileName, std::ios::binary | std::ios::app).close();
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Analysen");
    FDatabase->VDODatabase->DatabaseSettings().SetConnectionString("DriverID=SQLite;Database=" + AFileName);
    OpenWithObjectType(*FDatabase, "G1GRANLY", *FDefinitions, true);
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    for (const char* type : {"G1GRGRM", "G1GRPANL", "G1GRACTN"}) {
      if (type == std::string_view("G1GRACTN") && !AWithFoundations) continue;
      EXPECT_TRUE(FDatabase->OBJECTTYPE_Register(type, FDefinitions.get(), options, {}, {})) << type;
      FDatabase->OBJECTTYPE_CheckObjectTypeLOCTables(type);
    }
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    EXPECT_TRUE(FDatabase->PRJMAN_PrepareProjectParams(*params, kRunProject, "Projekt", "Jörg", "", {}, error)) << error;
    FDatabase->PROJECT_Create(*params);
  }
  ~TAnalysisRunDatabase() { FDatabase->VarnikClose(); }

  TGClass_Database& Database() const { return *FDatabase; }

  std::unique_ptr<TGClass_VarnikObject> Load(std::uint32_t AObjectID) const {
    auto object = TGClass_VarnikObject::Database_Create(FDatabase.get());
    TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_LoadData(*FDatabase, *object, kRunProject, AObjectID);
    return object;
  }
  // A new execution object ("G1GRPANL": post-processing), loaded.
  std::unique_ptr<TGClass_VarnikObject> NewGenerator(std::string_view AType = "G1GRANLY") const {
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    const std::uint32_t id = records->OBJECT_NewToProject(*FDatabase, AType, kRunProject);
    return Load(id);
  }
  static TGClass_KorvelO_AnalyseExecute* Execution(TGClass_VarnikObject& AObject) {
    TGClass_Table* table = AObject.GENDATA_GetVarnikClassTable();
    return table != nullptr ? dynamic_cast<TGClass_KorvelO_AnalyseExecute*>(table->TableClassData()) : nullptr;
  }
  // The location objects of the project, by type, in ID order.
  std::vector<std::string> ObjectTypes() const { return Column("SELECT LOCTYPE FROM VARNIK_LOC_LOCREG ORDER BY LOCID"); }
  std::vector<std::string> Column(std::string_view ASQL) const {
    TStringList list;
    FDatabase->VDODatabase->ReadFieldValues(ASQL, list);
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < list.Count(); ++i) values.push_back(list[i]);
    return values;
  }

 private:
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_Database> FDatabase;
};

}  // namespace varnik
