// The demonstration boreholes of a fresh demonstration database on SQLite: their stored rows, B1
// prepared for a graphic through the objects cache, and B3's well tables as the well pictures
// read them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "model/tables/SystemStructures.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/LogPictures.h"
#include "objects/location/GroundwaterPictures.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/FreshDemoDatabase.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// The demonstration filler writes measurement data types: their classes come with the catalogues.
using TDemoBoreholeClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideObjectClasses>;

// Each test works on its own new SQLite file. The class provider is the first base, so it is
// constructed before the database base and the members and destroyed after them.
class DemoBoreholesTest : private TDemoBoreholeClassesProvided, public TModelDatabaseTest {
 protected:
  // The system structures are global and may already exist. The fixture creates them just when
  // there are none and remembers that, so that its destructor leaves structures made elsewhere
  // alone.
  DemoBoreholesTest() : TModelDatabaseTest("demobore") {
    if (SystemStructures() == nullptr) {
      CreateSystemStructures();
      FMadeStructures = true;
    }
  }
  ~DemoBoreholesTest() override {
    if (FMadeStructures) FreeSystemStructures();
  }

  // Gives one text for each result row, which is why the queries below join their columns with ||
  // into a single value.
  std::vector<std::string> Rows(std::string_view ASQL) { return Values(*FDemo.Database().VDODatabase, ASQL); }
  std::unique_ptr<TGClass_VarnikObject> Load(std::string_view AShortName) { return FDemo.Load(AShortName); }

  // Member initialisers run before the constructor's body, so the database is there before the
  // system structures are made, and it still exists when the destructor's body frees them.
  TFreshDemoDatabase FDemo{NewDatabase(NewSQLiteDatabase("Demo.db"))};
  bool FMadeStructures = false;
};

TEST_F(DemoBoreholesTest, ThreeBoreholesWithTheirLayersSamplesWaterAndWell) {
  // Sorting by LOCID rather than by name also checks that the boreholes were stored in the order
  // B1, B2, B3.
  EXPECT_EQ(Rows("SELECT SHORTNAME || ' ' || ZCOORDE FROM VARNIK_LOC_DBOREGEN ORDER BY LOCID"),
            (std::vector<std::string>{"B1 12.0", "B2 45.0", "B3 20.0"}));
  // The inner join drops a borehole without layers instead of listing it with 0, so a missing
  // group in the result means missing layers.
  EXPECT_EQ(Rows("SELECT G.SHORTNAME || ' ' || COUNT(*) FROM VARNIK_LOC_DBORELAY L JOIN VARNIK_LOC_DBOREGEN G ON "
                 "G.LOCID = L.LOCID GROUP BY G.SHORTNAME ORDER BY G.SHORTNAME"),
            (std::vector<std::string>{"B1 5", "B2 9", "B3 3"}));
  // Neither this query nor the next is limited to one borehole, so the expected rows are the whole
  // content of the two tables: two samples and one water level.
  EXPECT_EQ(Rows("SELECT INVNAME || ' ' || INVZBEG || '-' || INVZEND || ' ' || INVART FROM VARNIK_LOC_DBOREPRB "
                 "ORDER BY INVNAME"),
            (std::vector<std::string>{"B1-1 1.0-1.5 GP", "B1-2 6.0-6.5 SP"}));
  EXPECT_EQ(Rows("SELECT GW || ' ' || GWDATUM FROM VARNIK_LOC_DBOREGW"),
            (std::vector<std::string>{"3.2 2024-03-14 00:00:00.000"}));
  // Same project as the VDEMO objects: the first one, "Demo project North".
  EXPECT_EQ(Rows("SELECT COUNT(DISTINCT PRJ_ID) FROM VARNIK_LOC_LOCREG"), (std::vector<std::string>{"1"}));
}

