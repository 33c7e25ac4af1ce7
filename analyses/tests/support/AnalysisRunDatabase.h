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
#include "analyses/tests/support/AnalysisRunTypes.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/tables/SystemStructures.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Builds a ready SQLite database with one project, so that tests can create execution objects,
// load them and look at what was stored. The constructor opens the database with the execution
// type, registers the other object types from the same definitions and then creates the project.
// NewGenerator adds an object to that project and passes its ID to Load, and Execution gets the
// execution data out of the loaded object. Column reads rows directly, past the object layer.
class TAnalysisRunDatabase {
 public:
  TAnalysisRunDatabase(const std::string& AFileName, bool AWithFoundations)
      : FDefinitions(AnalysisRunDefinitions(AWithFoundations)) {
    // The system structures are shared by the process, so a second database in the same run reuses
    // them.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    // Opening in append mode creates a missing file and leaves the content of an existing one
    // untouched.
    std::ofstream(AFileName, std::ios::binary | std::ios::app).close();
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Analysen");
    FDatabase->VDODatabase->DatabaseSettings().SetConnectionString("DriverID=SQLite;Database=" + AFileName);
    OpenWithObjectType(*FDatabase, "G1GRANLY", *FDefinitions, true);
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    for (const char* type : {"G1GRGRM", "G1GRPANL", "G1GRACTN"}) {
      // Without foundations the definitions contain no G1GRACTN, so there is nothing to register
      // for it.
      if (type == std::string_view("G1GRACTN") && !AWithFoundations) continue;
      // Failures are reported with EXPECT because a fatal assertion cannot return from a
      // constructor.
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
  // Gives null both when the object has no class table and when the class data are of another
  // class, so callers can test for either with one check.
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
  // Declared after the definitions and so destroyed before them, since the database was set up
  // with a reference to them.
  std::unique_ptr<TGClass_Database> FDatabase;
};

}  // namespace varnik
