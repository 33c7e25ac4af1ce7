// A configured SQLite database holding the SDM test type, a measurement list over its
// description, and "BOHRUNG" objects with samples laid out as the system structures ask.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/VarnikApplication.h"
#include "database/model/Databases.h"
#include "model/definitions/DefinitionsClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "objects/tests/support/MeasurementTestDatabase.h"

namespace varnik {

inline constexpr std::string_view kListDatabaseName = "Statistik";

struct TMeasurementListClassesProvided {
  TMeasurementListClassesProvided() {
    static const bool provided = [] {
      ProvideDefinitionsClasses();
      ProvideObjectClasses();
      return true;
    }();
    (void)provided;
  }
};

// "BOHRUNG" with its general data in GEN1 and samples in PROBE (table type 9).
struct TSampleObjectDefinitions : TGeneralDataObjectTest {
  struct TField {
    const char* Name;
    const char* Type;
    std::int32_t Length, Decimals;
  };
  static void AddTypedTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                            std::uint16_t kind, std::string_view invType, const std::vector<TField>& fields) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_InvestigationType(invType);
    std::uint16_t number = 1;
    for (const TField& f : fields)
      structure->GetFieldDefs()->AddField(f.Name, f.Type, f.Length, f.Decimals, number++, 0, "");
  }
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> SampleDefinitions() {
    auto definitions = NewDefinitions();
    AddType(*definitions, kTestObjectType, {"GEN1", "PROBE"});
    AddTypedTable(*definitions, "GEN1", 1, "LOC", {{"LOCID", "N", 4, 0}, {"RECID", "N", 4, 0}, {"PRJ_ID", "C", 6, 0}});
    AddTypedTable(*definitions, "PROBE", 9, "PRB",
                  {{"LOCID", "N", 4, 0}, {"RECID", "N", 4, 0}, {"INVID", "C", 16, 0}, {"INVZBEG", "N", 8, 2},
                   {"INVZEND", "N", 8, 2}, {"INVNAME", "C", 20, 0}, {"PRJ_ID", "C", 6, 0}});
    return definitions;
  }
};

class TMeasurementListDatabaseTest : private TMeasurementListClassesProvided, public TMeasurementDatabaseTest {
 protected:
  explicit TMeasurementListDatabaseTest(std::string_view prefix) : TMeasurementDatabaseTest(prefix) {
    CreateVarnikApplication();
    TGClass_Databases* databases = ConfiguredDatabases();
    FDatabase = databases->Database(databases->AddDatabase(FDC_DataBase, kListDatabaseName, "", true));
    FDatabase->VDODatabase->DatabaseSettings().SetConnectionString(NewSQLiteDatabase());
    EXPECT_TRUE(FDatabase->VarnikOpen(true, "", true));
    FDatabase->STRUCTURE_PrepareDatabase();
    // The measurement subsystem's services are not registered in these tests.
    if (!FDatabase->MeasurementDescription)
      FDatabase->MeasurementDescription = CreateDatabaseMeasurementDescription(*FDatabase);
    auto type = TestDataType(kSDMType, false);
    MEASUREMENTS_CheckDataTypeStructures(*FDatabase, *type);
    DatabaseMeasurementDescription(*FDatabase)->GetDataTypes()->Insert(std::move(type));
    FList = NewList();
  }
  ~TMeasurementListDatabaseTest() override {
    FList.reset();
    FDatabase->VarnikClose();
    FreeVarnikApplication();
  }

  std::unique_ptr<TGClass_MesdataInvidList> NewList() const {
    auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
    list->InitalizeMeasurementDescription(*DatabaseMeasurementDescription(*FDatabase), "");
    return list;
  }

  // One sample of the SDM type dated 1 March 2020 with its PH value.
  void AddMeasurement(std::int64_t smpid, std::string_view invid, std::string_view ph) {
    AddSample(*FDatabase, kSDMType, smpid, invid, "01.03.2020", "10:00", "S" + std::to_string(smpid));
    AddTab01Row(*FDatabase, kSDMType, smpid, invid, "01.03.2020", {{"PH", ph}});
  }

  struct TSampleRow {
    std::string INVID, Begin, End;
  };
  // A "BOHRUNG" object PRJ001/12 with the samples given (two without depths by default).
  std::unique_ptr<TGClass_VarnikObject> ObjectWithSamples(
      const std::vector<TSampleRow>& samples = {{"PRJ0010012PRB001", "", ""}, {"PRJ0010012PRB002", "", ""}}) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, kTestObjectType);
    std::int32_t n = 0;
    for (const TSampleRow& s : samples)
      AddTestRecord(*object, "PROBE",
                    {{"INVID", s.INVID}, {"INVNAME", "P" + std::to_string(++n)}, {"INVZBEG", s.Begin},
                     {"INVZEND", s.End}});
    return object;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = TSampleObjectDefinitions::SampleDefinitions();
  TGClass_Database* FDatabase = nullptr;
  std::unique_ptr<TGClass_MesdataInvidList> FList;
};

}  // namespace varnik