TEST_F(DemoBoreholesTest, AnObjectIsFoundByItsShortNameAsAValue) {
  // The expected number is read straight from the register, independently of FindDemoObject.
  const std::vector<std::string> locations = Rows("SELECT LOCID FROM VARNIK_LOC_LOCREG WHERE SHORTNAME = 'B2'");
  ASSERT_EQ(locations.size(), 1U);
  struct TCase {
    const char* ShortName;
    bool Found;
  };
  // A quote in the name is part of the value, never of the statement.
  const TCase cases[] = {{"B2", true}, {"b2", false}, {"", false}, {"B2' OR '1'='1", false}, {"' OR ''='", false}};
  // "b2" shows that upper and lower case matter. The names with quotes would match rows if they
  // were pasted into the statement, so finding nothing shows that they are compared as plain text.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ShortName);
    // Start values that no real object has: a search without a result must leave the project as it
    // was, which the else branch checks.
    std::string projectID = "unchanged";
    std::int32_t locationID = -1;
    EXPECT_EQ(FindDemoObject(FDemo.Database(), c.ShortName, projectID, locationID), c.Found);
    if (c.Found) {
      EXPECT_EQ(std::to_string(locationID), locations[0]);
      EXPECT_EQ(projectID.size(), 6U);
    } else {
      EXPECT_EQ(projectID, "unchanged");
    }
  }
}

TEST_F(DemoBoreholesTest, B1PreparedForAGraphicThroughTheObjectsCache) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  // The loaded object is handed over to the cache as a temporary. The entry and the object
  // reference below are not owned here, so the cache has to outlive their use.
  TGClass_LoadedVarnikObject* entry = cache->AddLoadedGraphicVarnikObject(FDemo.Database(), Load("B1"), "");
  ASSERT_NE(entry, nullptr);
  TGClass_VarnikObject& object = *entry->LoadedObject();
  TGClass_Table* general = nullptr;
  // The call returns the record and also sets general to the table it belongs to. The table is
  // needed to turn field names into indexes, so the record is checked for null before either is
  // used.
  const TGClass_Record* record = object.GENDATA_FindRecord(kDemoBoreholeGeneralTable, general);
  ASSERT_NE(record, nullptr);
  // The fields that begin with %Project_ bring the project's name and alias into the borehole's
  // own general record, so that a graphic can read them from there.
  EXPECT_EQ(record->GetValue(general->FindFieldIndex("%Project_PRJ_NAME")), "Demo project North");
  EXPECT_EQ(record->GetValue(general->FindFieldIndex("%Project_PRJ_ALIAS")), "N-01");
  ASSERT_NE(object.TABLES_FindTable("PRJMGR"), nullptr);
  // One row: the project of this borehole alone.
  EXPECT_EQ(object.TABLES_FindTable("PRJMGR")->RecordCount(), 1);
  EXPECT_EQ(object.TABLES_FindTable(kDemoBoreholeLayerTable)->RecordCount(), 5);
}

TEST_F(DemoBoreholesTest, B1GivesItsWaterLevelThroughTheDeclaredCalculation) {
  auto object = Load("B1");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->TABLES_FindDataStructureType(kDemoBoreholeWaterTable), 16);
  TSVO_GWaterPics pictures;
  // -1 differs from the expected 0, so the check below shows that the calculation really set the
  // draw type.
  std::int32_t drawType = -1;
  // The type-3 calculation declared for the table wins over every other source.
  EXPECT_TRUE(GWATER_CalculatePictures(*object, kDemoBoreholeWaterTable, pictures, drawType, CWB_GWSet()));
  EXPECT_EQ(drawType, 0);
  // Stops here on a wrong count, because the lines below access entry 0.
  ASSERT_EQ(pictures.Count(), 1);
  EXPECT_DOUBLE_EQ(pictures.At(0)->LG, 3.2);
  EXPECT_EQ(pictures.At(0)->GWType, 1);
  EXPECT_EQ(pictures.At(0)->SNumb, 0);
  EXPECT_FALSE(pictures.At(0)->Txt.empty());
  // With a single stored level the highest value is that level, the 3.2 also found in the stored
  // row.
  double level = 0;
  EXPECT_TRUE(GWATER_GetHighestValue(*object, kDemoBoreholeWaterTable, level));
  EXPECT_DOUBLE_EQ(level, 3.2);
}

