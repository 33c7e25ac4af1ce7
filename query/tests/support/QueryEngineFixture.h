// A product database for the query tests on SQLite and PostgreSQL: the query classes offered
// first, object tables with rows of three projects (one hidden for the user), a data-type table,
// and in-memory object-type definitions and data types the builder resolves names through.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ProjectDefinitions.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "query/QueryModel.h"

namespace varnik {

// The query and catalogue classes are offered before the database fixture builds the class
// registry.
struct TQueryClassesFirst {
  TQueryClassesFirst() {
    static const bool provided = (ProvideCatalogueClasses(), ProvideQueryClasses(), true);
    (void)provided;
  }
};

class TQueryEngineTest : private TQueryClassesFirst, public TModelDatabaseTest {
 protected:
  explicit TQueryEngineTest(std::string_view prefix) : TModelDatabaseTest(prefix) {}

  static void Execute(TGClass_Database& ADatabase, const std::string& ASQL) { ADatabase.VDODatabase->ExecuteSQL(ASQL); }

  // Projects PRJ001 and PRJ002 and the project HIDDEN, hidden for the user; FILREG has two
  // measurement points below PRJ001/1; the data-type table ABC has values of two of them.
  static void CreateObjectTables(TGClass_Database& ADatabase) {
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, LOCTYPE VARCHAR(8), INVID VARCHAR(16), "
            "LONGNAME VARCHAR(254))");
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_FILREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), DEPTH INTEGER)");
    Execute(ADatabase, "CREATE TABLE VARNIK_MES_ABCTAB01 (INVID VARCHAR(16), VAL DOUBLE PRECISION)");
    for (const char* row : {"('PRJ001', 1, 'BOHRUNG', 'PRJ0010001???000', 'Bohrung Eins')",
                            "('PRJ001', 2, 'PEGEL', 'PRJ0010002???000', 'Pegel Zwei')",
                            "('PRJ002', 1, 'BOHRUNG', 'PRJ0020001???000', 'O''Neil')",
                            "('HIDDEN', 1, 'BOHRUNG', 'HIDDEN0001???000', 'Versteckt')"})
      Execute(ADatabase, std::string("INSERT INTO VARNIK_LOC_LOCREG VALUES ") + row);
    for (const char* row : {"('PRJ001', 1, 'PRJ0010001FIL001', 10)", "('PRJ001', 1, 'PRJ0010001FIL002', 20)",
                            "('PRJ002', 1, 'PRJ0020001FIL001', 5)", "('HIDDEN', 1, 'HIDDEN0001FIL001', 1)"})
      Execute(ADatabase, std::string("INSERT INTO VARNIK_LOC_FILREG VALUES ") + row);
    for (const char* row : {"('PRJ0010001FIL001', 1.5)", "('PRJ0010001FIL001', 2.5)", "('PRJ0020001FIL001', 3)"})
      Execute(ADatabase, std::string("INSERT INTO VARNIK_MES_ABCTAB01 VALUES ") + row);
    ADatabase.UserRights = TG_Varnik::CreateRoot<TGClass_UserRights>();
    ADatabase.UserRights->CheckProjectHidden("HIDDEN", 32);
  }

  // The engine OnQueryEngines runs its body on.
  std::string CurrentEngine;

  // The body on a database of SQLite and of PostgreSQL (when its server runs) after APrepare,
  // with the product tables dropped before and after.
  void OnQueryEngines(const std::function<void(TGClass_Database&)>& APrepare,
                      const std::function<void(TGClass_Database&)>& ABody) {
    const std::string file = PathOf("Abfragen Ä.db");
    PutFileText(file, "");
    for (const TTestEngine& engine : TestEngines(file)) {
      if (engine.Name != "SQLite" && engine.Name != "PostgreSQL") continue;
      SCOPED_TRACE(engine.Name);
      CurrentEngine = engine.Name;
      std::unique_ptr<TGClass_Database> database = Connect(engine.ConnectionString);
      DropProductTables(*database->VDODatabase);
      try {
        APrepare(*database);
        ABody(*database);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << e.GDError() << ": " << ErrorListText(e, true);
      }
      DropProductTables(*database->VDODatabase);
    }
  }

  // ---- Definitions and data types the builder resolves names through ----

  static TGClass_ObjectType* AddObjectType(TGClass_Database& ADatabase, std::string_view ADescriptor,
                                           std::string_view ADisplayName, std::initializer_list<const char*> ATables) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        ADatabase.ObjectTypeDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(ADescriptor);
    objectType->SetDisplayName(ADisplayName);
    for (const char* table : ATables) objectType->AddCoreTableDescriptor(table);
    return objectType;
  }

  // A core table of the definitions with its table type, display name and fields (LOCID always).
  static TGClass_TableStructure* AddCoreTable(TGClass_Database& ADatabase, std::string_view ADescriptor,
                                              std::uint16_t ATableType, std::string_view ADisplayName) {
    TGClass_TableStructure* structure = ADatabase.ObjectTypeDefinitions->AddCoreTableStructure(ADescriptor);
    structure->GetDescription()->SetTab_Type(ATableType);
    structure->GetDescription()->SetTab_Name(ADisplayName);
    structure->GetFieldDefs()->AddIntFieldDef("LOCID", "Location ID");
    return structure;
  }

  // The database's measurement description, made when missing.
  static TGClass_MeasurementDescription& Measurements(TGClass_Database& ADatabase) {
    if (!ADatabase.MeasurementDescription)
      ADatabase.MeasurementDescription = CreateDatabaseMeasurementDescription(ADatabase);
    return dynamic_cast<TGClass_MeasurementDescription&>(*ADatabase.MeasurementDescription);
  }

  // A data type with one group of double parameters.
  static TGClass_MeasurementDataType* AddDataType(TGClass_Database& ADatabase, std::string_view ADescriptor,
                                                  std::string_view ADisplayName,
                                                  std::initializer_list<const char*> AParameters) {
    TGClass_MeasurementDataType* dataType = Measurements(ADatabase).GetDataTypes()->AddDataType(ADescriptor);
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, ADisplayName);
    TGClass_MeasurementParameterGroup* group = DataTypeParameterGroups(*dataType)->AddGroup("P", "P");
    for (const char* parameter : AParameters) group->GetParamDefs()->AddDoubleFieldDef(parameter, parameter)->SetField_Grp("P");
    return dataType;
  }
};

}  // namespace varnik