TEST_F(DemoBoreholesTest, B3HoldsWhatTheWellPicturesRead) {
  std::unique_ptr<TGClass_VarnikObject> object = Load("B3");
  struct TCase {
    std::int32_t TableType;
    std::vector<std::string> Fields;
    // The listed fields of one record, joined with blanks. For the first row of table type 6, the
    // values 1, 0, 14, CAS and 125 become "1 0 14 CAS 125".
    std::vector<std::string> Rows;
  } cases[] = {
      {4, {"BLBEG", "BLEND", "BLWIDE"}, {"0 20 300"}},
      {5, {"VFBEG", "VFEND", "VFCODE"}, {"0 12 CLY", "12 20 GRV"}},
      {6, {"TOURID", "ELBEG", "ELEND", "ELCODE", "ELWIDE"}, {"1 0 14 CAS 125", "1 14 19 SCR 125"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.TableType);
    // The table is looked up by its type number and not by its name, the way that does not depend
    // on how the well tables are called.
    const TGClass_Table* table = object->TABLES_FindWellTableByType(c.TableType);
    ASSERT_NE(table, nullptr);
    std::vector<std::string> rows;
    // All records are collected before the comparison, so an extra or missing row fails as well as
    // a wrong value.
    for (std::int32_t r = 0; r < table->RecordCount(); ++r) {
      std::string row;
      for (const std::string& field : c.Fields)
        row += (row.empty() ? "" : " ") + table->FindRecord(r)->GetValue(table->FindFieldIndex(field));
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.Rows);
  }
  // The screen's measuring point is found by the INVID our filler wrote into both tables.
  const TGClass_Table* casing = object->TABLES_FindWellTableByType(6);
  // Record 1 is the second casing row, the screen (SCR) from 14 to 19. That is why the measuring
  // point found through its INVID must begin at 14.
  const std::string screenINVID = casing->FindRecord(1)->GetValue(casing->FindFieldIndex("INVID"));
  EXPECT_EQ(screenINVID.size(), 16u) << screenINVID;
  TGClass_Record* point = nullptr;
  TGClass_TableStructure* pointStructure = nullptr;
  // Both pointers are filled by the search. A failure has to end the test here, since point would
  // still be null in the next line.
  ASSERT_TRUE(object->WELL_FindFilterByInvID(screenINVID, point, pointStructure));
  // The record is read with a field index taken from the filter table, which is valid because the
  // point is a record of that table.
  EXPECT_EQ(point->GetValue(object->TABLES_FindTable(kDemoBoreholeFilterTable)->FindFieldIndex("INVZBEG")), "14");
  EXPECT_EQ(object->WELL_FindWellDesignTableDesc(), kDemoBoreholeBoreTable);
}

// The system-file step's dictionaries: written where absent, registered only in a new registration.
class DemoDictionaryFilesTest : private TDemoBoreholeClassesProvided, public TModelDatabaseTest {
 protected:
  // The trailing delimiter is needed because file names are appended directly to FFolder.
  DemoDictionaryFilesTest() : TModelDatabaseTest("demodict"), FFolder(IncludeTrailingPathDelimiter(PathOf(""))) {}

  // Reads DICREG.SYS anew on each call, so the checks see what was written to disk and not an
  // object left in memory. The system folder is set first, as the dictionaries are later loaded by
  // name alone.
  std::unique_ptr<TGClass_DictionaryRegistration> Registration() const {
    auto registration = TG_Varnik::CreateGlobal<TGClass_DictionaryRegistration>();
    registration->SetSystemFolder(FFolder);
    registration->LoadVarnikClassFromFile(FFolder + "DICREG.SYS", true);
    return registration;
  }

  std::string FFolder;
};

TEST_F(DemoDictionaryFilesTest, TheDictionariesWrittenAndRegisteredInANewRegistration) {
  ASSERT_TRUE(CreateEmptyDictionaryRegistrationFile(FFolder));
  // With true the registration counts as new, so the dictionaries are entered in it as well as
  // written. The empty registration file has to exist before this step.
  CreateDemoDictionaryFiles(FFolder, true);
  std::unique_ptr<TGClass_DictionaryRegistration> registration = Registration();
  ASSERT_TRUE(registration->HasRegistrationItem(kDemoSoilDictionary));
  ASSERT_TRUE(registration->HasRegistrationItem(kDemoWellDictionary));
  const TGClass_Dictionary* soils = registration->LoadStreamDictionary(kDemoSoilDictionary);
  ASSERT_NE(soils, nullptr);
  struct TCase {
    const char* Code;
    const char* Long;
    // Topsoil and silt share sign 2, so the sign alone does not identify a code.
    std::uint16_t Sign;
  } cases[] = {{"MU", "Topsoil", 2}, {"S", "Sand", 1}, {"G", "Gravel", 3}, {"U", "Silt", 2}, {"T", "Clay", 4}};
  // Together with the five lookups below, the count shows that the dictionary holds no further
  // codes.
  EXPECT_EQ(soils->Codes()->CodeCount(), 5);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    const TGClass_DictionaryCodeDef* definition = soils->SEARCH_CodeDef(c.Code, 1);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->Long(), c.Long);
    EXPECT_EQ(definition->Sign()->Sign1(), c.Sign);
    EXPECT_NE(definition->Sign()->BackColor(), 0xFFFFFFu);
  }
  const TGClass_Dictionary* well = registration->LoadStreamDictionary(kDemoWellDictionary);
  ASSERT_NE(well, nullptr);
  // The dictionary marks the screen code as a measuring point and the casing code not, which
  // separates the two kinds of row in the casing table.
  EXPECT_TRUE(well->SEARCH_CODEIsMeasurementPointCode(kDemoScreenCode));
  EXPECT_FALSE(well->SEARCH_CODEIsMeasurementPointCode("CAS"));
  // The sample kinds: their long texts are a log legend's entries, their colours tell them apart.
  ASSERT_TRUE(registration->HasRegistrationItem(kDemoSampleKindDictionary));
  const TGClass_Dictionary* kinds = registration->LoadStreamDictionary(kDemoSampleKindDictionary);
  ASSERT_NE(kinds, nullptr);
  const TGClass_DictionaryCodeDef* disturbed = kinds->SEARCH_CodeDef("GP", 1);
  const TGClass_DictionaryCodeDef* undisturbed = kinds->SEARCH_CodeDef("SP", 1);
  ASSERT_NE(disturbed, nullptr);
  ASSERT_NE(undisturbed, nullptr);
  EXPECT_EQ(disturbed->Long(), "Disturbed sample");
  EXPECT_EQ(undisturbed->Long(), "Undisturbed sample");
  EXPECT_NE(disturbed->Sign()->BackColor(), undisturbed->Sign()->BackColor());
}

TEST_F(DemoDictionaryFilesTest, TheUsersFilesAndRegistrationStayAsTheyAre) {
  ASSERT_TRUE(CreateEmptyDictionaryRegistrationFile(FFolder));
  // Taken before the step runs, so that the later comparison notices a change of any byte in the
  // file.
  const std::string registrationBytes = FileText(FFolder + "DICREG.SYS");
  // Occupies the name of one of the dictionary files with text that is no dictionary. If the step
  // overwrote it, the comparison below would fail.
  PutFileText(FFolder + "DEMOPETR.VSD", "the user's own");
  // With false the registration belongs to the user: the absent DEMOWELL.VSD is still written, but
  // it is not registered.
  CreateDemoDictionaryFiles(FFolder, false);
  EXPECT_EQ(FileText(FFolder + "DEMOPETR.VSD"), "the user's own");
  EXPECT_TRUE(FileExists(FFolder + "DEMOWELL.VSD"));
  EXPECT_EQ(FileText(FFolder + "DICREG.SYS"), registrationBytes);
  EXPECT_FALSE(Registration()->HasRegistrationItem(kDemoWellDictionary));
}

}  // namespace
}  // namespace varnik
